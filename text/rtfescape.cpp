/*
 * Builds the RTF one character at a time. CRLF and lone CR are first turned into LF, so each line
 * break gives exactly one \par.
 */
#include "rtfescape.h"

#include "win1250.h"

QString RtfEscapedText(const QString &value) {
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString out;
    for (const QChar c : v) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\par ");
        else if (c.unicode() < 128)
            out += c;
        else {
            const QByteArray b = Win1250::encode(QString(c));
            if (b.size() == 1 && Win1250::decode(b) == QString(c))
                out += QStringLiteral("\\'") + QString::number(uchar(b.at(0)), 16).rightJustified(2, QLatin1Char('0'));
            else
                out += QStringLiteral("\\u") + QString::number(qint16(c.unicode())) + QLatin1Char('?');
        }
    }
    return out;
}
