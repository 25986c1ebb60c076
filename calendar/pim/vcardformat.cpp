#include "vcardformat.h"

#include "text/win1250.h"

#include <libical/vcc.h>
#include <libical/vobject.h>

#include <QStringDecoder>

namespace {

// The parser widens every byte; the bytes are UTF-8 or, from older programs, Windows-1250.
QString decodeBytes(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Win1250::decode(bytes) : text;
}

QString valueOf(VObject *o) {
    if (!o)
        return {};
    QByteArray bytes;
    switch (vObjectValueType(o)) {
    case VCVT_USTRINGZ: {
        char *c = fakeCString(vObjectUStringZValue(o));
        bytes = c;
        deleteStr(c);
        break;
    }
    case VCVT_STRINGZ: bytes = vObjectStringZValue(o); break;
    default: return {};
    }
    return decodeBytes(bytes).trimmed();
}

QString part(VObject *o, const char *name) { return valueOf(isAPropertyOf(o, name)); }

// The parts of a structured value (N, ADR) by name. A quoted-printable value reaches the parser's
// first part unsplit ("Novák;Jan;;Ing.;"): it is split here and handed out from that part on.
QHash<QByteArray, QString> parts(VObject *o, const QList<QByteArray> &names) {
    QHash<QByteArray, QString> result;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString v = part(o, names.at(i).constData());
        if (v.contains(QLatin1Char(';'))) {
            const QStringList pieces = v.split(QLatin1Char(';'));
            for (qsizetype j = 0; j < pieces.size() && i + j < names.size(); ++j)
                result.insert(names.at(i + j), pieces.at(j).trimmed());
            return result;
        }
        result.insert(names.at(i), v);
    }
    return result;
}

// A vCard 2.1 type stands alone ("TEL;WORK"); a 3.0 one is a TYPE parameter ("TEL;TYPE=WORK").
bool hasType(VObject *o, const char *type) {
    if (isAPropertyOf(o, type))
        return true;
    VObjectIterator i;
    initPropIterator(&i, o);
    while (moreIteration(&i)) {
        VObject *p = nextVObject(&i);
        if (qstricmp(vObjectName(p), "TYPE") == 0 && valueOf(p).split(QLatin1Char(',')).contains(QLatin1String(type), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void setOnce(PimAddress &a, const char *column, const QString &value) {
    if (!value.isEmpty() && a.field(column).isEmpty())
        a.fields.insert(QLatin1String(column), value);
}

PimAddress contactOf(VObject *card) {
    PimAddress a;
    VObjectIterator i;
    initPropIterator(&i, card);
    QStringList emails;
    while (moreIteration(&i)) {
        VObject *p = nextVObject(&i);
        const QByteArray name = QByteArray(vObjectName(p)).toUpper();
        QString value = valueOf(p);
        if (name == VCNameProp) {
            const auto n = parts(p, {VCFamilyNameProp, VCGivenNameProp, VCAdditionalNamesProp, VCNamePrefixesProp, VCNameSuffixesProp});
            setOnce(a, "PRIJMENI", n.value(VCFamilyNameProp));
            setOnce(a, "JMENO", n.value(VCGivenNameProp));
            setOnce(a, "TITUL", n.value(VCNamePrefixesProp));
            setOnce(a, "ZA_PRIJMENIM", n.value(VCNameSuffixesProp));
            value = QStringList{n.value(VCFamilyNameProp), n.value(VCGivenNameProp), n.value(VCNamePrefixesProp), n.value(VCNameSuffixesProp)}
                        .join(QLatin1Char(';'));
        } else if (name == VCOrgProp) {
            const QString org = part(p, VCOrgNameProp).isEmpty() ? value : part(p, VCOrgNameProp);
            setOnce(a, "NAZEV", org);
            value = org;
        } else if (name == VCAdrProp) {
            const auto adr = parts(p, {VCPostalBoxProp, VCExtAddressProp, VCStreetAddressProp, VCCityProp, VCRegionProp, VCPostalCodeProp, VCCountryNameProp});
            const bool first = a.field("ULICE").isEmpty() && a.field("MESTO").isEmpty();
            // The work address wins over any other.
            if (first || hasType(p, VCWorkProp)) {
                a.fields.insert(QStringLiteral("ULICE"), adr.value(VCStreetAddressProp));
                a.fields.insert(QStringLiteral("MESTO"), adr.value(VCCityProp));
                a.fields.insert(QStringLiteral("PSC"), adr.value(VCPostalCodeProp));
                a.fields.insert(QStringLiteral("STAT"), adr.value(VCCountryNameProp));
            }
            value = QStringList{adr.value(VCStreetAddressProp), adr.value(VCCityProp), adr.value(VCPostalCodeProp), adr.value(VCCountryNameProp)}
                        .join(QLatin1Char(';'));
        } else if (name == VCEmailAddressProp) {
            emails << value;
        } else if (name == VCTelephoneProp) {
            if (hasType(p, VCFaxProp))
                setOnce(a, "FAX1", value);
            else if (hasType(p, VCCellularProp))
                setOnce(a, a.field("MOBIL1").isEmpty() ? "MOBIL1" : "MOBIL2", value);
            else if (hasType(p, VCHomeProp))
                setOnce(a, "TELEFON2", value);
            else
                setOnce(a, "TELEFON1", value);
        } else if (name == VCURLProp) {
            setOnce(a, "WWW1", value);
        } else if (name == "NICKNAME") {
            setOnce(a, "NAZEV_ZKRACENY", value);
        } else if (name == VCFullNameProp || name == VCTitleProp) {
            // The full name repeats N; a job title has no column.
        }
        if (!value.isEmpty())
            a.properties << QString::fromLatin1(name) + QLatin1Char('=') + value;
    }
    if (!emails.isEmpty())
        a.fields.insert(QStringLiteral("EMAIL1"), emails.at(0));
    if (emails.size() > 1)
        a.fields.insert(QStringLiteral("EMAIL2"), emails.at(1));
    return a;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The parser takes a value as encoded when any parameter names the encoding, whatever its name.
bool hasEncoding(const QByteArray &parameters, const char *encoding) {
    for (const QByteArray &p : parameters.split(';'))
        if (p.mid(p.lastIndexOf('=') + 1).trimmed().compare(encoding, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// libical's vCard parser never returns from some damaged values: it allocates until the memory
// runs out. The text is mended first, keeping what every value means:
// - a quoted-printable value in which "=" is not followed by two upper-case hex digits or a line
//   break: programs do write lower-case escapes ("=e1"), and a hand-edited card may hold a bare
//   "=". Lower-case escapes are raised, any other "=" becomes "=3D" (the escape of "=" itself);
// - a byte 0xFF or NUL in such a value, taken for the end of the input: control bytes and bytes
//   from 0x80 up are escaped;
// - a quoted-printable value the text ends in: a soft line break there is dropped; an empty
//   value takes the next line as its text, which is mended the same way;
// - a base64 value not closed by a blank line, as phones write photos: base64 values are dropped
//   with their lines, since no column takes them;
// - lines ended by a lone CR or LF, which the parser reads differently: every line ends in CR LF.
QByteArray prepareForParser(const QByteArray &text) {
    QByteArray normal = text;
    normal.replace("\r\n", "\n");
    normal.replace('\r', '\n');
    QList<QByteArray> lines = normal.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QByteArray out;
    out.reserve(normal.size() + normal.size() / 8);
    bool inValue = false;      // inside a quoted-printable value continued by a soft line break
    qsizetype softBreak = -1;  // where the last soft line break's "=" went in out
    QByteArray pending;        // parameters of lines without a ":" yet
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray &line = lines.at(n);
        qsizetype from = 0;
        if (!inValue) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) {
                // The parser reads a property's parameters on until a ":", over line ends.
                pending += line + ';';
                out += line + "\r\n";
                continue;
            }
            const QByteArray parameters = pending + line.left(colon);
            pending.clear();
            if (hasEncoding(parameters, "BASE64")) {
                // Folded lines and bare base64 lines (no ":" in that alphabet), then the blank line.
                while (n + 1 < lines.size() && !lines.at(n + 1).trimmed().isEmpty()
                       && (lines.at(n + 1).startsWith(' ') || lines.at(n + 1).startsWith('\t') || !lines.at(n + 1).contains(':')))
                    ++n;
                if (n + 1 < lines.size() && lines.at(n + 1).trimmed().isEmpty())
                    ++n;
                continue;
            }
            if (!hasEncoding(parameters, "QUOTED-PRINTABLE")) {
                out += line + "\r\n";
                continue;
            }
            from = colon + 1;
            out += line.left(from);
        }
        const qsizetype size = line.size();
        // The parser looks for an empty value's text on the lines after it.
        const bool blank = line.mid(from).trimmed().isEmpty();
        inValue = blank || line.at(size - 1) == '=';
        if (blank)
            softBreak = -1;
        for (qsizetype i = from; i < size; ++i) {
            const char c = line.at(i);
            if (uchar(c) >= 0x80 || (uchar(c) < 0x20 && c != '\t')) {
                out += '=';
                out += QByteArray(1, c).toHex().toUpper();
            } else if (c != '=') {
                out += c;
            } else if (i == size - 1) {
                softBreak = out.size();
                out += c;
            } else if (i + 2 < size && isHex(line.at(i + 1)) && isHex(line.at(i + 2))) {
                out += '=';
                out += QByteArray(line.constData() + i + 1, 2).toUpper();
                i += 2;
            } else {
                out += "=3D";
            }
        }
        out += "\r\n";
    }
    if (inValue && softBreak >= 0)
        out.remove(softBreak, 1);
    return out;
}

}  // namespace

std::optional<QList<PimAddress>> ParseVCards(const QByteArray &text, QString *error) {
    QList<PimAddress> contacts;
    const QByteArray guarded = prepareForParser(text);
    VObject *list = guarded.isEmpty() ? nullptr : Parse_MIME(guarded.constData(), static_cast<unsigned long>(guarded.size()));
    for (VObject *o = list; o; o = nextVObjectInList(o))
        if (qstricmp(vObjectName(o), VCCardProp) == 0)
            contacts << contactOf(o);
    if (list)
        cleanVObjects(list);
    if (contacts.isEmpty()) {
        if (error)
            *error = QStringLiteral("Soubor neobsahuje žádnou vizitku vCard.");
        return std::nullopt;
    }
    return contacts;
}
