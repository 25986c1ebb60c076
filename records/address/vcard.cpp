#include "vcard.h"

#include "text/convertcodepage.h"
#include "text/win1250.h"

namespace {

// A one-line value: line breaks of a pasted text become blanks.
QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

QString escaped(QString text) {
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char(';'), QLatin1String("\\;"));
    text.replace(QLatin1Char(','), QLatin1String("\\,"));
    return text;
}

QString value(const AddressData &a, const char *column) { return escaped(oneLine(a.field(QLatin1String(column)))); }

QByteArray plain(const QString &text) { return Win1250::encode(ConvertCodePage(text, QStringLiteral("WB"))); }
QByteArray asIs(const QString &text) { return Win1250::encode(text); }

// Quoted-printable with soft line breaks, the first line already holding `used` characters.
QByteArray quotedPrintable(const QByteArray &bytes, int used) {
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

} // namespace

QByteArray VCardText(const AddressData &a, const QString &noteText) {
    QByteArray out = "BEGIN:VCARD\r\nVERSION:2.1\r\n";
    out += "ORG:" + plain(value(a, "NAZEV")) + "\r\n";
    out += "TITLE:" + plain(value(a, "TITUL")) + "\r\n";
    out += "N:" + plain(value(a, "PRIJMENI") + QLatin1Char(';') + value(a, "JMENO")) + "\r\n";
    QString note = noteText;
    note.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (note.endsWith(QLatin1Char('\n')))
        note.chop(1);
    if (note.contains(QLatin1Char('\n'))) {
        const QByteArray head = "NOTE;ENCODING=QUOTED-PRINTABLE:";
        note.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        out += head + quotedPrintable(plain(escaped(note)), int(head.size())) + "\r\n";
    } else {
        out += "NOTE:" + plain(escaped(note)) + "\r\n";
    }
    out += "TEL;CELL:" + asIs(value(a, "MOBIL1")) + "\r\n";
    out += "TEL;WORK:" + asIs(value(a, "TELEFON1")) + "\r\n";
    out += "TEL;HOME:" + asIs(value(a, "TELEFON2")) + "\r\n";
    out += "TEL;FAX:" + asIs(value(a, "FAX1")) + "\r\n";
    out += "EMAIL:" + asIs(value(a, "EMAIL1")) + "\r\n";
    out += "ADR;HOME:;;"
           + plain(value(a, "ULICE") + QLatin1Char(';') + value(a, "MESTO") + QStringLiteral(";;") + value(a, "PSC") + QLatin1Char(';')
                   + value(a, "STAT"))
           + "\r\n";
    out += "END:VCARD\r\n";
    return out;
}
