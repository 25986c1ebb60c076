/*
 * Builds the vCard 2.1 bytes of one address and either writes them to a chosen file or hands them
 * to an external program. VCardText writes one property per line, passing each field through
 * oneLine and then escaped, and encodes it to Windows-1250 either after ConvertCodePage with "WB"
 * (plain) or unchanged (asIs). SaveVCard does the atomic write. SendVCard first checks the program
 * and picks a folder, then saves through SaveVCard under VCardSendFileName, and only starts the
 * program once the file exists.
 */
#include "vcard.h"
#include "text/quotedprintable.h"

#include "platform/privatefolder.h"
#include "platform/shell.h"
#include "text/convertcodepage.h"
#include "text/win1250.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A one-line value: line breaks of a pasted text become blanks.
QString oneLine(QString text) {
    // The CR LF pair is replaced before single CR and LF, so one Windows break becomes one blank
    // rather than two: "a\r\nb" gives "a b".
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// The backslash goes first, so the backslashes added for ";" and "," are not doubled again:
// "a;b\c" becomes "a\;b\\c".
QString escaped(QString text) {
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char(';'), QLatin1String("\\;"));
    text.replace(QLatin1Char(','), QLatin1String("\\,"));
    return text;
}

// Line breaks are removed before escaping, so every property value written from a column is a
// single escaped line.
QString value(const AddressData &a, const char *column) { return escaped(oneLine(a.field(QLatin1String(column)))); }

// Used for names, note and postal address, which pass through ConvertCodePage with "WB" before
// encoding; phones and e-mail use asIs instead.
QByteArray plain(const QString &text) { return Win1250::encode(ConvertCodePage(text, QStringLiteral("WB"))); }
QByteArray asIs(const QString &text) { return Win1250::encode(text); }


} // namespace

QByteArray VCardText(const AddressData &a, const QString &noteText) {
    QByteArray out = "BEGIN:VCARD\r\nVERSION:2.1\r\n";
    out += "ORG:" + plain(value(a, "NAZEV")) + "\r\n";
    out += "TITLE:" + plain(value(a, "TITUL")) + "\r\n";
    // Surname and first name are escaped one by one and joined with a bare ";", so that separator
    // stays the structural one between N's parts: "Novák;Jan".
    out += "N:" + plain(value(a, "PRIJMENI") + QLatin1Char(';') + value(a, "JMENO")) + "\r\n";
    QString note = noteText;
    // CR LF and lone CR are both turned into LF, so the multi-line test and the trailing trim only
    // meet one kind of break: "a\r\nb\r\n" becomes "a\nb".
    note.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Trailing breaks are dropped, so a one-line note that ends in Enter is still written as a
    // plain NOTE.
    while (note.endsWith(QLatin1Char('\n')))
        note.chop(1);
    // Only a note with an inner break is written quoted-printable. Its breaks become CR LF again
    // before escaping and encoding, so they survive inside the one NOTE property.
    if (note.contains(QLatin1Char('\n'))) {
        const QByteArray head = "NOTE;ENCODING=QUOTED-PRINTABLE:";
        note.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        out += head + QuotedPrintable(plain(escaped(note)), int(head.size())) + "\r\n";
    } else {
        out += "NOTE:" + plain(escaped(note)) + "\r\n";
    }
    // Phones and e-mail skip ConvertCodePage and are only encoded to Windows-1250.
    out += "TEL;CELL:" + asIs(value(a, "MOBIL1")) + "\r\n";
    out += "TEL;WORK:" + asIs(value(a, "TELEFON1")) + "\r\n";
    out += "TEL;HOME:" + asIs(value(a, "TELEFON2")) + "\r\n";
    out += "TEL;FAX:" + asIs(value(a, "FAX1")) + "\r\n";
    out += "EMAIL:" + asIs(value(a, "EMAIL1")) + "\r\n";
    // ADR's first two parts (post box and extended address) stay empty, followed by street; city;
    // an empty region; PSC; country. Each part is escaped on its own and the separators are added
    // bare.
    out += "ADR;HOME:;;"
           + plain(value(a, "ULICE") + QLatin1Char(';') + value(a, "MESTO") + QStringLiteral(";;") + value(a, "PSC") + QLatin1Char(';')
                   + value(a, "STAT"))
           + "\r\n";
    out += "END:VCARD\r\n";
    return out;
}

// Key 42 with Infrared gives "zorva-infra-adrzakl42.vcf"; with Application it gives
// "zorva-adrzakl42.vcf".
QString VCardSendFileName(AddressSend kind, int key) {
    return (kind == AddressSend::Infrared ? QStringLiteral("zorva-infra-adrzakl") : QStringLiteral("zorva-adrzakl")) + QString::number(key)
           + QStringLiteral(".vcf");
}

// The empty string means success; the error names the path with the platform's separators.
QString SaveVCard(const QString &path, const QByteArray &text) {
    if (!WriteFileAtomically(path, text))
        return QStringLiteral("Soubor nelze zapsat: ") + QDir::toNativeSeparators(path);
    return {};
}

// The program is checked before anything is written, so a missing or non-file program leaves no
// file behind. An empty folder falls back to PrivateFolder; if that is empty as well, the error
// names only the file.
QString SendVCard(AddressSend kind, int key, const QByteArray &text, const QString &program, const QString &pattern, const QString &folder) {
    if (program.trimmed().isEmpty() || !QFileInfo(program).isFile())
        return QStringLiteral("Program není nastaven: ") + program;
    const QString dir = folder.isEmpty() ? PrivateFolder() : folder;
    if (dir.isEmpty())
        return QStringLiteral("Soubor nelze zapsat: ") + VCardSendFileName(kind, key);
    const QString file = QDir(dir).filePath(VCardSendFileName(kind, key));
    const QString error = SaveVCard(file, text);
    if (!error.isEmpty())
        return error;
    // Infrared gets the file as its only argument. For Application the pattern is split at blanks
    // first and "%s" is replaced afterwards, so a file path with blanks stays one argument: "-a
    // %s" gives ["-a", path].
    QStringList args;
    if (kind == AddressSend::Infrared)
        args << file;
    else
        for (QString piece : pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            args << piece.replace(QLatin1String("%s"), file);
    // The argument list goes straight to the shell's program start; no command line is put
    // together.
    if (!desktopShell().startProgram(program, args))
        return QStringLiteral("Program nelze spustit: ") + program;
    return {};
}
