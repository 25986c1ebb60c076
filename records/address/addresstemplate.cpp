/*
 * Fills RTF print templates with the fields of an address and lists the fields the template editor
 * can insert. FillAddressTemplate decodes the Windows-1250 bytes, finds each placeholder with
 * nextPlaceholder, turns its key into plain text with rtfKeyText, looks up the value with
 * AddressTemplateValue and writes it back RTF-escaped before encoding again. AddressTemplateFields
 * is the one table everything shares: its order gives the "c-" numbers, its columns the "n-" names
 * and its translated captions the "p-" names. AddressTemplateRefusal decides beforehand whether a
 * file can be filled at all.
 */
#include "addresstemplate.h"

#include "text/rtfescape.h"

#include "localisation/langtext.h"
#include "text/czechcase.h"
#include "text/win1250.h"

#include <QFileInfo>

namespace {

// The key as the document shows it: RTF escapes of letters decoded.
QString rtfKeyText(const QString &source) {
    QString out;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        // A backslash, an apostrophe and two hex digits name one Windows-1250 byte; the check i +
        // 3 < size requires both digits, and i skips the three characters after the backslash.
        if (c == QLatin1Char('\\') && i + 3 < source.size() && source.at(i + 1) == QLatin1Char('\'')) {
            bool ok = false;
            const int byte = source.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out += Win1250::decode(QByteArray(1, char(byte)));
                i += 3;
                continue;
            }
        }
        if (c == QLatin1Char('\\') && i + 1 < source.size() && source.at(i + 1) == QLatin1Char('u')) {
            qsizetype j = i + 2;
            if (j < source.size() && source.at(j) == QLatin1Char('-'))
                ++j;
            while (j < source.size() && source.at(j).isDigit())
                ++j;
            bool ok = false;
            const int code = source.mid(i + 2, j - i - 2).toInt(&ok);
            if (ok) {
                out += QChar(char16_t(code < 0 ? code + 65536 : code));
                if (j < source.size() && source.at(j) == QLatin1Char(' '))
                    ++j;
                // one fallback character for older readers
                if (j < source.size() && source.at(j) != QLatin1Char('\\'))
                    ++j;
                // The loop's ++i then lands on j, the first character after the escape, its space
                // delimiter and its fallback character.
                i = j - 1;
                continue;
            }
        }
        // Escaped backslashes and braces stand for themselves.
        if (c == QLatin1Char('\\') && i + 1 < source.size()
            && (source.at(i + 1) == QLatin1Char('\\') || source.at(i + 1) == QLatin1Char('{') || source.at(i + 1) == QLatin1Char('}'))) {
            out += source.at(++i);
            continue;
        }
        // Anything else, including other control words, is copied unchanged.
        out += c;
    }
    return out;
}


} // namespace

const QList<AddressTemplateField> &AddressTemplateFields() {
    // Built once; position i is field number i + 1 for "c-" keys, so reordering the entries
    // changes what every numbered placeholder refers to.
    static const QList<AddressTemplateField> fields{
        {"NAZEV_ZKRACENY", "Zkratka"}, {"NAZEV", "Název"},     {"TITUL", "Titul"},       {"JMENO", "Jméno"},         {"PRIJMENI", "Příjmení"},
        {"FUNKCE", "Funkce"},          {"ZA_PRIJMENIM", "Titul za"}, {"EMAIL1", "Email 1"}, {"ULICE", "Ulice"},       {"MESTO", "Město"},
        {"PSC", "PSČ"},                {"STAT", "Stát"},       {"EMAIL2", "Email 2"},    {"TELEFON1", "Telefon 1"},  {"TELEFON2", "Telefon 2"},
        {"MOBIL1", "Mobil 1"},         {"MOBIL2", "Mobil 2"},  {"FAX1", "Fax"},          {"WWW1", "WWW 1"},          {"WWW2", "WWW 2"},
        {"NAZEV2", "Název 2"},         {"ICO", "IČO"},         {"DIC", "DIČ"},           {"BU_UCET", "Účet"},        {"BU_BANKA", "Banka"}};
    return fields;
}

QString AddressTemplateValue(const AddressData &a, const QString &key) {
    // Lowered, so "N-" and "n-" are the same prefix.
    const QString prefix = key.left(2).toLower();
    if (prefix != QLatin1String("c-") && prefix != QLatin1String("n-") && prefix != QLatin1String("p-"))
        return {};
    QString name = key.mid(2);
    int piece = 0;
    // Only a trailing "," with a positive integer selects a piece: "n-MESTO,2" gives name "MESTO"
    // and piece 2, while "n-MESTO,0" keeps the comma in the name, so the lookup fails.
    const qsizetype comma = name.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) {
        bool ok = false;
        const int k = name.mid(comma + 1).trimmed().toInt(&ok);
        if (ok && k > 0) {
            piece = k;
            name = name.left(comma);
        }
    }
    // CzechUpperCase lets names and captions match in any case, Czech letters included.
    const QString wanted = CzechUpperCase(name.trimmed());
    const QList<AddressTemplateField> &fields = AddressTemplateFields();
    int found = -1;
    // A mismatch resets found to -1 and a match ends the loop, so the first matching field wins. A
    // "c-" number must be written as QString::number writes it: "c-7" matches, "c-07" does not.
    for (int i = 0; i < fields.size() && found < 0; ++i) {
        if (prefix == QLatin1String("c-"))
            found = wanted == QString::number(i + 1) ? i : -1;
        else if (prefix == QLatin1String("n-"))
            found = wanted == QLatin1String(fields.at(i).column) ? i : -1;
        else
            found = wanted == CzechUpperCase(LangText(QString::fromUtf8(fields.at(i).caption))) ? i : -1;
    }
    if (found < 0)
        return key.mid(2);
    const QString value = a.field(QLatin1String(fields.at(found).column));
    // Piece 1 is the text before the first comma; a piece beyond the last comma gives empty text.
    return piece == 0 ? value : value.section(QLatin1Char(','), piece - 1, piece - 1);
}

namespace {

// The start of the next placeholder at or after from: "\\#" (in the file "\\\\#", the backslash
// escaped) with any key, or "#" followed by "c-", "n-" or "p-" as the rich-text frame's insert
// field writes it. *keyStart is where its key begins; -1 when there is none.
qsizetype nextPlaceholder(const QString &text, qsizetype from, qsizetype *keyStart) {
    // Every "#" from the start position is tried in turn; keyStart is always the character after
    // it.
    for (qsizetype hash = text.indexOf(QLatin1Char('#'), from); hash >= 0; hash = text.indexOf(QLatin1Char('#'), hash + 1)) {
        *keyStart = hash + 1;
        // Only backslashes at or after from count, so text already filled in is never swallowed;
        // with two backslashes the placeholder starts at the first so both are replaced.
        if (hash > from && text.at(hash - 1) == QLatin1Char('\\'))
            return hash - 2 >= from && text.at(hash - 2) == QLatin1Char('\\') ? hash - 2 : hash - 1;
        // A "#" without a backslash counts only with one of the three prefixes, in any case.
        const QString prefix = text.mid(hash + 1, 2).toLower();
        if (prefix == QLatin1String("c-") || prefix == QLatin1String("n-") || prefix == QLatin1String("p-"))
            return hash;
    }
    return -1;
}

} // namespace

QByteArray FillAddressTemplate(const QByteArray &rtf, const AddressData &address) {
    // Working on decoded text keeps every index a character index.
    QString text = Win1250::decode(rtf);
    qsizetype from = 0;
    while (true) {
        qsizetype keyStart = 0;
        const qsizetype start = nextPlaceholder(text, from, &keyStart);
        if (start < 0)
            break;
        // The key runs to the first ";" after it, whatever lies between.
        const qsizetype end = text.indexOf(QLatin1Char(';'), keyStart);
        if (end < 0)
            break;  // no ";" after it: nothing more is filled
        // The key is read as the document shows it and the value escaped, so its braces and
        // backslashes cannot break the RTF.
        const QString value = RtfEscapedText(AddressTemplateValue(address, rtfKeyText(text.mid(keyStart, end - keyStart))));
        text.replace(start, end + 1 - start, value);
        // Searching resumes behind the inserted value, so a value containing "#n-…;" is never
        // filled in turn.
        from = start + value.size();
    }
    return Win1250::encode(text);
}

QString AddressTemplateRefusal(const QString &path) {
    const QFileInfo info(path);
    // A directory or a missing path both fail isFile.
    if (!info.isFile())
        return QStringLiteral("Dokument nebyl nalezen.");
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("doc") || suffix == QLatin1String("dot"))
        return QStringLiteral("Word neni k dispozici.");
    // Any other suffix, or none, is accepted and read as RTF.
    return {};
}

QList<AddressTemplateInsertField> AddressTemplateInsertFields(const AddressData &address) {
    QList<AddressTemplateInsertField> out;
    for (const AddressTemplateField &f : AddressTemplateFields())
        out << AddressTemplateInsertField{LangText(QString::fromUtf8(f.caption)),
                                          QStringLiteral("#n-") + QLatin1String(f.column) + QLatin1Char(';'),
                                          address.field(QLatin1String(f.column))};
    return out;
}
