#pragma once
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace Rtf {
// The document as RTF in code page 1250: ASCII as it is, every other character as \uN followed
// by its Windows-1250 byte as \'xx (or "?" when the code page has none), so that readers that
// know Unicode and readers that do not both get the Czech letters right. Every paragraph ends
// with \par. Text without a size of its own is written with defaultPointSize when that is given,
// since readers take 12 points for text without a size.
QByteArray write(const QTextDocument &document, double defaultPointSize = 0);
// The RTF the rich-text frame writes for plain text: one paragraph per line.
QByteArray fromPlainText(const QString &text);
}
