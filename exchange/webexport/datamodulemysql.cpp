/*
 * Holds one client connection to a MySQL-compatible server. Connect sets the timeouts and the
 * cp1250 character set, splits an optional port off the host and opens the connection. ExecSQL and
 * SelectColumn send statements encoded in Windows-1250 and store any failure in m_error. Escape
 * uses the connection's own escaping while it is open. Until Connect succeeds, the query methods
 * only report "Not connected". Close runs from Connect and from the destructor, so at most one
 * handle is held at a time.
 */
#include "datamodulemysql.h"

#include "text/win1250.h"
#include "webscript.h"

#include <mysql.h>

namespace {
// The connection uses cp1250, so the server's messages are decoded from Windows-1250.
QString errorText(MYSQL *m) { return Win1250::decode(QByteArray(mysql_error(m))); }
}

TDataModuleMYSQL::TDataModuleMYSQL() = default;
TDataModuleMYSQL::~TDataModuleMYSQL() { Close(); }

bool TDataModuleMYSQL::Connect(const QString &host, const QString &user, const QString &password, const QString &database) {
    // Any earlier handle is closed first, so connecting again does not keep two handles.
    Close();
    m_error.clear();
    // Without a host the client library would try this computer's own server: a target that is
    // not configured must fail instead.
    if (host.trimmed().isEmpty()) {
        m_error = QStringLiteral("No MySQL server given");
        return false;
    }
    MYSQL *m = mysql_init(nullptr);
    if (!m) {
        m_error = QStringLiteral("MySQL client: out of memory");
        return false;
    }
    // Seconds: 15 to connect, 300 for each read or write.
    const unsigned int timeout = 15;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    const unsigned int ioTimeout = 300;
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &ioTimeout);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &ioTimeout);
    // Set before connecting, so the session uses cp1250 from its start.
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "cp1250");
    QString name = host.trimmed();
    unsigned int port = 0;
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    // The port is split off only at a single colon that is not the first character: "db:3307"
    // gives host "db" and port 3307. A name with several colons is passed whole. "db:" fails,
    // because the empty port does not parse. Port 0 leaves the client's default.
    if (colon > 0 && name.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        port = name.mid(colon + 1).toUInt(&ok);
        if (!ok || port > 65535) {
            m_error = QStringLiteral("Wrong port in \"%1\"").arg(host);
            mysql_close(m);
            return false;
        }
        name.truncate(colon);
    }
    // The server keeps a hash of the password's bytes as they were typed where it was set,
    // nowadays a UTF-8 panel; names are read in the connection's character set.
    const QByteArray h = name.toUtf8(), u = Win1250::encode(user), p = password.toUtf8(), d = Win1250::encode(database);
    // An empty database name is passed as null, so no default database is selected.
    if (!mysql_real_connect(m, h.constData(), u.constData(), p.constData(), d.isEmpty() ? nullptr : d.constData(), port,
                            nullptr, 0)) {
        m_error = errorText(m);
        mysql_close(m);
        return false;
    }
    // The handle is kept only on success; every failing path closes it.
    m_mysql = m;
    return true;
}

void TDataModuleMYSQL::Close() {
    if (m_mysql)
        mysql_close(m_mysql);
    m_mysql = nullptr;
}

// The error text is both stored and returned; an empty result means success.
QString TDataModuleMYSQL::ExecSQL(const QString &sql) {
    if (!m_mysql)
        return m_error = QStringLiteral("Not connected");
    const QByteArray bytes = Win1250::encode(sql);
    if (mysql_real_query(m_mysql, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0)
        return m_error = errorText(m_mysql);
    // A statement that returns rows must have them read before the next one.
    if (MYSQL_RES *res = mysql_store_result(m_mysql))
        mysql_free_result(res);
    else if (mysql_field_count(m_mysql) != 0)
        return m_error = errorText(m_mysql);
    return {};
}

bool TDataModuleMYSQL::SelectColumn(const QString &sql, QStringList *values) {
    values->clear();
    if (!m_mysql) {
        m_error = QStringLiteral("Not connected");
        return false;
    }
    const QByteArray bytes = Win1250::encode(sql);
    if (mysql_real_query(m_mysql, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0) {
        m_error = errorText(m_mysql);
        return false;
    }
    MYSQL_RES *res = mysql_store_result(m_mysql);
    if (!res) {
        if (mysql_field_count(m_mysql) == 0)
            return true;
        m_error = errorText(m_mysql);
        return false;
    }
    // The lengths are passed to the decoder, so a value is read whole even if it contains zero
    // bytes. SQL NULL becomes a null QString.
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long *lengths = mysql_fetch_lengths(res);
        *values << (row[0] ? Win1250::decode(row[0], qsizetype(lengths[0])) : QString());
    }
    mysql_free_result(res);
    return true;
}

QString TDataModuleMYSQL::Escape(const QString &text) const {
    if (!m_mysql)
        return MySqlEscapeSingleByte(text);
    const QByteArray from = Win1250::encode(text);
    // Twice the input plus one byte is the most the escaping can need: every byte escaped, plus
    // the terminating zero.
    QByteArray to(from.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long n = mysql_real_escape_string(m_mysql, to.data(), from.constData(), static_cast<unsigned long>(from.size()));
    return Win1250::decode(to.constData(), qsizetype(n));
}
