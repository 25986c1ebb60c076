/*
 * Maps a table's editor layout to and from an INI section and turns it into exported text.
 * section() and key() build the section and key names. kNames lists the nine key suffixes in the
 * same order that values() lists a field's texts, so index k pairs a suffix with its value when
 * writing or exporting. Reading walks fields numbered from 1 and appends each one to a scratch
 * definition before copying the fields over. Writing erases the section and rewrites every key
 * inside one writeTogether call.
 */
#include "editlayout.h"
#include "editdefinition.h"

#include "data/inifile.h"

namespace {

// Trimmed and upper-cased, so " orders" and "Orders" both name the section "EDIT_TABLE_ORDERS".
QString section(const QString &table) { return QStringLiteral("EDIT_TABLE_") + table.trimmed().toUpper(); }
// The field number is padded to three digits, so field 7 with "TOP" gives "POLE_007_TOP"; numbers
// above 999 simply grow longer.
QString key(int n, const char *name) { return QStringLiteral("POLE_") + QString::number(n).rightJustified(3, QLatin1Char('0')) + QLatin1Char('_') + QLatin1String(name); }

// Must stay in step with values(): the k-th suffix names the k-th value.
const char *const kNames[] = {"NAZEV_POLE", "NAZEV_ZOBRAZOVANO", "TYP", "PARAMETR", "TOP", "LEFT", "WIDTH", "LABEL_LEFT", "LABEL_TOP"};

QStringList values(const EditField &f) {
    return {f.column, f.caption, f.kind, f.parameter, QString::number(f.controlTop), QString::number(f.controlLeft), QString::number(f.width),
            QString::number(f.labelLeft), QString::number(f.labelTop)};
}

} // namespace

bool ReadEditLayout(const IniFile &ini, const QString &table, EditDefinition &d) {
    const QString s = section(table);
    if (!ini.sectionExists(s))
        return false;
    EditDefinition read;
    // At most 50 fields are read, and a field with only a column or only a kind still counts.
    for (int n = 1; n <= 50; ++n) {
        const QString column = ini.readString(s, key(n, "NAZEV_POLE")).trimmed();
        const QString kind = ini.readString(s, key(n, "TYP")).trimmed();
        if (column.isEmpty() && kind.isEmpty())
            break;
        NazvyPoliAdd(read, ini.readInteger(s, key(n, "LABEL_TOP")), ini.readInteger(s, key(n, "LABEL_LEFT")), ini.readInteger(s, key(n, "TOP")),
                     ini.readInteger(s, key(n, "LEFT")), column, ini.readString(s, key(n, "NAZEV_ZOBRAZOVANO")), kind,
                     ini.readString(s, key(n, "PARAMETR")), ini.readInteger(s, key(n, "WIDTH")));
    }
    // A section that exists but has no first field leaves d untouched and returns false, so the
    // built-in layout stays.
    if (read.fields.isEmpty())
        return false;
    // Only the fields are taken over; the table and the rest of d keep their values.
    d.fields = read.fields;
    return true;
}

QStringList EditLayoutIniLines(const EditDefinition &d) {
    QStringList lines{QLatin1Char('[') + section(d.table) + QLatin1Char(']')};
    for (int i = 0; i < d.fields.size(); ++i) {
        const QStringList v = values(d.fields[i]);
        for (int k = 0; k < 9; ++k)
            lines << key(i + 1, kNames[k]) + QLatin1Char('=') + v[k];
    }
    return lines;
}

bool WriteEditLayout(IniFile &ini, const EditDefinition &d) {
    bool ok = true;
    // One save for the whole layout: a failed write keeps the old layout rather than half of each.
    const bool saved = ini.writeTogether([&] {
        // Erasing first drops the keys of fields beyond the new count, which rewriting alone would
        // leave to be read back later.
        EraseEditLayout(ini, d.table);
        for (int i = 0; i < d.fields.size(); ++i) {
            const QStringList v = values(d.fields[i]);
            // ok comes last in the expression, so every key is still written after one write has
            // failed.
            for (int k = 0; k < 9; ++k)
                ok = ini.writeString(section(d.table), key(i + 1, kNames[k]), v[k]) && ok;
        }
    });
    return ok && saved;
}

void EraseEditLayout(IniFile &ini, const QString &table) {
    const QString s = section(table);
    for (const QString &k : ini.keys(s))
        ini.deleteKey(s, k);
}

// The arguments follow NazvyPoliAdd's order (label top and left first), the same order as the call
// in ReadEditLayout.
QStringList EditLayoutSystemLines(const EditDefinition &d) {
    QStringList lines;
    for (const EditField &f : d.fields)
        lines << QStringLiteral("FormEdit[I].NazvyPoliAdd(%1,%2,%3,%4,%5,%6,%7,%8,%9);")
                     .arg(QString::number(f.labelTop), QString::number(f.labelLeft), QString::number(f.controlTop), QString::number(f.controlLeft), f.column,
                          f.caption, f.kind, f.parameter, QString::number(f.width));
    return lines;
}
