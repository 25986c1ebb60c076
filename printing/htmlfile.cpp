/*
 * Turns page text into file bytes and writes them to a temporary page. HtmlFileBytes chooses UTF-8
 * or windows-1250 from the page's own charset declaration and adds one when it is missing.
 * HtmlPageBytes does the windows-1250 encoding. TemporaryHtmlPage writes the result into the
 * private folder and keeps the file for as long as the object lives.
 */
#include "htmlfile.h"

#include "platform/privatefolder.h"
#include "text/win1250.h"

#include <QDir>
#include <QRegularExpression>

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
        // A zero from the table means the code page has no byte for the character, which then
        // becomes a numeric reference.
        const unsigned char b = Win1250::fromUnicode(c);
        if (b) {
            out += char(b);
            continue;
        }
        char32_t code = c;
        // A surrogate pair becomes one reference to the full code point: U+1F600 gives &#128512;.
        // A lone surrogate is written as its own number.
        if (QChar::isHighSurrogate(c) && i + 1 < n && html.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, html.at(++i).unicode());
        out += "&#" + QByteArray::number(uint(code)) + ';';
    }
    return out;
}

QByteArray HtmlFileBytes(const QString &html) {
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(html);
    // Only the first charset declaration found counts. Any declared value other than utf-8 gets
    // windows-1250 bytes.
    if (m.hasMatch())
        return m.captured(1).compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0 ? html.toUtf8() : HtmlPageBytes(html);
    const QString meta = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">");
    static const QRegularExpression head(QStringLiteral("<head[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch h = head.match(html);
    // The declaration goes right after the first head tag, or in front of the whole text when
    // there is no head tag.
    return HtmlPageBytes(h.hasMatch() ? html.left(h.capturedEnd()) + meta + html.mid(h.capturedEnd()) : meta + html);
}

TemporaryHtmlPage::TemporaryHtmlPage(const QString &html, const QString &folder) {
    const QString dir = folder.isEmpty() ? PrivateFolder() : folder;
    if (dir.isEmpty()) {
        m_error = QStringLiteral("Soukromá složka pro dočasné soubory není k dispozici.");
        return;
    }
    m_file = std::make_unique<QTemporaryFile>(QDir(dir).filePath(QStringLiteral("~XXXXXX.html")));
    const QByteArray bytes = HtmlFileBytes(html);
    if (!m_file->open() || m_file->write(bytes) != bytes.size() || !m_file->flush()) {
        m_error = m_file->errorString();
        // Resetting the QTemporaryFile removes the half-written file, so path() stays empty.
        m_file.reset();
        return;
    }
    // Closing keeps the file on disk until the object is destroyed, so the print window can open
    // it by path.
    m_file->close();
    m_path = m_file->fileName();
}
