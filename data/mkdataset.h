#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

// Comma encoding of one line of a result table: items separated by ","; an item holding a
// character 1..32, a double quote or a comma is enclosed in double quotes (inner quotes doubled).
QString EncodeCommaLine(const QStringList &items);
void AppendCommaItem(QString &line, const QString &item, bool first);
// Decoding skips blanks and control characters between items; a bare item ends at a blank, a
// control character or a comma; a comma at the very end yields one more empty item. An empty
// line is one empty item (a one-column row whose value is empty).
QStringList DecodeCommaLine(const QString &line);

// A typed getter of TMKDATASET met an item it cannot read as its type.
class DatasetValueError : public std::runtime_error {
public:
    explicit DatasetValueError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// What CopyToGrid fills: a grid of text cells whose first fixedRows rows and fixedCols columns are
// headings (they stay in place while the rest scrolls). A window adapts its own grid widget to it.
class GridTarget {
public:
    virtual ~GridTarget() = default;
    virtual void setGridSize(int rows, int cols, int fixedRows, int fixedCols) = 0;
    virtual void setCell(int row, int col, const QString &text) = 0;
};

// A GridTarget that keeps the cells, for code that only needs them as text.
class TextGrid : public GridTarget {
public:
    int fixedRows = 0;
    int fixedCols = 0;
    QList<QStringList> cells;  // [row][col]
    void setGridSize(int rows, int cols, int fixedRows_, int fixedCols_) override {
        fixedRows = fixedRows_;
        fixedCols = fixedCols_;
        cells = QList<QStringList>(rows, QStringList(cols));
    }
    void setCell(int row, int col, const QString &text) override { cells[row][col] = text; }
};

// In-memory result table: line 0 the field names, lines 1..n the rows, each in the comma encoding.
class TMKDATASET {
public:
    TMKDATASET() = default;

    // The lines as text. Appending or changing lines through lines() is fine; removing lines
    // through it drops the NULL marks (IsNull is then false everywhere), and code that reorders
    // lines there must not ask IsNull afterwards.
    QStringList &lines() { return m_lines; }
    const QStringList &lines() const { return m_lines; }
    void clear();
    // Appends a row line; nullColumns are its 0-based columns that hold NULL (their items are empty).
    void AppendLine(QString line, const QList<int> &nullColumns = {});
    // Keeps the first count lines.
    void TruncateLines(int count);
    void ClearNullMarks();

    QString SQL;

    int RecordCount() const { return m_lines.isEmpty() ? 0 : int(m_lines.size()) - 1; }
    int FieldCount() const;
    QString FieldName(int col) const;
    // 1-based; 0 when not found. Upper-cased comparison over at most 255 columns.
    int FieldIndex(const QString &name) const;
    // The row's items, always as many as the header has fields.
    QStringList Row(int row) const;

    // Whether the item came from a database NULL, as opposed to an empty text; both read as "".
    bool IsNull(int row, int col) const;
    bool IsNullByName(int row, const QString &name) const;
    // Empties the item and marks it NULL.
    void SetNull(int row, int col);

    QString Value(int row, int col) const;
    QString ValueByName(int row, const QString &name) const;
    // Empty is 0; an item that is not a whole number in the range of int raises DatasetValueError.
    int AsInteger(int row, const QString &name) const;
    double AsFloat(int row, const QString &name) const;
    QString AsFloatText(int row, const QString &name, int width = 12, int decimals = 2) const;
    QDateTime AsDate(int row, const QString &name) const;
    bool AsBool(int row, const QString &name) const;

    void SetValue(int row, int col, const QString &text);
    void SetValueByName(int row, const QString &name, const QString &text);
    void SetInteger(int row, const QString &name, int n);
    void QuoteValue(int row, int col);
    void QuoteValueByName(int row, const QString &name);

    int SumInt(int col) const;
    int SumInt(const QString &name) const { return SumInt(fieldIndexOrWarn(name)); }
    double SumFloat(int col) const;
    double SumFloat(const QString &name) const { return SumFloat(fieldIndexOrWarn(name)); }
    double SumFloatRange(int col, int from, int to) const;
    int SumIntWhere(const QString &name, const QString &conditionName, const QString &text) const;
    int FindRow(int col, const QString &text) const;
    bool IsGroupEnd(int row, int col) const;
    int GroupStart(int row, int col) const;

    void SetColumnType(int col, QChar letter, bool summed);
    void SetColumnType(const QString &name, QChar letter, bool summed);
    QChar ColumnType(int col) const;
    bool ColumnSummed(int col) const;
    bool AnySummed() const;
    void SetGroupColumn(const QString &name);
    void SetGroupColumnAt(int index) { m_groupColumn = index; }
    int GroupColumn() const { return m_groupColumn; }

    // Modes: 0 whole statement ending in ";", 1 head and first row ending in ",",
    // 2 the parenthesised values followed by ",", 3 the same followed by ";".
    QString InsertStatement(const QString &table, int row, bool quoted, int mode = 0) const;
    QString FillPlaceholders(int row, const QString &text) const;
    QString ToHTMLTable() const;
    // The field names into the fixed first row, one grid row per record after it; the first
    // column is fixed.
    void CopyToGrid(GridTarget &grid) const;

private:
    int fieldIndexOrWarn(const QString &name) const;
    bool checkRow(int row, bool write) const;
    // The items of a line as decoded, without padding; the last line asked is kept decoded.
    const QStringList &decodedLine(int row) const;
    const QStringList &headerNames() const;
    void unmarkNull(int row, int col);

    QStringList m_lines;
    // Cells (line << 20 | column) that hold NULL, ascending, made for m_markedLines lines.
    std::vector<quint64> m_nulls;
    qsizetype m_markedLines = 0;
    // Reading caches, checked against the line they were made from (a held copy shares its buffer,
    // so the same buffer means the same text). Not for use from two threads at once.
    mutable QString m_headerLine;
    mutable QStringList m_headerNames;
    mutable QHash<QString, int> m_indexByName;
    mutable int m_cachedRow = -1;
    mutable QString m_cachedLine;
    mutable QStringList m_cachedItems;
    QString m_types;
    QString m_sums;
    int m_groupColumn = 0;
};
