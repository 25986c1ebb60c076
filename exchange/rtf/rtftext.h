#pragma once
#include <QByteArray>
#include <QString>

// Conversions of stored RTF for exports, mails and the command line.
namespace Rtf {
// Paragraphs separated by "\n", no newline after the last one.
QString plainText(const QByteArray &rtf);
// A whole HTML page (UTF-8) of the text; the title goes into <title> when not empty.
QString html(const QByteArray &rtf, const QString &title = {});
}
