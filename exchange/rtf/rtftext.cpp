#include "rtftext.h"

#include "rtfreader.h"

#include <QTextDocument>

namespace Rtf {

QString plainText(const QByteArray &rtf) {
    QTextDocument document;
    read(rtf, &document);
    return document.toPlainText();
}

QString html(const QByteArray &rtf, const QString &title) {
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    read(rtf, &document);
    QString html = document.toHtml();
    // The document's own title is written unescaped: a "<" in a note's name would break the page.
    if (!title.isEmpty()) {
        const qsizetype head = html.indexOf(QLatin1String("<head>"));
        if (head >= 0)
            html.insert(head + 6, QStringLiteral("<title>") + title.toHtmlEscaped() + QStringLiteral("</title>"));
    }
    return html;
}

}
