#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A MariaDB server of the test's own: a fresh data folder in a temporary folder, listening on a
// free loopback port and on a socket in that folder, in strict mode, stopped and removed at the
// end. The system's own instance is never touched.
class MariaDbServer {
public:
    ~MariaDbServer();
    bool start();
    void stop();
    int port() const { return m_port; }
    const QString &error() const { return m_error; }
    // Runs SQL as the server's root through its socket (the mariadb client); the client's
    // error output, empty on success. out gets the rows (tab-separated, no header).
    QString rootSql(const QString &sql, QByteArray *out = nullptr, const QString &database = {});
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    QString m_error;
};

// A free TCP port on 127.0.0.1 at the moment of asking.
int FreeLoopbackPort();
// Waits until something accepts connections on 127.0.0.1:port.
bool WaitForPort(int port, int milliseconds);
