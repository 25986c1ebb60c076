#include "htmlfile.h"

#include "platform/privatefolder.h"
#include "text/win1250.h"

#include <QDir>

QByteArray HtmlPageBytes(const QString &html) {
    QByteArray out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = html.at(i).unicode();
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        const unsigned char b = Win1250::fromUnicode(c);
        if (b) {
            out += char(b);
            continue;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && html.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, html.at(++i).unicode());
        out += "&#" + QByteArray::number(uint(code)) + ';';
    }
    return out;
}

TemporaryHtmlPage::TemporaryHtmlPage(const QString &html, const QString &folder) {
    const QString dir = folder.isEmpty() ? PrivateFolder() : folder;
    if (dir.isEmpty()) {
        m_error = QStringLiteral("Soukromá složka pro dočasné soubory není k dispozici.");
        return;
    }
    m_file = std::make_unique<QTemporaryFile>(QDir(dir).filePath(QStringLiteral("~XXXXXX.html")));
    const QByteArray bytes = HtmlPageBytes(html);
    if (!m_file->open() || m_file->write(bytes) != bytes.size() || !m_file->flush()) {
        m_error = m_file->errorString();
        m_file.reset();
        return;
    }
    m_file->close();
    m_path = m_file->fileName();
}
