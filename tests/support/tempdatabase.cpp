/*
 * Gives each test its own Firebird database file, test.fdb, in a temporary folder. The constructor
 * first prepares the Firebird environment once per process. It then builds the connection string
 * and credentials: a bare file path when no server is given, otherwise server:path, with user and
 * password taken from the environment or, failing that, from the server's password file. create()
 * must be called to make the database, and the destructor drops it only when create() succeeded.
 */
#include "tempdatabase.h"

#include "data/datamoduleib.h"
#include "data/firebirdenv.h"
#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>

// The static flag makes the preparation run only once per process. A failure aborts the whole run
// with its error, since no database could be made.
void PrepareTestFirebird() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QString error;
    if (FirebirdEnvironment::prepare({}, PrivateFolder(), &error).isEmpty())
        qFatal("%s", qPrintable(error));
}

QString TempDatabase::serverFromEnvironment() { return qEnvironmentVariable("ZORVA_TEST_FB_SERVER"); }

TempDatabase::TempDatabase(const QString &server) : m_server(server) {
    PrepareTestFirebird();
    m_dirPath = m_dir.path();
    m_file = m_dirPath + QStringLiteral("/test.fdb");
    // With no server, the connection string is the file path itself.
    if (m_server.isEmpty()) {
        m_connection = m_file;
        m_user = QStringLiteral("SYSDBA");
        m_password = QStringLiteral("masterkey");
    } else {
        // The server runs as its own user and must be able to write into the folder.
        QFile::setPermissions(m_dirPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        // A server connection takes the form server:path.
        m_connection = m_server + QLatin1Char(':') + m_file;
        m_user = qEnvironmentVariable("ZORVA_TEST_FB_USER", QStringLiteral("SYSDBA"));
        m_password = qEnvironmentVariable("ZORVA_TEST_FB_PASSWORD");
        if (m_password.isEmpty()) {
            // Debian keeps the server's SYSDBA password in this file.
            QFile f(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
            // Keeps the text after the 13-character ISC_PASSWORD= prefix, without quotes or
            // surrounding spaces.
            if (f.open(QIODevice::ReadOnly))
                for (const QByteArray &line : f.readAll().split('\n'))
                    if (line.startsWith("ISC_PASSWORD="))
                        m_password = QString::fromLatin1(line.mid(13)).remove(QLatin1Char('"')).trimmed();
        }
    }
}

TempDatabase::~TempDatabase() {
    // Dropping only after a successful create() means a failed create never leads to a drop.
    if (m_created)
        TDataModuleIb::DropDatabase(m_connection, m_user, m_password);
}

bool TempDatabase::create() {
    m_error = TDataModuleIb::CreateDatabase(m_connection, m_user, m_password);
    // An empty error means the database was made; the error text stays stored either way.
    m_created = m_error.isEmpty();
    return m_created;
}
