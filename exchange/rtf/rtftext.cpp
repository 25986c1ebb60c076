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
    if (!title.isEmpty())
        document.setMetaInformation(QTextDocument::DocumentTitle, title);
    return document.toHtml();
}

}
