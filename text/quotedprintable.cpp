/*
 * Each byte becomes a token, either itself or "=XX" in upper-case hex. The column count starts at
 * used, and a soft break comes before any token that would pass 75, so "=XX" is never split.
 */
#include "quotedprintable.h"

QByteArray QuotedPrintable(const QByteArray &bytes, int used) {
    QByteArray out;
    int column = used;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        QByteArray token;
        if ((c >= 33 && c <= 126 && c != '=') || c == ' ')
            token = QByteArray(1, ch);
        else
            token = "=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        if (column + token.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += token;
        column += int(token.size());
    }
    return out;
}
