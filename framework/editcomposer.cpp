// Reads one entry of the edit catalogue into the editor's settings. Nothing here knows a
// definition by number: what differs between them is in their entries and named steps.
#include "editdefinition.h"
#include "editrecord.h"

#include "data/sqldata.h"
#include "data/sqltext.h"

namespace {
// Rows of automatically placed fields. Our controls are taller than the 20 pixels the old
// layout left between rows, so rows stand as far apart as the explicitly placed ones.
constexpr int kRowStep = 25;
constexpr int kFirstRow = 10;
// This limit applies to computed labels and plain labels separately.
constexpr int kMaxLabels = 10;
constexpr int kMaxFields = 50;
} // namespace

void NazvyPoliAdd(EditDefinition &d, int labelTop, int labelLeft, int controlTop, int controlLeft, const QString &column,
                  const QString &caption, const QString &kind, const QString &parameter, int width) {
    // A field past the fiftieth is dropped without setting a problem.
    if (d.fields.size() >= kMaxFields)
        return;
    // The previous field's label top is the reference. For example, automatic rows run 10, 35, 60,
    // and a -1 field after the 35 row also sits at 35.
    const int previous = d.fields.isEmpty() ? 0 : d.fields.last().labelTop;
    EditField f;
    if (labelTop == -1)
        f.labelTop = d.fields.isEmpty() ? kFirstRow : previous;
    else if (labelTop == 0)
        f.labelTop = d.fields.isEmpty() ? kFirstRow : previous + kRowStep;
    else
        f.labelTop = labelTop;
    f.labelLeft = labelLeft == 0 ? 20 : labelLeft;
    f.controlTop = controlTop == 0 ? f.labelTop : controlTop;
    // With both left values zero, the label stands at 20 and the control at 120.
    f.controlLeft = controlLeft == 0 ? f.labelLeft + 100 : controlLeft;
    f.column = column;
    f.caption = caption;
    f.kind = kind;
    f.parameter = parameter;
    f.width = width;
    d.fields << f;
}

bool ADD_POCITANE_POLE(EditDefinition &d, int top, int left, const QString &style, int colour, const QString &defaultText, const QString &sql) {
    // The eleventh computed label is refused and the definition carries the problem text.
    if (d.computedLabels.size() >= kMaxLabels) {
        d.problem = QStringLiteral("Interní chyba! Překročen počet počítaných polí.");
        return false;
    }
    d.computedLabels << EditLabel{top, left, style, colour, defaultText, sql};
    return true;
}

bool ADD_REC_LABELU(EditDefinition &d, int top, int left, const QString &style, int colour, const QString &text) {
    if (d.plainLabels.size() >= kMaxLabels) {
        d.problem = QStringLiteral("Interní chyba! Překročen počet Labelu.");
        return false;
    }
    d.plainLabels << EditLabel{top, left, style, colour, text, {}};
    return true;
}

// The opening's settings are copied before the lookup, so an unknown number still returns them,
// with no table.
EditDefinition ApplyEditDefinition(TSQLDATA &db, EditOpening &opening) {
    EditDefinition d;
    d.number = opening.number;
    d.modal = opening.modal;
    d.defaults = opening.defaults;
    d.exportTemplate = opening.templateName;
    const EditCatalogueEntry *e = FindEditDefinition(opening.number);
    if (!e)
        return d;
    d.caption = QString::fromUtf8(e->caption);
    d.table = QString::fromLatin1(e->table);
    d.key = QString::fromLatin1(e->key);
    for (const EditField &f : e->fields()) {
        // Only a positive catalogue label top keeps its stated tops. Anything else, including -1,
        // is passed as 0, so the field is placed one row below the previous one.
        const bool placed = f.labelTop > 0;
        NazvyPoliAdd(d, placed ? f.labelTop : 0, f.labelLeft, placed ? f.controlTop : 0, f.controlLeft, f.column, f.caption, f.kind, f.parameter,
                     f.width);
        // NazvyPoliAdd takes no height or read-only level, so these are set on the field it just
        // appended.
        d.fields.last().height = f.height;
        d.fields.last().readOnly = f.readOnly;
    }
    if (e->prepare)
        e->prepare(d, opening, db);
    // The preparation step may change the opening, so modal is read again afterwards.
    d.modal = opening.modal;
    return d;
}

EditDefinition GenericTableDefinition(TSQLDATA &db, const QString &table) {
    EditDefinition d;
    d.table = table.trimmed().toUpper();
    d.caption = d.table;
    d.key = d.table + QStringLiteral("_ID");
    QStringList columns;
    // A failed read of the column list leaves it empty, and the definition then has no fields.
    try {
        db.Query(QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name=") + QuoteSingle(d.table)
                     + QStringLiteral(" order by rdb$field_position"),
                 {}, [&](const QList<FieldText> &r) { columns << r.value(0).text.trimmed().toUpper(); });
    } catch (const SqlReadError &) {
    }
    const QHash<QString, EditColumnInfo> info = ReadColumnInfo(db, d.table);
    for (const QString &c : columns) {
        const EditColumnInfo i = info.value(c);
        if (i.blob) {
            // Each blob column overwrites showNote, so the last blob column in position order
            // decides it.
            d.showNote = c == QLatin1String("POZNAMKA");
            continue;
        }
        if (c == d.key)
            continue;
        // Timestamps get the mkdate kind, integers the integer kind, and other columns an empty
        // kind. Every field is placed by the automatic row rules.
        NazvyPoliAdd(d, 0, 0, 0, 0, c, c, i.timestamp ? QStringLiteral("mkdate") : i.integer ? QStringLiteral("integer") : QString(), {}, 0);
    }
    return d;
}
