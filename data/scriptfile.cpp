/*
 * Reads and writes script files: statement lines, optionally shifted with a key through
 * ShiftBytes, followed by one CRC line. encode decodes a plain source line by line, adds the
 * header if needed, and checks that every line has Windows-1250 bytes and survives a shift round
 * trip. It then chains Crc32 over the plain bytes of each line plus CR LF, and writes the result
 * through QSaveFile. read reverses this: it splits the lines, takes off the CRC line, unshifts the
 * rest, recomputes the chained CRC, decodes the lines and then checks and drops the header.
 * Because each Crc32 call continues from the previous value, line order affects the CRC.
 */
#include "scriptfile.h"

#include "crc32.h"
#include "scramble.h"
#include "text/win1250.h"
#include "text/savefile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace ScriptFile {

QList<QByteArray> splitLines(const QByteArray &bytes, bool encoded) {
    QList<QByteArray> lines;
    if (encoded) {
        qsizetype from = 0;
        while (from < bytes.size()) {
            const qsizetype at = bytes.indexOf("\r\n", from);
            // With no CR LF left, the rest is the last line. Data ending in CR LF stops the loop
            // without adding an empty line, so "a\r\nb\r\n" gives ["a","b"].
            if (at < 0) {
                lines << bytes.mid(from);
                break;
            }
            lines << bytes.mid(from, at - from);
            from = at + 2;
        }
        return lines;
    }
    lines = bytes.split('\n');
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    // Only one trailing empty piece is dropped, so "a\n\n" gives ["a",""].
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString decodeSource(const QByteArray &bytes) {
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // Pure ASCII reads the same either way, so it goes straight to Windows-1250.
    if (!ascii) {
        // A stateless decoder makes hasError reflect this input alone.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return Win1250::decode(bytes);
}

ReadResult read(const QByteArray &bytes, const QString &header, bool checkCrc, const QString &key) {
    ReadResult r;
    QList<QByteArray> lines = splitLines(bytes, !key.isEmpty());
    QString expected;
    if (checkCrc) {
        if (lines.isEmpty()) {
            r.error = QStringLiteral("Error in CRC");
            return r;
        }
        // The CRC line is taken off before unshifting, because encode writes it without a shift.
        expected = QString::fromLatin1(lines.takeLast()).trimmed();
    }
    if (!key.isEmpty())
        for (QByteArray &l : lines)
            l = ShiftBytes(l, key, true);
    if (checkCrc) {
        uint32_t crc = 0;
        for (const QByteArray &l : lines)
            crc = Crc32(l + "\r\n", crc);
        // The comparison is of decimal text, so the stored line must be exactly the number's
        // digits once trimmed.
        if (expected != QString::number(crc)) {
            r.error = QStringLiteral("Error in CRC") + expected + QLatin1Char('|') + QString::number(crc);
            return r;
        }
    }
    for (const QByteArray &l : lines)
        r.statements << (key.isEmpty() ? decodeSource(l) : Win1250::decode(l));
    if (!header.isEmpty()) {
        // On a missing or different first line no statements are returned at all.
        if (r.statements.isEmpty() || r.statements.first() != header) {
            r.statements.clear();
            r.error = QStringLiteral("Error in Header");
            return r;
        }
        r.statements.removeFirst();
    }
    return r;
}

EncodeResult encode(const QString &sourcePath, const QString &targetPath, const QString &header, const QString &key) {
    EncodeResult r;
    if (targetPath.isEmpty()) {
        r.error = QStringLiteral("Není zadán cílový soubor.");
        return r;
    }
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("Soubor \"") + sourcePath + QStringLiteral("\" nelze otevřít.");
        return r;
    }
    const QByteArray raw = source.readAll();
    QStringList lines;
    for (const QByteArray &l : splitLines(raw, false))
        lines << decodeSource(l);
    // The header is added only when the first line differs, so that read always finds it first.
    if (!header.isEmpty() && (lines.isEmpty() || lines.first() != header))
        lines.prepend(header);

    QByteArray out;
    uint32_t crc = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QString lineNo = QString::number(i + 1);
        for (const QChar ch : line)
            if (ch.unicode() != 0 && Win1250::fromUnicode(ch.unicode()) == 0) {
                r.error = QStringLiteral("Řádek ") + lineNo + QStringLiteral(": znak \"") + QString(ch)
                          + QStringLiteral("\" nelze zapsat v kódování Windows-1250.");
                return r;
            }
        const QByteArray plain = Win1250::encode(line);
        const QByteArray shifted = ShiftBytes(plain, key, false);
        // A CR LF inside the shifted line would split it on reading. The round trip catches bytes
        // the 255 wrap merges: with shift 1, both 0 and 255 become 1, and 1 decodes to 0.
        if (shifted.contains("\r\n") || ShiftBytes(shifted, key, true) != plain) {
            r.error = QStringLiteral("Řádek ") + lineNo
                      + QStringLiteral(" nelze zakódovat tak, aby se dal přečíst zpět (po zakódování by obsahoval konec řádku). "
                                       "Upravte řádek, např. zapište písmeno jinak.");
            return r;
        }
        crc = Crc32(plain + "\r\n", crc);
        out += shifted;
        out += "\r\n";
    }
    // The CRC line is decimal and unshifted, as read expects.
    out += QByteArray::number(crc);
    out += "\r\n";

    QSaveFile target(targetPath);
    // A short write counts as failure. Without a successful commit, QSaveFile discards its
    // temporary file and the target is not replaced.
    if (!target.open(QIODevice::WriteOnly) || target.write(out) != out.size() || !CommitWhole(target)) {
        r.error = QStringLiteral("Soubor \"") + targetPath + QStringLiteral("\" nelze zapsat: ") + target.errorString();
        return r;
    }
    // The count includes a header line that was prepended.
    r.lines = int(lines.size());
    r.crc = crc;
    return r;
}
}
