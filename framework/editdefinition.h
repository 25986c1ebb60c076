#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TSQLDATA;

// When a field may not be typed into, besides the record's rights: the invoicing definitions
// decide it from the settings record at every opening.
enum class EditReadOnly {
    No,
    Always,
    ExistingRecord, // editable only while the record is new
    VatRate,        // when not a VAT payer, or the rates may not be changed
    VatBase,        // when not a VAT payer
};

// One field of the generic editor: a column (or, with a kind beginning with ">", something that
// is not a column), its caption, editor kind and parameter, and where it stands. Zero positions
// are placed by the layout rules of NazvyPoliAdd.
struct EditField {
    QString column;
    QString caption;
    QString kind;
    QString parameter;
    int labelTop = 0, labelLeft = 0, controlTop = 0, controlLeft = 0;
    int width = 0, height = 0;
    EditReadOnly readOnly = EditReadOnly::No;

    // Kinds beginning with ">" are neither selected nor written.
    bool isColumn() const { return !kind.startsWith(QLatin1Char('>')); }
    bool isLink() const;
    // The column without a table in front ("BU.POPIS" -> "POPIS").
    QString bareColumn() const;
};

struct EditLabel {
    int top = 0, left = 0;
    QString style; // "B" bold, "I" italic, "U" underlined, any combination
    int colour = 0; // Windows colour (red in the low byte)
    QString text;   // plain label: the text; computed label: the default text
    QString sql;    // computed label: a query giving one value, "%d" the record key
};

struct EditCopyButton {
    QString hint;
    QString exchangeType;
    QString mapping;
};

// The date interval pair: the spin box sets the to date from the from date.
struct EditInterval {
    QString fromColumn, toColumn;
    QString unit = QStringLiteral("M"); // "R" years, anything else months
    bool directEdit = true;
    int top = 0, left = 0;
    bool isSet() const { return !fromColumn.isEmpty(); }
};

// A list of records that belong to the edited one (a browse grid in the window).
struct EditDetailColumn {
    QString field, caption, type;
    bool summable = false;
};
struct EditDetailList {
    QString caption;
    int top = 0, left = 0, width = 0, height = 0;
    QString table, key, layoutName, whereText;
    int notifyParam = 0; // edit definition of the detail rows
    bool deleteOutsideNetwork = false;
    QList<EditDetailColumn> columns;
    int defaultVisible = 0;
    bool isSet() const { return !table.isEmpty(); }
};

// Everything one opening of the editor is: what a definition (or a generic table) set.
struct EditDefinition {
    int number = 0;
    QString caption;
    QString table;
    QString key;
    bool keyGenerated = false;
    bool showAudit = false;
    bool showRights = false;
    int rightsLeft = 600, rightsTop = 10;
    bool showNote = false;
    bool deleteAllowed = true;
    bool modal = false;
    QList<EditField> fields;
    QString defaults;      // "|COL=value|…"
    QString insertColumns; // appended to every INSERT
    QString insertValues;
    // A document number two stations may both be offered (the next after the last one): a new
    // record is written only while no row within the scope (an SQL condition) holds it, checked
    // with the table reserved; on a clash nextNumber, when set, offers the next free one.
    QString uniqueNumberColumn;
    QString uniqueNumberScope;
    std::function<QString()> nextNumber;
    QStringList formulas;
    bool recomputeBeforeSave = true;
    QList<EditLabel> computedLabels;
    QList<EditLabel> plainLabels;
    EditInterval interval;
    QString initialFocus;
    EditDetailList detail;
    QString overviewField;
    QString exportType;
    QString exportTemplate;
    bool fillEmptyOnly = false;
    QList<EditCopyButton> copyButtons;
    QString templateFolder;
    QString templateExtension = QStringLiteral("rtf");
    // The read-only levels of the invoicing definitions, from the settings record.
    bool vatPayer = true;
    bool mayChangeRates = true;
    // An error to show before anything else (a layout limit, a failed preparation).
    QString problem;

    int fieldIndex(const QString &column) const;
};

// The short forms of NazvyPoliAdd: the layout rules of the editor.
// Label top -1: on the row of the previous field; 0: 20 pixels below the previous row (the first
// row at 10). Label left 0: 20. Control left 0: label left + 100. Control top is the label top.
void NazvyPoliAdd(EditDefinition &d, int labelTop, int labelLeft, int controlTop, int controlLeft, const QString &column,
                  const QString &caption, const QString &kind, const QString &parameter, int width);
// More than 10 of either refuse with the "Interní chyba!" texts (set as the problem).
bool ADD_POCITANE_POLE(EditDefinition &d, int top, int left, const QString &style, int colour, const QString &defaultText,
                       const QString &sql);
bool ADD_REC_LABELU(EditDefinition &d, int top, int left, const QString &style, int colour, const QString &text);

// The address list that many fields offer: every address as one text.
QString AddressListSql();

// What an opening is asked for, and what a preparation step may change.
struct EditOpening {
    int number = 0;
    int recordId = 0;     // 0: a new record; negative: a new record of the parent −recordId
    bool automaticSave = false;
    QString templateName;
    bool modal = false;
    QString defaults;
    // The list of offered invoice texts; returns the chosen line (0-based) or −1.
    std::function<int(const QStringList &lines)> chooseText;
    // Configuration values that some definitions read ([REVIZE] period_type, next_period_edit,
    // path_print).
    QString inspectionPeriodType = QStringLiteral("M");
    bool inspectionNextPeriodEdit = true;
    QString inspectionPrintPath;
    bool networkMode = false;
};

// One entry of the catalogue of edit definitions.
struct EditCatalogueEntry {
    int number = 0;
    const char *caption = nullptr;
    const char *table = nullptr;
    const char *key = nullptr;
    QList<EditField> (*fields)() = nullptr;
    // What the definition sets beyond the table row: key mode, optional parts, preparation
    // from the database. Null for the plain code lists.
    void (*prepare)(EditDefinition &, EditOpening &, TSQLDATA &) = nullptr;
};

const QList<EditCatalogueEntry> &EditCatalogue();
const EditCatalogueEntry *FindEditDefinition(int number);

// OpenEditDefinition without a window: the definition applied for this opening. A number
// without a definition gives an empty definition (no table). The opening's record id may change
// (a negative one becomes a new record).
EditDefinition ApplyEditDefinition(TSQLDATA &db, EditOpening &opening);
// The editor for any table by name: one field per column, the key table + "_ID", not generated.
EditDefinition GenericTableDefinition(TSQLDATA &db, const QString &table);
