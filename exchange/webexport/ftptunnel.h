#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The road to a web database that takes no connections from outside: the script is uploaded by
// FTP as "vstup.txt", then a script on the web server, called over HTTP, runs it and answers
// with an empty text (success), an error text, or for type "line" the query's result.
// FTP and HTTP go through libcurl, which keeps the FTP connection between uploads.
class TMK_FTP_TUNNEL {
public:
    // The outcome of one run. A transport failure is never an empty answer: ok is false.
    struct Result {
        bool ok = false;
        QString response;
        QString error;
    };

    TMK_FTP_TUNNEL();
    ~TMK_FTP_TUNNEL();
    TMK_FTP_TUNNEL(const TMK_FTP_TUNNEL &) = delete;
    TMK_FTP_TUNNEL &operator=(const TMK_FTP_TUNNEL &) = delete;

    // Logs in (port 21 unless the host says "host:port").
    bool Connect(const QString &host, const QString &user, const QString &password);
    // "/" and "\" both separate; every non-empty component is entered in turn. False when one
    // cannot be entered.
    bool EnterDirectory(const QString &path);
    void SetUrl(const QString &url) { m_url = url; }
    // Uploads the script (bytes as they are) and calls the URL, with "type=" added when a type
    // is given.
    Result Run(const QByteArray &script, const QString &type = {});
    void Close();
    const QString &LastError() const { return m_error; }
    // Seconds for a connection to be made; the default suits the internet.
    void SetConnectTimeout(int seconds) { m_connectTimeout = seconds; }

private:
    QString ftpUrl(const QString &file) const;
    bool ftpCall(const QString &url, const QByteArray *upload);

    void *m_ftp = nullptr;  // CURL*
    QString m_host, m_user, m_password, m_url, m_error;
    QStringList m_dirs;
    int m_connectTimeout = 20;
};
