/*
 * Carries SQL to a web server through an FTP upload followed by an HTTP call, both made with
 * libcurl. One easy handle in m_ftp is reused for every FTP call and reset before each one, while
 * each HTTP call in Run gets a handle of its own. Connect stores the host and credentials and
 * checks them with a body-less request on the root. EnterDirectory appends path parts to m_dirs,
 * and ftpUrl builds them into every later URL. Run needs Connect first, and SetUrl for its HTTP
 * part.
 */
#include "ftptunnel.h"

#include <QStringDecoder>
#include <QUrl>

#include "text/win1250.h"

#include <curl/curl.h>

namespace {
// Cursor for readUpload; data points at the caller's bytes, which must outlive the transfer.
struct Upload {
    const QByteArray *data;
    qsizetype pos = 0;
};

// Copies at most size × count bytes per call and returns 0 at the end, which libcurl takes as the
// end of the upload. A 100-byte script read into a 64-byte buffer gives 64, then 36, then 0.
size_t readUpload(char *buffer, size_t size, size_t count, void *user) {
    auto *u = static_cast<Upload *>(user);
    const qsizetype n = qMin(qsizetype(size * count), u->data->size() - u->pos);
    memcpy(buffer, u->data->constData() + u->pos, size_t(n));
    u->pos += n;
    return size_t(n);
}

// Returning the full count tells libcurl that every byte was taken; any other count aborts the
// transfer.
size_t collect(char *data, size_t size, size_t count, void *user) {
    static_cast<QByteArray *>(user)->append(data, qsizetype(size * count));
    return size * count;
}

// FTP replies are not needed, but the full count must still be returned to keep the transfer
// going.
size_t discard(char *, size_t size, size_t count, void *) { return size * count; }

// The web script's answer: UTF-8 when it reads as such, else Windows-1250 like the uploads.
QString decodeAnswer(const QByteArray &body) {
    // hasError reports any invalid UTF-8 sequence in the whole body. Plain ASCII reads the same
    // either way.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(body);
    if (utf8.hasError())
        text = Win1250::decode(body);
    return text;
}

// Global libcurl setup, made once per process through the function-local static in the
// constructor.
struct CurlInit {
    CurlInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};
}

TMK_FTP_TUNNEL::TMK_FTP_TUNNEL() { static CurlInit once; }
TMK_FTP_TUNNEL::~TMK_FTP_TUNNEL() { Close(); }

QString TMK_FTP_TUNNEL::ftpUrl(const QString &file) const {
    // Each directory and file name is percent-encoded on its own, so a "/", "#" or blank inside a
    // name cannot change the path. The host is not encoded, so "host:port" keeps its port.
    QString url = QStringLiteral("ftp://") + m_host + QLatin1Char('/');
    for (const QString &d : m_dirs)
        url += QString::fromLatin1(QUrl::toPercentEncoding(d)) + QLatin1Char('/');
    return url + QString::fromLatin1(QUrl::toPercentEncoding(file));
}

bool TMK_FTP_TUNNEL::ftpCall(const QString &url, const QByteArray *upload) {
    if (!m_ftp)
        m_ftp = curl_easy_init();
    CURL *c = static_cast<CURL *>(m_ftp);
    // The reset clears the previous call's options, such as UPLOAD, while the handle keeps its
    // connection.
    curl_easy_reset(c);
    const QByteArray u = url.toUtf8(), user = Win1250::encode(m_user), password = Win1250::encode(m_password);
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    // Zeroed, so an empty buffer means libcurl wrote no message and curl_easy_strerror is used
    // instead.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    Upload state{upload};
    if (upload) {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
        curl_easy_setopt(c, CURLOPT_READDATA, &state);
        // The script's size is sent ahead, so the server knows how much to expect.
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload->size()));
    } else {
        // A directory listing's head: logs in and enters the directories, transfers nothing.
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    }
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        m_error = QString::fromUtf8(message[0] ? message : curl_easy_strerror(rc));
        return false;
    }
    return true;
}

bool TMK_FTP_TUNNEL::Connect(const QString &host, const QString &user, const QString &password) {
    Close();
    m_host = host.trimmed();
    m_user = user;
    m_password = password;
    m_dirs.clear();
    m_error.clear();
    if (m_host.isEmpty()) {
        m_error = QStringLiteral("No FTP server");
        return false;
    }
    return ftpCall(ftpUrl({}), nullptr);
}

bool TMK_FTP_TUNNEL::EnterDirectory(const QString &path) {
    QString p = path;
    // Both separators count: "web\data/in" enters web, data and in. The parts are added to the
    // directories already entered, and the whole path is checked again from the root.
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    for (const QString &part : p.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        m_dirs << part;
    return ftpCall(ftpUrl({}), nullptr);
}

TMK_FTP_TUNNEL::Result TMK_FTP_TUNNEL::Run(const QByteArray &script, const QString &type) {
    Result r;
    // The script overwrites "vstup.txt" in the entered directory. The HTTP call is made only after
    // the upload has succeeded.
    if (!ftpCall(ftpUrl(QStringLiteral("vstup.txt")), &script)) {
        r.error = QStringLiteral("FTP: ") + m_error;
        return r;
    }
    QString url = m_url;
    // With a query already in the URL the type is joined by "&": "s.php?a=1" becomes
    // "s.php?a=1&type=line".
    if (!type.isEmpty())
        url += (url.contains(QLatin1Char('?')) ? QStringLiteral("&type=") : QStringLiteral("?type="))
               + QString::fromLatin1(QUrl::toPercentEncoding(type));
    CURL *c = curl_easy_init();
    if (!c) {
        r.error = QStringLiteral("HTTP: out of memory");
        return r;
    }
    QByteArray body;
    char message[CURL_ERROR_SIZE] = {};
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed, but only to http or https.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    // The status is read before the handle is cleaned up. After redirects it is the last
    // response's status.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(c);
    if (rc != CURLE_OK) {
        r.error = QStringLiteral("HTTP: ") + QString::fromUtf8(message[0] ? message : curl_easy_strerror(rc));
        return r;
    }
    // Only a page that was served counts as the script's answer; an error page is not an
    // empty answer and not a success.
    if (status < 200 || status >= 300) {
        r.error = QStringLiteral("HTTP %1").arg(status);
        return r;
    }
    r.ok = true;
    r.response = decodeAnswer(body);
    return r;
}

void TMK_FTP_TUNNEL::Close() {
    if (m_ftp)
        curl_easy_cleanup(static_cast<CURL *>(m_ftp));
    m_ftp = nullptr;
}
