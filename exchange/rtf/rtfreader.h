#pragma once
#include <QByteArray>

class QTextDocument;

namespace Rtf {
// Replaces the document's content with the RTF. Damaged input (braces that do not balance,
// unknown control words, a cut-off end) keeps whatever text can be read; input that does not
// start with "{\rtf" is taken as plain Windows-1250 text, as older notes were stored.
void read(const QByteArray &rtf, QTextDocument *document);
// Whether the bytes begin like an RTF document (blanks before "{\rtf" allowed).
bool looksLikeRtf(const QByteArray &bytes);
}
