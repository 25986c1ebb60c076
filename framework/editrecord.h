#pragma once
#include "editdefinition.h"

#include "data/datamoduleib.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// The default values text: entries "|" COLUMN "=" value, a "|", "=" or "\" inside a value written
// with a backslash before it, so a value may hold them.
QString DefaultValue(const QString &defaults, const QString &column, bool *found = nullptr);
QString AddDefaultValue(const QString &defaults, const QString &column, const QString &value);
QString EscapeDefaultValue(const QString &value);

// A typed number as the editor reads it: blanks dropped, "," read as "."; the canonical text
// ("-12.5") or an empty text when it is no number. *empty tells an empty input apart.
QString ParseEditNumber(const QString &typed, bool *ok);

// The date interval pair: the spin box value from two dates (whole years, days / 365 rounded,
// for unit "R"; months, days / 30 rounded, otherwise) and the to date from the from date.
int IntervalCount(const QDate &from, const QDate &to, const QString &unit);
QDate IntervalEnd(const QDate &from, int count, const QString &unit);

// The column's size (characters of a text, digits of a number) and scale (decimals).
struct EditColumnInfo {
    int size = 0;
    int scale = 0;
    bool text = false;
    bool blob = false;
    bool timestamp = false;
    bool integer = false;
};
QHash<QString, EditColumnInfo> ReadColumnInfo(TSQLDATA &db, const QString &table);

// The generic record editor without its window: the values of the fields as their controls hold
// them (a text; the id of a list; "1"/"0" of a check box; a date as D.M.YYYY), the rules of every
// field kind, the statements of loading, saving and deleting, the formulas, the interval pair
// and the rights. The window shows what this holds and hands typing back to it.
class EditRecordCore {
public:
    explicit EditRecordCore(TSQLDATA &db);

    // Clears everything and takes the definition; reads the table's column sizes and scales.
    void SetDefinition(const EditDefinition &definition);
    const EditDefinition &definition() const { return m_def; }
    EditDefinition &definition() { return m_def; }
    const EditColumnInfo columnInfo(const QString &column) const;

    // Loads the record (0: a new one with its defaults). A record that no longer exists is
    // not opened: false with text 1050.
    bool Load(int recordId, QString *error);
    void ResetToNew();
    int recordId() const { return m_id; }
    bool isNew() const { return m_id == 0; }

    int fieldCount() const { return int(m_def.fields.size()); }
    const EditField &field(int i) const { return m_def.fields.at(i); }
    QString text(int i) const { return m_values.value(i); }
    // What the user typed or chose; marks the record modified and, for a column named in a
    // formula, as needing a recompute.
    void setText(int i, const QString &value);
    int fieldIndex(const QString &column) const { return m_def.fieldIndex(column); }
    // The value a new record starts with.
    QString newValue(int i) const;
    // Display form of a stored value (decimals with the column's scale, date part, …).
    QString shownValue(int i, const QString &stored, bool isNull) const;

    // Link fields: the chosen ids (";1;2;" or ";1,2;3,4;") and the shown texts.
    QString linkIds(int i) const { return m_linkIds.value(i); }
    void setLinkIds(int i, const QString &ids, const QString &texts);

    // The check of one field: empty when valid, else why not.
    QString checkField(int i) const;
    // Index of the first invalid field (−1 when all are valid).
    int firstInvalidField(QString *why = nullptr) const;
    // The SQL literal a field writes; *error set for a "mktime" without its date field.
    QString sqlValue(int i, QString *error = nullptr) const;

    // Rights of the record (group ids) and what they allow the current user.
    int rightsGroup(int which) const { return m_rights[which]; }
    void setRightsGroup(int which, int group);
    bool readOnly() const;      // the whole record: no edit right, or locked for viewing
    bool canDelete() const;
    bool fieldReadOnly(int i) const;
    void setViewOnly(bool viewOnly) { m_viewOnly = viewOnly; }
    bool viewOnly() const { return m_viewOnly; }

    // The note (RTF bytes) of a definition with the note panel.
    QByteArray note() const { return m_note; }
    void setNote(const QByteArray &rtf);

    // Formulas: each evaluated in list order; a target that is no field gives text 1133
    // (returned, the others still computed). A failing formula stores 0.
    QString Recompute();
    bool recomputeNeeded() const { return m_recompute; }
    bool modified() const { return m_modified; }
    void clearModified() { m_modified = false; m_recompute = false; }

    // The interval pair: the spin box value, and setting it (the to date follows).
    int intervalCount() const;
    void setIntervalCount(int count);

    // Computed labels: the text each shows now.
    QString computedLabelText(int i) const;
    // "Vytvořil : time - user" and "Změnil : time - user" of a loaded record.
    QString createdLine() const { return m_createdLine; }
    QString changedLine() const { return m_changedLine; }

    // Statements as they are sent.
    QString selectStatement(int recordId) const;
    QString updateStatement() const;
    // key: the new key when the key is generated, else 0 (left to the database).
    QString insertStatement(int key) const;
    QStringList linkStatements(int recordId, bool forDelete) const;
    QString deleteStatement() const;

    // Checks, recomputes (when asked for before saving), writes the record and its links in
    // one transaction, then the note. On success the record becomes the saved one (a new record
    // gets its key from the insert itself). False with the message: text 1024 and the field,
    // text 1023 without the edit right, or the server's text.
    bool Save(QString *error, int *invalidField = nullptr);
    // Without the delete right text 1025; a record others depend on gives the dependency text.
    bool Delete(QString *error);

private:
    void applyDefaults();
    QString selectItem(const EditField &f) const;
    QString qualified(const QString &column) const;

    TSQLDATA &m_db;
    EditDefinition m_def;
    QHash<QString, EditColumnInfo> m_columns;
    QStringList m_values;
    QHash<int, QString> m_linkIds;
    QStringList m_formulaColumns;
    int m_id = 0;
    int m_rights[4] = {0, 0, 0, 0};
    // Held from the load of an existing record to its save: another station's change saved in
    // between makes the save fail instead of being overwritten.
    std::unique_ptr<TDataModuleIb::EditSnapshot> m_snapshot;
    QByteArray m_note;
    bool m_modified = false;
    bool m_recompute = false;
    bool m_viewOnly = false;
    QString m_createdLine, m_changedLine;
};
