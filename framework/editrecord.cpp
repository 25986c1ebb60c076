/*
 * Edits one database record described by an EditDefinition, keeping each field's value as text in
 * m_values, indexed like m_def.fields. SetDefinition must come first: it reads the table's column
 * types and resets all state. Load reads the row, turns stored values into shown text and begins
 * an edit snapshot. The setters then change texts, link ids, rights and note, marking the record
 * modified and flagging formula recomputation. Save validates, recomputes, builds insert or update
 * plus link statements, runs them in one transaction and checks the snapshot for changes committed
 * by others; Delete removes link rows and then the record.
 */
#include "editrecord.h"

#include "business/expression.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "security/rights.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The order matters: m_rights[0..3], the select, the update and the insert all follow it, and the
// rights checks read indexes 1 to 3.
const char *const kRightsColumns[4] = {"F_CIST", "F_EDITOVAT", "F_SMAZAT", "F_ADMINISTROVAT"};

// Kinds whose text must parse as a number; checkField and sqlValue treat all three alike apart
// from the decimal's fraction.
bool isNumberKind(const QString &kind) {
    return kind == QLatin1String("integer") || kind == QLatin1String("integer_bar_code") || kind == QLatin1String("decimal");
}
// Kinds whose text is a numeric id chosen from a list.
bool isIdKind(const QString &kind) {
    return kind == QLatin1String("comboboxdb") || kind == QLatin1String("comboboxdb0") || kind == QLatin1String("comboboxid");
}
bool isDateKind(const QString &kind) { return kind == QLatin1String("date") || kind == QLatin1String("mkdate"); }

// What an emptied date input holds: nothing but separators and blanks ("  .  .    ").
bool blankDate(const QString &text) {
    // An empty text also counts as blank, so it is written as NULL.
    for (const QChar c : text) {
        if (!c.isSpace() && c != QLatin1Char('.') && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

// "H:MM" of a stored time, or of a typed one.
QString shortTime(const QString &time) {
    // An unparsable time comes back trimmed but otherwise as given, so checkField can still reject
    // it.
    const QTime t = ParseTimeText(time.trimmed());
    return t.isValid() ? t.toString(QStringLiteral("H:mm")) : time.trimmed();
}

} // namespace

// Link fields take their texts from a query of their own in Load, keep their chosen ids in
// m_linkIds, and get their rows written by linkStatements.
bool EditField::isLink() const {
    return kind == QLatin1String(">spojlist") || kind == QLatin1String(">odkazlist") || kind == QLatin1String(">spojstrom");
}

// The text after the last dot, upper-cased: "o.Cislo" and "Cislo" both give "CISLO".
QString EditField::bareColumn() const {
    const qsizetype dot = column.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? column.toUpper() : column.mid(dot + 1).toUpper();
}

// A match on the whole column name, such as "O.CISLO", wins over a match on the bare name; among
// equal matches the first field in order wins.
int EditDefinition::fieldIndex(const QString &column) const {
    const QString wanted = column.trimmed().toUpper();
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].column.toUpper() == wanted)
            return i;
    }
    // Second pass: "cislo" finds a field "o.Cislo" only when no field is named exactly "CISLO".
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].bareColumn() == wanted)
            return i;
    }
    return -1;
}

// ---- default values text ----

QString EscapeDefaultValue(const QString &value) {
    // Backslash-escapes the three characters that DefaultValue treats specially, so "a|b" becomes
    // "a\|b".
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('|') || c == QLatin1Char('=') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Wraps the text in bars so that every entry sits between two: empty defaults plus column X with
// value 1 give "|X=1|", and "A=2" gives "|A=2|X=1|". A column added twice keeps its earlier value,
// because DefaultValue takes the first entry.
QString AddDefaultValue(const QString &defaults, const QString &column, const QString &value) {
    QString d = defaults;
    if (!d.startsWith(QLatin1Char('|')))
        d.prepend(QLatin1Char('|'));
    if (!d.endsWith(QLatin1Char('|')))
        d += QLatin1Char('|');
    return d + column + QLatin1Char('=') + EscapeDefaultValue(value) + QLatin1Char('|');
}

QString DefaultValue(const QString &defaults, const QString &column, bool *found) {
    // Read entry by entry so that an escaped "|" or "=" never starts or ends one.
    const QString wanted = column.trimmed().toUpper();
    QString name, value;
    bool inValue = false;
    QString result;
    bool have = false;
    auto finish = [&] {
        // !have keeps the first entry for a column. An entry with no "=" never matches, because
        // inValue stays false.
        if (inValue && name.trimmed().toUpper() == wanted && !have) {
            result = value;
            have = true;
        }
        name.clear();
        value.clear();
        inValue = false;
    };
    for (qsizetype i = 0; i < defaults.size(); ++i) {
        const QChar c = defaults.at(i);
        // A backslash takes the next character literally; a lone backslash at the very end falls
        // to the last branch and is kept as text.
        if (c == QLatin1Char('\\') && i + 1 < defaults.size()) {
            (inValue ? value : name) += defaults.at(++i);
        } else if (c == QLatin1Char('|')) {
            finish();
        } else if (c == QLatin1Char('=') && !inValue) {
            // Only the first "=" splits the name from the value, so "A=x=y" gives the value "x=y".
            inValue = true;
        } else {
            (inValue ? value : name) += c;
        }
    }
    // The last entry may lack a closing bar.
    finish();
    if (found)
        *found = have;
    return result;
}

// Normalises a typed number to plain dot-decimal text: blanks are removed and a comma becomes a
// dot, so " -1 234,50" goes through "-1234.50" and ends as "-1234.5".
QString ParseEditNumber(const QString &typed, bool *ok) {
    QString t;
    for (const QChar c : typed) {
        if (!c.isSpace())
            t += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    // At most one sign and one dot, and at least one digit, so "1.2.3", "1e5" and an empty text
    // all fail.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(t).hasMatch()) {
        *ok = false;
        return {};
    }
    *ok = true;
    bool negative = t.startsWith(QLatin1Char('-'));
    if (t.startsWith(QLatin1Char('+')) || negative)
        t.remove(0, 1);
    // ".5" becomes "0.5" and "5." becomes "5".
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // Leading zeros go ("007" is 7); a fraction keeps its digits as typed.
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')) && t.at(1) != QLatin1Char('.'))
        t.remove(0, 1);
    // Trailing fraction zeros go: "2.500" gives "2.5" and "3.00" gives "3".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // Keeps zero from coming back negative: "-0.000" becomes "0.000", then "0", so the sign is
    // dropped.
    if (t == QLatin1String("0"))
        negative = false;
    return negative ? QLatin1Char('-') + t : t;
}

// Rounds a day count to whole units: "R" counts 365-day years and anything else counts 30-day
// months. From one date to a date 91 days later gives 91/30 ≈ 3.03, which rounds to 3 months. An
// invalid date gives 0.
int IntervalCount(const QDate &from, const QDate &to, const QString &unit) {
    if (!from.isValid() || !to.isValid())
        return 0;
    const double days = double(from.daysTo(to));
    return int(std::lround(unit.trimmed().toUpper() == QLatin1String("R") ? days / 365.0 : days / 30.0));
}

// Unlike IntervalCount, this adds calendar years or months rather than fixed day counts.
QDate IntervalEnd(const QDate &from, int count, const QString &unit) {
    if (!from.isValid())
        return {};
    return unit.trimmed().toUpper() == QLatin1String("R") ? from.addYears(count) : from.addMonths(count);
}

// Reads the table's columns from the database catalogue, keyed by upper-cased bare name. A read
// error is caught and the map is returned as it stands.
QHash<QString, EditColumnInfo> ReadColumnInfo(TSQLDATA &db, const QString &table) {
    QHash<QString, EditColumnInfo> info;
    const QString sql = QStringLiteral(
                            "select trim(rf.rdb$field_name),f.rdb$field_type,coalesce(f.rdb$character_length,f.rdb$field_length),"
                            "coalesce(f.rdb$field_scale,0),coalesce(f.rdb$field_precision,0) from rdb$relation_fields rf join rdb$fields f "
                            "on f.rdb$field_name=rf.rdb$field_source where rf.rdb$relation_name=")
                        + QuoteSingle(table.trimmed().toUpper());
    try {
        db.Query(sql, {}, [&](const QList<FieldText> &row) {
            EditColumnInfo c;
            const int type = row.value(1).text.toInt();
            const int length = row.value(2).text.toInt();
            // The catalogue's scale is negated, so a stored -2 becomes 2 decimals.
            const int scale = -row.value(3).text.toInt();
            const int precision = row.value(4).text.toInt();
            c.text = type == 14 || type == 37;
            c.blob = type == 261;
            c.timestamp = type == 35 || type == 12 || type == 13;
            c.integer = (type == 7 || type == 8 || type == 16) && scale == 0;
            c.scale = scale;
            // Size is the character length for text, 15 for scaled numbers, otherwise the declared
            // precision, otherwise a fixed width chosen by integer type.
            if (c.text)
                c.size = length;
            else if (scale > 0)
                c.size = 15;
            else if (precision > 0)
                c.size = precision;
            else
                c.size = type == 7 ? 5 : type == 8 ? 10 : type == 16 ? 18 : 15;
            info.insert(row.value(0).text.trimmed().toUpper(), c);
        });
    } catch (const SqlReadError &) {
    }
    return info;
}

// ---- the editor core ----

EditRecordCore::EditRecordCore(TSQLDATA &db) : m_db(db) {}

// Resets every per-record state for the new definition. m_values gets one empty slot per field, so
// its indexes follow m_def.fields.
void EditRecordCore::SetDefinition(const EditDefinition &definition) {
    m_def = definition;
    m_columns = m_def.table.isEmpty() ? QHash<QString, EditColumnInfo>() : ReadColumnInfo(m_db, m_def.table);
    m_values = QStringList();
    for (int i = 0; i < m_def.fields.size(); ++i)
        m_values << QString();
    m_linkIds.clear();
    m_formulaColumns.clear();
    // Collects every column that a formula reads (the P[...] references right of "=", or in the
    // whole text if there is no "="), so setText knows which edits need Recompute.
    static const QRegularExpression ref(QStringLiteral("P\\[([^\\]]*)\\]"));
    for (const QString &f : m_def.formulas) {
        const qsizetype eq = f.indexOf(QLatin1Char('='));
        auto it = ref.globalMatch(eq < 0 ? f : f.mid(eq + 1));
        while (it.hasNext())
            m_formulaColumns << it.next().captured(1).trimmed().toUpper();
    }
    m_id = 0;
    m_note.clear();
    m_viewOnly = false;
    m_createdLine.clear();
    m_changedLine.clear();
    for (int &r : m_rights)
        r = 0;
    clearModified();
}

// Looks up the part after the last dot, since the catalogue has bare names; an unknown column
// gives a default-constructed EditColumnInfo.
const EditColumnInfo EditRecordCore::columnInfo(const QString &column) const {
    const qsizetype dot = column.lastIndexOf(QLatin1Char('.'));
    return m_columns.value((dot < 0 ? column : column.mid(dot + 1)).toUpper());
}

// Precedence: the fixed read-only kinds first, then links, then a default from m_def.defaults,
// then the kind's zero. edit_id_ro shows everything after the first ";" of its parameter, so
// "12;Name" shows "Name".
QString EditRecordCore::newValue(int i) const {
    const EditField &f = m_def.fields.at(i);
    bool found = false;
    const QString d = DefaultValue(m_def.defaults, f.column, &found);
    if (f.kind == QLatin1String(">edit_ro"))
        return f.parameter;
    if (f.kind == QLatin1String("edit_id_ro"))
        return f.parameter.section(QLatin1Char(';'), 1);
    if (f.isLink())
        return {};
    if (found) {
        // A checkbox default other than "1" becomes "0", and a date default keeps only its date
        // part.
        if (f.kind == QLatin1String("checkbox"))
            return d.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        if (isDateKind(f.kind))
            return DatePart(d.trimmed());
        return d;
    }
    if (f.kind == QLatin1String("integer") || f.kind == QLatin1String("integer_bar_code") || f.kind == QLatin1String("decimal"))
        return QStringLiteral("0");
    if (f.kind == QLatin1String("checkbox"))
        return QStringLiteral("0");
    if (f.kind == QLatin1String("comboboxdb0"))
        return QStringLiteral("0");
    return {};
}

QString EditRecordCore::shownValue(int i, const QString &stored, bool isNull) const {
    const EditField &f = m_def.fields.at(i);
    // Decimals are padded to the column's scale: a stored "12.5" with scale 2 shows "12.50". With
    // no known scale, the trimmed text shows as stored.
    if (f.kind == QLatin1String("decimal")) {
        if (isNull || stored.trimmed().isEmpty())
            return {};
        bool ok = false;
        const double v = stored.trimmed().toDouble(&ok);
        const int scale = columnInfo(f.column).scale;
        return ok && scale > 0 ? QString::number(v, 'f', scale) : stored.trimmed();
    }
    if (isDateKind(f.kind))
        return DatePart(stored);
    if (f.kind == QLatin1String("mktime"))
        return isNull ? QString() : shortTime(TimePart(stored));
    if (f.kind == QLatin1String("checkbox"))
        return stored.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    // A NULL or empty comboboxdb0 shows 0, which is also what sqlValue writes for it when no id
    // parses.
    if (f.kind == QLatin1String("comboboxdb0") && (isNull || stored.trimmed().isEmpty()))
        return QStringLiteral("0");
    if (isIdKind(f.kind) || isNumberKind(f.kind))
        return stored.trimmed();
    return stored;
}

void EditRecordCore::applyDefaults() {
    for (int i = 0; i < m_def.fields.size(); ++i)
        m_values[i] = newValue(i);
    // Chosen link ids go too, so a record filled from defaults has no link rows to write.
    m_linkIds.clear();
}

void EditRecordCore::ResetToNew() {
    m_id = 0;
    m_snapshot.reset();
    applyDefaults();
    m_note.clear();
    m_createdLine.clear();
    m_changedLine.clear();
    // With rights shown, a new record starts with all four groups set to the session's default
    // group.
    for (int &r : m_rights)
        r = m_def.showRights ? Session::defaultGroupId() : 0;
    m_viewOnly = false;
    clearModified();
}

QString EditRecordCore::qualified(const QString &column) const {
    // The user table joined for the created/changed line has columns of the same names.
    if (!m_def.showAudit || column.contains(QLatin1Char('.')))
        return column;
    return m_def.table + QLatin1Char('.') + column;
}

QString EditRecordCore::selectItem(const EditField &f) const { return qualified(f.column); }

QString EditRecordCore::selectStatement(int recordId) const {
    // Items are listed in the order Load reads them back: column fields, the four rights, the two
    // audit times, then the two user descriptions.
    QStringList items;
    for (const EditField &f : m_def.fields) {
        if (f.isColumn())
            items << selectItem(f);
    }
    if (m_def.showRights) {
        for (const char *r : kRightsColumns)
            items << qualified(QLatin1String(r));
    }
    if (m_def.showAudit)
        items << qualified(QStringLiteral("VYTVORIL_KDY")) << qualified(QStringLiteral("EDITOVAL_KDY"))
              << QStringLiteral("v.popis as POPIS_VYTVORIL") << QStringLiteral("e.popis as POPIS_EDITOVAL");
    // With no items the key alone is selected, so the statement stays valid.
    QString sql = QStringLiteral("Select ") + (items.isEmpty() ? m_def.key : items.join(QLatin1Char(','))) + QStringLiteral(" from ")
                  + m_def.table;
    // Left joins: a record whose users are gone still opens.
    if (m_def.showAudit)
        sql += QStringLiteral(" left join uzivatel v on (") + m_def.table + QStringLiteral(".VYTVORIL_KDO=v.uzivatel_id) left join uzivatel e on (")
               + m_def.table + QStringLiteral(".EDITOVAL_KDO=e.uzivatel_id)");
    return sql + QStringLiteral(" where (") + m_def.table + QLatin1Char('.') + m_def.key + QLatin1Char('=') + QString::number(recordId)
           + QStringLiteral(");");
}

bool EditRecordCore::Load(int recordId, QString *error) {
    m_snapshot.reset();
    // A non-positive id or a missing table gives a new record and reports success.
    if (recordId <= 0 || m_def.table.isEmpty()) {
        ResetToNew();
        return true;
    }
    // Begun before the read, so nothing committed after what the window shows goes unnoticed.
    m_snapshot = m_db.BeginEditSnapshot();
    QList<FieldText> values;
    bool found = false;
    try {
        // Only the first row is kept, should the key match more than one.
        m_db.Query(selectStatement(recordId), {}, [&](const QList<FieldText> &row) {
            if (!found)
                values = row;
            found = true;
        });
    } catch (const SqlReadError &e) {
        if (error)
            *error = e.sql() + QLatin1Char('\n') + e.message();
        return false;
    }
    // A record that is not found also drops the snapshot begun above.
    if (!found) {
        m_snapshot.reset();
        if (error)
            *error = LangText(1050);
        return false;
    }
    // Defaults are applied first, so fields that are not columns keep their new-record values;
    // column and link fields are overwritten below.
    applyDefaults();
    m_id = recordId;
    // p walks the row in the order selectStatement built it, so any change there must be mirrored
    // here.
    int p = 0;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (!m_def.fields[i].isColumn())
            continue;
        const FieldText v = values.value(p++);
        m_values[i] = shownValue(i, v.text, v.isNull);
    }
    for (int &r : m_rights)
        r = 0;
    if (m_def.showRights) {
        for (int &r : m_rights)
            r = values.value(p++).text.trimmed().toInt();
    }
    m_createdLine.clear();
    m_changedLine.clear();
    if (m_def.showAudit) {
        const QString created = values.value(p++).text, changed = values.value(p++).text;
        const QString createdBy = values.value(p++).text, changedBy = values.value(p++).text;
        m_createdLine = QStringLiteral("Vytvořil : ") + created + QStringLiteral(" - ") + createdBy;
        m_changedLine = QStringLiteral("Změnil : ") + changed + QStringLiteral(" - ") + changedBy;
    }
    // Link fields: their load query with the record key.
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const EditField &f = m_def.fields[i];
        if (!f.isLink())
            continue;
        // The load query is the parameter from its fourth "|"-separated piece onward; in tree
        // queries "#" stands for "|", and "%d" becomes the record id.
        QString sql = f.parameter.section(QLatin1Char('|'), 3);
        const bool tree = f.kind == QLatin1String(">spojstrom");
        if (tree)
            sql.replace(QLatin1Char('#'), QLatin1Char('|'));
        sql.replace(QLatin1String("%d"), QString::number(recordId));
        QString ids, texts;
        try {
            m_db.Query(sql, {}, [&](const QList<FieldText> &row) {
                if (tree) {
                    // Ids are built as ";a,b;c,d;" for trees and ";a;b;" otherwise, and texts as a
                    // comma list with a trailing comma; linkStatements splits the ids back apart.
                    ids += QLatin1Char(';') + row.value(0).text.trimmed() + QLatin1Char(',') + row.value(1).text.trimmed();
                    texts += row.value(2).text + QLatin1Char(',');
                } else {
                    ids += QLatin1Char(';') + row.value(0).text.trimmed();
                    texts += row.value(1).text + QLatin1Char(',');
                }
            });
        } catch (const SqlReadError &) {
        }
        // The closing ";" is added only when some row came back, so a field with no links keeps an
        // empty id text.
        if (!ids.isEmpty())
            ids += QLatin1Char(';');
        m_linkIds[i] = ids;
        m_values[i] = texts;
    }
    m_note.clear();
    // The note is read separately as a blob; a read error leaves it empty.
    if (m_def.showNote) {
        try {
            m_note = m_db.LoadBlob(QStringLiteral("Select poznamka from ") + m_def.table + QStringLiteral(" where (") + m_def.table + QLatin1Char('.')
                                       + m_def.key + QLatin1Char('=') + QString::number(recordId) + QStringLiteral(");"),
                                   QStringLiteral("POZNAMKA"));
        } catch (const SqlReadError &) {
        }
    }
    // A loaded record counts as unmodified even though defaults and display formats were applied.
    clearModified();
    return true;
}

// Unchanged text is ignored, so re-showing the same value does not mark the record modified. An
// edit to a column that some formula reads sets m_recompute, matched by full or bare name.
void EditRecordCore::setText(int i, const QString &value) {
    if (i < 0 || i >= m_values.size() || m_values[i] == value)
        return;
    m_values[i] = value;
    m_modified = true;
    const EditField &f = m_def.fields[i];
    if (m_formulaColumns.contains(f.column.toUpper()) || m_formulaColumns.contains(f.bareColumn()))
        m_recompute = true;
}

// Always marks the record modified, even when the ids are unchanged.
void EditRecordCore::setLinkIds(int i, const QString &ids, const QString &texts) {
    m_linkIds[i] = ids;
    m_values[i] = texts;
    m_modified = true;
}

// which indexes kRightsColumns, 0 to 3; an unchanged group is ignored.
void EditRecordCore::setRightsGroup(int which, int group) {
    if (which < 0 || which > 3 || m_rights[which] == group)
        return;
    m_rights[which] = group;
    m_modified = true;
}

void EditRecordCore::setNote(const QByteArray &rtf) {
    if (rtf == m_note)
        return;
    m_note = rtf;
    m_modified = true;
}

bool EditRecordCore::readOnly() const {
    if (m_viewOnly)
        return true;
    // Rights apply only to an existing record. Indexes 1 to 3 are the F_EDITOVAT, F_SMAZAT and
    // F_ADMINISTROVAT groups.
    if (!m_def.showRights || isNew())
        return false;
    return RightsForRecord(m_rights[1], m_rights[2], m_rights[3]).readOnly;
}

bool EditRecordCore::canDelete() const {
    if (!m_def.deleteAllowed || isNew() || m_viewOnly)
        return false;
    return !m_def.showRights || RightsForRecord(m_rights[1], m_rights[2], m_rights[3]).canDelete;
}

bool EditRecordCore::fieldReadOnly(int i) const {
    if (readOnly())
        return true;
    const EditField &f = m_def.fields.at(i);
    // Of these three kinds, password is editable and the other two are read-only; either way the
    // readOnly setting below is skipped for them.
    if (f.kind == QLatin1String(">edit_ro") || f.kind == QLatin1String("edit_id_ro") || f.kind == QLatin1String("password"))
        return f.kind != QLatin1String("password");
    switch (f.readOnly) {
    case EditReadOnly::No: return false;
    case EditReadOnly::Always: return true;
    case EditReadOnly::ExistingRecord: return !isNew();
    // A VAT rate field needs both a VAT payer and permission to change rates.
    case EditReadOnly::VatRate: return !m_def.vatPayer || !m_def.mayChangeRates;
    case EditReadOnly::VatBase: return !m_def.vatPayer;
    }
    return false;
}

QString EditRecordCore::checkField(int i) const {
    const EditField &f = m_def.fields.at(i);
    const QString v = m_values.value(i);
    // Returns an empty text when the field is acceptable, otherwise a short reason. An empty
    // number passes here and is written as NULL.
    if (isNumberKind(f.kind)) {
        if (v.trimmed().isEmpty())
            return {};
        bool ok = false;
        const QString n = ParseEditNumber(v, &ok);
        if (!ok)
            return QStringLiteral("není číslo");
        if (f.kind != QLatin1String("decimal") && n.contains(QLatin1Char('.')))
            return QStringLiteral("není celé číslo");
        // Whole-number kinds stop at 2147483647 in either direction; decimals must stay below
        // 10^15.
        if (f.kind != QLatin1String("decimal") && std::abs(n.toDouble()) > 2147483647.0)
            return QStringLiteral("číslo je příliš velké");
        const EditColumnInfo c = columnInfo(f.column);
        if (f.kind == QLatin1String("decimal") && std::abs(n.toDouble()) >= 1e15)
            return QStringLiteral("číslo je příliš velké");
        Q_UNUSED(c);
        return {};
    }
    if (isDateKind(f.kind)) {
        // A date passes when it is blank or when DateTextToSQL makes anything of it other than
        // "NULL".
        if (blankDate(v) || DateTextToSQL(v.trimmed()) != QLatin1String("NULL"))
            return {};
        return QStringLiteral("není platné datum");
    }
    if (f.kind == QLatin1String("mktime")) {
        if (v.trimmed().isEmpty() || ParseTimeText(v.trimmed()).isValid())
            return {};
        return QStringLiteral("není platný čas");
    }
    // Id kinds accept an empty text or an integer.
    if (isIdKind(f.kind)) {
        bool ok = true;
        if (!v.trimmed().isEmpty())
            v.trimmed().toInt(&ok);
        return ok ? QString() : QStringLiteral("není platná volba");
    }
    if (!f.isColumn() || f.kind == QLatin1String("checkbox") || f.kind == QLatin1String("edit_id_ro"))
        return {};
    // Only text columns have a length limit, the character length from the catalogue.
    const EditColumnInfo c = columnInfo(f.column);
    if (c.text && c.size > 0 && v.size() > c.size)
        return QStringLiteral("text je delší než %1 znaků").arg(c.size);
    return {};
}

int EditRecordCore::firstInvalidField(QString *why) const {
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const QString w = checkField(i);
        if (!w.isEmpty()) {
            if (why)
                *why = w;
            return i;
        }
    }
    return -1;
}

// Returns field i as a SQL literal. Only mktime sets *error, when its parameter names no field.
QString EditRecordCore::sqlValue(int i, QString *error) const {
    const EditField &f = m_def.fields.at(i);
    const QString v = m_values.value(i);
    if (isNumberKind(f.kind)) {
        bool ok = false;
        const QString n = ParseEditNumber(v, &ok);
        // Written as the parsed value; an empty number is NULL.
        return ok ? n : QStringLiteral("NULL");
    }
    if (isDateKind(f.kind))
        return blankDate(v) ? QStringLiteral("NULL") : DateTextToSQL(v.trimmed());
    if (f.kind == QLatin1String("mktime")) {
        // A time is stored with the date part of the field that its parameter names; an empty time
        // gives NULL.
        const int dateField = m_def.fieldIndex(f.parameter);
        if (dateField < 0) {
            if (error)
                *error = QStringLiteral("Error \"") + f.parameter + QStringLiteral("\" Field Not Found");
            return QStringLiteral("NULL");
        }
        const QString time = v.trimmed();
        if (time.isEmpty())
            return QStringLiteral("NULL");
        return DateTimeToSQL(DatePart(m_values.value(dateField)).trimmed(), time);
    }
    // A checkbox is written as the quoted text "1" or "0".
    if (f.kind == QLatin1String("checkbox"))
        return v.trimmed() == QLatin1String("1") ? QStringLiteral("\"1\"") : QStringLiteral("\"0\"");
    if (isIdKind(f.kind)) {
        bool ok = false;
        const int id = v.trimmed().toInt(&ok);
        if (!ok)
            return f.kind == QLatin1String("comboboxdb0") ? QStringLiteral("0") : QStringLiteral("NULL");
        return QString::number(id);
    }
    // edit_id_ro writes the id before the first ";" of its parameter, not the shown text, so
    // "12;Name" writes 12.
    if (f.kind == QLatin1String("edit_id_ro")) {
        bool ok = false;
        const int id = f.parameter.section(QLatin1Char(';'), 0, 0).trimmed().toInt(&ok);
        return ok ? QString::number(id) : QStringLiteral("NULL");
    }
    // All other kinds are written as quoted text via QuoteStr.
    return QuoteStr(v);
}

// Every column field is rewritten, changed or not, together with the audit and rights columns; the
// where clause uses m_id.
QString EditRecordCore::updateStatement() const {
    QStringList sets;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (m_def.fields[i].isColumn())
            sets << m_def.fields[i].column + QLatin1Char('=') + sqlValue(i);
    }
    if (m_def.showAudit)
        sets << QStringLiteral("EDITOVAL_KDO=") + QString::number(Session::currentUserId()) << QStringLiteral("EDITOVAL_KDY=CURRENT_TIMESTAMP");
    if (m_def.showRights) {
        for (int r = 0; r < 4; ++r)
            sets << QLatin1String(kRightsColumns[r]) + QLatin1Char('=') + QString::number(m_rights[r]);
    }
    return QStringLiteral("update ") + m_def.table + QStringLiteral(" set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where ") + m_def.key
           + QLatin1Char('=') + QString::number(m_id) + QLatin1Char(';');
}

QString EditRecordCore::insertStatement(int key) const {
    QStringList columns, values;
    // With a generated key, the key goes first with the value passed in; otherwise the table's own
    // default or trigger supplies it.
    if (m_def.keyGenerated) {
        columns << m_def.key;
        values << QString::number(key);
    }
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (!m_def.fields[i].isColumn())
            continue;
        columns << m_def.fields[i].column;
        values << sqlValue(i);
    }
    QString cols = columns.join(QLatin1Char(','));
    QString vals = values.join(QLatin1Char(','));
    // Fixed extra columns and values from the definition are appended, and a leading comma in them
    // is respected, so ",A" and "A" give the same text.
    if (!m_def.insertColumns.trimmed().isEmpty()) {
        const QString c = m_def.insertColumns.trimmed(), v = m_def.insertValues.trimmed();
        cols += (c.startsWith(QLatin1Char(',')) || cols.isEmpty() ? QString() : QStringLiteral(",")) + c;
        vals += (v.startsWith(QLatin1Char(',')) || vals.isEmpty() ? QString() : QStringLiteral(",")) + v;
    }
    // Adds a comma only when something already precedes, so an insert with no fields still builds
    // a valid list.
    auto add = [&](const QString &c, const QString &v) {
        cols += (cols.isEmpty() ? QString() : QStringLiteral(",")) + c;
        vals += (vals.isEmpty() ? QString() : QStringLiteral(",")) + v;
    };
    if (m_def.showAudit) {
        const QString user = QString::number(Session::currentUserId());
        add(QStringLiteral("VYTVORIL_KDO,VYTVORIL_KDY,EDITOVAL_KDO,EDITOVAL_KDY"),
            user + QStringLiteral(",CURRENT_TIMESTAMP,") + user + QStringLiteral(",CURRENT_TIMESTAMP"));
    }
    if (m_def.showRights)
        add(QStringLiteral("F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT"), QStringLiteral("%1,%2,%3,%4").arg(m_rights[0]).arg(m_rights[1]).arg(m_rights[2]).arg(m_rights[3]));
    // The key comes back from the insert itself: a trigger may have set it.
    return QStringLiteral("insert into ") + m_def.table + QLatin1Char('(') + cols + QStringLiteral(") values(") + vals + QStringLiteral(") returning ")
           + m_def.key + QLatin1Char(';');
}

// Builds the statements for every link field, reading the target table and column from the
// parameter's third "|"-separated piece, split on ";".
QStringList EditRecordCore::linkStatements(int recordId, bool forDelete) const {
    QStringList out;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const EditField &f = m_def.fields[i];
        if (!f.isLink())
            continue;
        const QString target = f.parameter.section(QLatin1Char('|'), 2, 2);
        const QString table = target.section(QLatin1Char(';'), 0, 0).trimmed();
        const QString column = target.section(QLatin1Char(';'), 1, 1).trimmed();
        if (table.isEmpty())
            continue;
        const QString id = QString::number(recordId);
        const bool odkaz = f.kind == QLatin1String(">odkazlist");
        // For a delete, each link table except >odkazlist loses the record's rows; >odkazlist rows
        // are left as they are.
        if (forDelete) {
            if (!odkaz)
                out << QStringLiteral("delete from ") + table + QStringLiteral(" where ") + m_def.key + QLatin1Char('=') + id;
            continue;
        }
        // When an existing record is saved, its old link rows go before the chosen ones are
        // inserted; a new record has none to remove.
        if (!odkaz && m_id != 0)
            out << QStringLiteral("delete from ") + table + QStringLiteral(" where ") + m_def.key + QLatin1Char('=') + id + QLatin1Char(';');
        // Each chosen entry is one id, or "a,b" for trees, and a single non-integer part drops the
        // whole entry.
        for (const QString &chosen : m_linkIds.value(i).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Ids only: anything else in the chosen list is dropped rather than written.
            QStringList parts;
            bool ok = true;
            for (const QString &p : chosen.split(QLatin1Char(','))) {
                bool one = false;
                parts << QString::number(p.trimmed().toInt(&one));
                ok = ok && one;
            }
            if (!ok)
                continue;
            // >odkazlist points existing rows of the target table at this record instead of
            // inserting new ones.
            if (odkaz)
                out << QStringLiteral("update ") + table + QStringLiteral(" set ") + m_def.key + QLatin1Char('=') + id + QStringLiteral(" where ") + column
                           + QLatin1Char('=') + parts.join(QLatin1Char(',')) + QLatin1Char(';');
            else
                out << QStringLiteral("insert into ") + table + QStringLiteral(" (") + m_def.key + QLatin1Char(',') + column + QStringLiteral(") values(")
                           + id + QLatin1Char(',') + parts.join(QLatin1Char(',')) + QStringLiteral(");");
        }
    }
    return out;
}

QString EditRecordCore::deleteStatement() const {
    return QStringLiteral("delete from ") + m_def.table + QStringLiteral(" where ") + m_def.key + QLatin1Char('=') + QString::number(m_id);
}

QString EditRecordCore::Recompute() {
    QString problem;
    // Each formula reads "P[target]=expression" and runs in list order, so a formula may read a
    // target set by an earlier one. A formula whose target field is unknown adds message 1133 with
    // the formula text to the result and is skipped.
    for (const QString &formula : m_def.formulas) {
        if (formula.trimmed().isEmpty())
            continue;
        const qsizetype eq = formula.indexOf(QLatin1Char('='));
        const QString left = eq < 0 ? QString() : formula.left(eq).trimmed();
        int target = -1;
        if (left.startsWith(QLatin1String("P["), Qt::CaseInsensitive) && left.endsWith(QLatin1Char(']')))
            target = m_def.fieldIndex(left.mid(2, left.size() - 3));
        if (target < 0) {
            problem += QString(LangText(1133)).replace(QLatin1String("%s%s"), QStringLiteral("\r\n") + formula);
            continue;
        }
        QString expression = formula.mid(eq + 1);
        static const QRegularExpression ref(QStringLiteral("P\\[([^\\]]*)\\]"));
        QString line;
        qsizetype last = 0;
        auto it = ref.globalMatch(expression);
        while (it.hasNext()) {
            const auto m = it.next();
            line += expression.mid(last, m.capturedStart() - last);
            // A reference becomes the field's text with blanks removed and a comma as the decimal
            // point, in parentheses, so " 1 234,5" becomes "(1234.5)". An unknown field counts as
            // empty.
            const int f = m_def.fieldIndex(m.captured(1));
            QString value = f < 0 ? QString() : m_values.value(f).trimmed();
            value.remove(QLatin1Char(' '));
            value.replace(QLatin1Char(','), QLatin1Char('.'));
            // An empty field counts as 0, as a new record's numbers start.
            line += value.isEmpty() ? QStringLiteral("0") : QLatin1Char('(') + value + QLatin1Char(')');
            last = m.capturedEnd();
        }
        line += expression.mid(last);
        const double result = EvaluateExpression(line);
        // An evaluation error or a non-finite result writes 0.
        const double value = ExpressionErrorCode() == 0 && std::isfinite(result) ? result : 0.0;
        const EditColumnInfo c = columnInfo(m_def.fields[target].column);
        // The result is rounded to the target column's scale, with 0 for none, so 1/3 with scale 2
        // gives "0.33".
        QString text = QString::number(value, 'f', qMax(0, c.scale));
        // A rounded negative zero loses its sign: -0.001 with scale 2 gives "-0.00", shown as
        // "0.00".
        if (text == QLatin1String("-0") || (text.startsWith(QLatin1String("-0.")) && text.mid(1).toDouble() == 0))
            text.remove(0, 1);
        if (m_values[target] != text) {
            m_values[target] = text;
            m_modified = true;
        }
    }
    // Cleared even when some formulas were skipped.
    m_recompute = false;
    return problem;
}

// Gives 0 when no interval is set, when either column is not a field, or when either date does not
// parse.
int EditRecordCore::intervalCount() const {
    if (!m_def.interval.isSet())
        return 0;
    const int from = m_def.fieldIndex(m_def.interval.fromColumn), to = m_def.fieldIndex(m_def.interval.toColumn);
    if (from < 0 || to < 0)
        return 0;
    return IntervalCount(ParseDateText(DatePart(m_values[from]).trimmed()), ParseDateText(DatePart(m_values[to]).trimmed()),
                         m_def.interval.unit);
}

void EditRecordCore::setIntervalCount(int count) {
    const int from = m_def.fieldIndex(m_def.interval.fromColumn), to = m_def.fieldIndex(m_def.interval.toColumn);
    if (from < 0 || to < 0)
        return;
    // The end becomes the start plus count units; an invalid start leaves it unchanged. setText
    // marks the record modified and may flag recomputation.
    const QDate end = IntervalEnd(ParseDateText(DatePart(m_values[from]).trimmed()), count, m_def.interval.unit);
    if (end.isValid())
        setText(to, end.toString(QStringLiteral("d.M.yyyy")));
}

// A query that needs the record id shows the label's own text for a new record; otherwise "%d"
// becomes m_id. A query error or an empty result also falls back to that text.
QString EditRecordCore::computedLabelText(int i) const {
    const EditLabel &l = m_def.computedLabels.at(i);
    if (isNew() && l.sql.contains(QLatin1String("%d")))
        return l.text;
    QString sql = l.sql;
    sql.replace(QLatin1String("%d"), QString::number(m_id));
    QString value;
    try {
        value = m_db.SelectStr(sql).trimmed();
    } catch (const SqlReadError &) {
        return l.text;
    }
    return value.isEmpty() ? l.text : value;
}

bool EditRecordCore::Save(QString *error, int *invalidField) {
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (invalidField)
        *invalidField = -1;
    if (m_def.table.isEmpty())
        return fail(LangText(1024));
    if (!isNew() && readOnly())
        return fail(LangText(1023));
    QString why;
    const int bad = firstInvalidField(&why);
    if (bad >= 0) {
        if (invalidField)
            *invalidField = bad;
        const EditField &f = m_def.fields[bad];
        return fail(LangText(1024) + QLatin1Char('\n') + f.column + QStringLiteral(": ") + why);
    }
    // Formulas run before saving only when the definition asks for it and an input they read has
    // changed.
    if (m_def.recomputeBeforeSave && m_recompute) {
        const QString problem = Recompute();
        if (!problem.isEmpty())
            return fail(problem);
    }
    // Called only for its error, so a time field whose date field is missing stops the save before
    // anything is written.
    for (int i = 0; i < m_def.fields.size(); ++i) {
        QString e;
        sqlValue(i, &e);
        if (!e.isEmpty())
            return fail(e);
    }
    int key = m_id;
    QString statementShown;
    // The duplicate-number check applies only to new records, and only when the number column is
    // one of the fields.
    const bool checkNumber = isNew() && !m_def.uniqueNumberColumn.isEmpty() && fieldIndex(m_def.uniqueNumberColumn) >= 0;
    const int numberField = checkNumber ? fieldIndex(m_def.uniqueNumberColumn) : -1;
    bool numberTaken = false;
    // Returns an empty text on success, otherwise the failing statement with its error; both
    // transaction paths below call it.
    auto write = [&](TDataModuleIb::Transaction &tx) -> QString {
        if (checkNumber) {
            // The optional scope is put in parentheses so that its own "or" terms cannot escape
            // the "and".
            const QString count = QStringLiteral("select count(*) from ") + m_def.table + QStringLiteral(" where ")
                                  + (m_def.uniqueNumberScope.isEmpty() ? QString() : QLatin1Char('(') + m_def.uniqueNumberScope + QStringLiteral(") and "))
                                  + m_def.uniqueNumberColumn + QLatin1Char('=') + sqlValue(numberField);
            QString e;
            const int found = tx.selectInt(count, &e);
            if (!e.isEmpty())
                return count + QLatin1Char('\n') + e;
            if (found > 0) {
                numberTaken = true;
                return QStringLiteral("Číslo ") + text(numberField).trimmed() + QStringLiteral(" již existuje !");
            }
        }
        // The insert returns the key, and a key of 0 or less counts as a failure.
        if (isNew()) {
            const int generated = m_def.keyGenerated ? m_db.GenId(QStringLiteral("GEN_") + m_def.key) : 0;
            statementShown = insertStatement(generated);
            QString e;
            key = tx.selectInt(statementShown, &e);
            if (!e.isEmpty())
                return statementShown + QLatin1Char('\n') + e;
            if (key <= 0)
                return statementShown + QStringLiteral("\nNo key");
        } else {
            statementShown = updateStatement();
            int rows = 0;
            const QString e = tx.exec(statementShown, &rows);
            if (!e.isEmpty())
                return statementShown + QLatin1Char('\n') + e;
            // An update that touches no row means the record is gone.
            if (rows == 0)
                return LangText(1050);
        }
        // Link rows are written in the same transaction, using the key just gained.
        for (const QString &s : linkStatements(key, false)) {
            const QString e = tx.exec(s);
            if (!e.isEmpty())
                return s + QLatin1Char('\n') + e;
        }
        return {};
    };
    QString result;
    if (checkNumber) {
        // Two stations offered the same number check and write one after the other.
        const QString reserveError = m_db.RunReserved(m_def.table, [&](TDataModuleIb::Transaction &tx) {
            result = write(tx);
            return result.isEmpty();
        });
        // RunReserved's own error is used only when write itself reported none.
        if (result.isEmpty())
            result = reserveError;
    } else {
        // Only this path hands m_snapshot to WriteThrough; the reserved path does not.
        TDataModuleIb::WriteThrough through(m_db, m_snapshot.get());
        result = m_db.RunWrite(write);
    }
    // On a conflict the write's own result is replaced by message 1050 when the row is gone, or
    // 1151 otherwise.
    if (m_snapshot && m_snapshot->Used()) {
        if (m_snapshot->Conflict()) {
            // A fresh base: a second save after the message is the user's informed choice.
            m_snapshot = m_db.BeginEditSnapshot();
            // Deleted meanwhile is a change too, but the user is told what it was.
            const bool gone = m_db.SelectInt(QStringLiteral("select count(*) from ") + m_def.table + QStringLiteral(" where ") + m_def.key
                                              + QLatin1Char('=') + QString::number(m_id))
                              == 0;
            return fail(LangText(gone ? 1050 : 1151));
        }
        // Any other failed write also starts a fresh snapshot.
        if (!result.isEmpty())
            m_snapshot = m_db.BeginEditSnapshot();
    }
    // When the number was taken, the next number from nextNumber is offered in the message and put
    // into the field, so a second Save tries it.
    if (numberTaken && m_def.nextNumber) {
        const QString next = m_def.nextNumber();
        if (!next.isEmpty() && next != text(numberField).trimmed()) {
            result += QStringLiteral(" Nabízí se další volné číslo ") + next + QLatin1Char('.');
            m_values[numberField] = next;
        }
    }
    if (!result.isEmpty())
        return fail(result);
    // m_id is set only after success, so isNew stays true after a failed insert.
    m_id = key;
    if (m_def.showNote) {
        // The note is saved after the record's transaction has finished, so a failure here returns
        // an error although the record is already written.
        const QString e = m_db.SaveBlob(QStringLiteral("UPDATE_") + m_def.table + QStringLiteral("_POZNAMKA"), m_id, m_note);
        if (!e.isEmpty()) {
            m_snapshot = m_db.BeginEditSnapshot();
            return fail(e);
        }
    }
    m_db.NotifyChange();
    clearModified();
    // Begun after our own writes, so the next save of this window does not clash with them.
    m_snapshot = m_db.BeginEditSnapshot();
    return true;
}

bool EditRecordCore::Delete(QString *error) {
    if (isNew() || m_def.table.isEmpty())
        return false;
    // New records and a missing table return false above with no error text; refused rights give
    // message 1025.
    if (!canDelete()) {
        if (error)
            *error = LangText(1025);
        return false;
    }
    // Link rows go before the record itself, all in one batch.
    QStringList batch = linkStatements(m_id, true);
    batch << deleteStatement();
    const QString e = m_db.ExecSQLList(batch);
    if (!e.isEmpty()) {
        // A foreign-key error becomes a readable message; other errors are passed through as they
        // are.
        if (error)
            *error = e.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive)
                         ? QStringLiteral("Záznam nelze smazat, protože je na něm závislý jiný záznam !")
                         : e;
        return false;
    }
    m_db.NotifyChange();
    return true;
}
