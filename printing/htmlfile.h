#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <memory>

// The bytes of a page that declares windows-1250: characters the code page cannot hold are
// written as numeric character references, so nothing is lost.
QByteArray HtmlPageBytes(const QString &html);

// The page as it is written to a file: a page that declares UTF-8 stays UTF-8; any other gets
// windows-1250 (declared at the start of its head when it declares nothing) through HtmlPageBytes.
QByteArray HtmlFileBytes(const QString &html);

// A page written for the print window: a file "~XXXXXX.html" in the user's private folder,
// written by HtmlFileBytes and removed when this object goes. path() is empty when it could not be written (error() says why).
class TemporaryHtmlPage {
public:
    explicit TemporaryHtmlPage(const QString &html, const QString &folder = {});
    QString path() const { return m_path; }
    QString error() const { return m_error; }

private:
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_path;
    QString m_error;
};
