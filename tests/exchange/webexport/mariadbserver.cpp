/*
 * Runs a private MariaDB server for the tests and sends SQL to it through the command-line client.
 * start() first builds a fresh data folder inside the QTemporaryDir with mariadb-install-db. It
 * then launches mariadbd on a free loopback port and on a socket in that folder, and polls rootSql
 * until a trivial query succeeds. rootSql reaches the server only through that socket, so root can
 * work before any network user exists; port() is what TCP clients use. stop() returns at once for
 * a server that is not running, so the destructor may call it again after an explicit stop().
 */
#include "mariadbserver.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

// Listening on port 0 lets the system pick an unused port, which is read back and released when s
// goes out of scope, so another process may take it before the caller binds it. The result is 0
// when listening fails.
int FreeLoopbackPort() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

// Each round uses a new socket. An attempt that starts just before expiry still waits up to 500 ms
// plus the 200 ms pause, so the call can run about 700 ms past the deadline.
bool WaitForPort(int port, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (socket.waitForConnected(500))
            return true;
        QThread::msleep(200);
    }
    return false;
}

MariaDbServer::~MariaDbServer() { stop(); }

bool MariaDbServer::start() {
    // Every path below lies inside this folder, so nothing can start without it.
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString data = m_dir.filePath(QStringLiteral("data"));
    QStringList userArg;
    // mariadbd refuses to run as root unless a user is named, so under root both tools get
    // --user=root.
    if (geteuid() == 0)
        userArg << QStringLiteral("--user=root");
    QProcess install;
    // --no-defaults keeps any system option file out. The normal method lets root log in by
    // password, here none, rather than by operating-system user.
    install.start(QStringLiteral("mariadb-install-db"),
                  QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data, QStringLiteral("--auth-root-authentication-method=normal"),
                              QStringLiteral("--skip-test-db")}
                      + userArg);
    // Allows three minutes. A crash, a timeout or a nonzero exit each fail, with both output
    // streams copied into the error.
    if (!install.waitForFinished(180000) || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
        m_error = QStringLiteral("mariadb-install-db: ") + install.errorString() + QLatin1Char('\n') + QString::fromLocal8Bit(install.readAllStandardError())
                  + QString::fromLocal8Bit(install.readAllStandardOutput());
        return false;
    }
    // The port is chosen just before launch and kept for port() and for the --port option.
    m_port = FreeLoopbackPort();
    // Merged output lets the failure message at the end of start() include everything mariadbd
    // printed.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(QStringLiteral("mariadbd"),
                   QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data, QStringLiteral("--socket=") + m_dir.filePath(QStringLiteral("s")),
                               QStringLiteral("--port=") + QString::number(m_port), QStringLiteral("--bind-address=127.0.0.1"), QStringLiteral("--skip-name-resolve"),
                               QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("pid")), QStringLiteral("--log-error=") + m_dir.filePath(QStringLiteral("err.log")),
                               QStringLiteral("--tmpdir=") + m_dir.path(), QStringLiteral("--sql-mode=STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION"),
                               QStringLiteral("--innodb-buffer-pool-size=16M"), QStringLiteral("--innodb-log-file-size=8M"), QStringLiteral("--skip-log-bin"),
                               QStringLiteral("--character-set-server=utf8mb4")}
                       + userArg);
    if (!m_server.waitForStarted(30000)) {
        m_error = QStringLiteral("mariadbd: ") + m_server.errorString();
        return false;
    }
    // waitForStarted only means the process exists. Readiness is a successful query over the
    // socket, tried every 300 ms for up to two minutes, and a process that exits ends the wait at
    // once.
    QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        if (m_server.state() != QProcess::Running)
            break;
        if (rootSql(QStringLiteral("select 1")).isEmpty())
            return true;
        QThread::msleep(300);
    }
    // Both the server's log file and its console output go into m_error. stop() then ends a server
    // that runs but never answered.
    QFile log(m_dir.filePath(QStringLiteral("err.log")));
    log.open(QIODevice::ReadOnly);
    m_error = QStringLiteral("mariadbd did not start:\n") + QString::fromLocal8Bit(log.readAll()) + QString::fromLocal8Bit(m_server.readAll());
    stop();
    return false;
}

// The SQL goes as a single -e argument with no shell in between. -N and -B make the client print
// bare tab-separated rows without a header, and a non-empty database becomes the client's
// positional argument.
QString MariaDbServer::rootSql(const QString &sql, QByteArray *out, const QString &database) {
    QProcess client;
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + m_dir.filePath(QStringLiteral("s")), QStringLiteral("-uroot"),
                     QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-e"), sql};
    if (!database.isEmpty())
        args << database;
    client.start(QStringLiteral("mariadb"), args);
    // On a timeout the function returns before out is filled.
    if (!client.waitForFinished(60000))
        return QStringLiteral("mariadb client: ") + client.errorString();
    if (out)
        *out = client.readAllStandardOutput();
    const QString e = QString::fromLocal8Bit(client.readAllStandardError()).trimmed();
    // Only the exit code decides. Text on stderr with exit code 0 still counts as success, and a
    // failure with no stderr text still gives a non-empty message, so callers can test isEmpty().
    if (client.exitCode() != 0)
        return e.isEmpty() ? QStringLiteral("mariadb client failed") : e;
    return {};
}

void MariaDbServer::stop() {
    // Covers a server that never started or has already exited.
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();  // SIGTERM: mariadbd shuts down cleanly
    // Allows a minute for a clean shutdown, then sends SIGKILL and waits briefly.
    if (!m_server.waitForFinished(60000)) {
        m_server.kill();
        m_server.waitForFinished(10000);
    }
}
