#include "mkdataset.h"

#include "text/czechcase.h"
#include "prompt.h"

#include <algorithm>

namespace {
// Quotes an item that holds any control character or blank (codes 1 to 32), a double quote or a
// comma, since an unquoted item ends at any of these when decoded.
bool needsQuotes(const QString &item) {
    for (const QChar c : item) {
        const char16_t u = c.unicode();
        if ((u >= 1 && u <= 32) || u == '"' || u == ',')
            return true;
    }
    return false;
}
inline bool isGap(char16_t u) { return u >= 1 && u <= 32; }

// The number is never cut when it is wider than width: 3.5 with width 12 and 2 decimals gives
// eight blanks and then "3.50".
QString formatFixed(double v, int width, int decimals) {
    return QString::number(v, 'f', decimals).rightJustified(width, QLatin1Char(' '));
}

// Only &, < and > are replaced, which covers text placed between tags.
QString htmlEscape(const QString &s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}
}

// Every quote inside a quoted item is doubled, so a"b becomes "a""b". An empty item is written as
// nothing at all, so "a,,b" holds an empty second item.
void AppendCommaItem(QString &line, const QString &item, bool first) {
    if (!first)
        line += QLatin1Char(',');
    if (needsQuotes(item)) {
        line += QLatin1Char('"');
        for (const QChar c : item) {
            if (c == QLatin1Char('"'))
                line += QLatin1Char('"');
            line += c;
        }
        line += QLatin1Char('"');
    } else {
        line += item;
    }
}

QString EncodeCommaLine(const QStringList &items) {
    QString line;
    for (qsizetype i = 0; i < items.size(); ++i)
        AppendCommaItem(line, items.at(i), i == 0);
    return line;
}

// Example: x, "a""b" ,,y decodes to x, a"b, an empty item and y. An empty or all-blank line gives
// one empty item, never an empty list.
QStringList DecodeCommaLine(const QString &line) {
    QStringList out;
    if (line.isEmpty()) {
        out << QString();
        return out;
    }
    const QChar *p = line.constData();
    const QChar *end = p + line.size();
    while (p < end && isGap(p->unicode()))
        ++p;
    while (p < end) {
        QString item;
        if (*p == QLatin1Char('"')) {
            ++p;
            while (p < end) {
                if (*p == QLatin1Char('"')) {
                    // A doubled quote stands for one quote. Any other quote ends the item, and a
                    // missing closing quote lets the item take the rest of the line.
                    if (p + 1 < end && p[1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += *p++;
            }
        } else {
            const QChar *start = p;
            // An unquoted item also stops at a blank, and blanks after an item and after a comma
            // are skipped, not kept.
            while (p < end && p->unicode() > 32 && *p != QLatin1Char(','))
                ++p;
            item = QString(start, p - start);
        }
        out << item;
        while (p < end && isGap(p->unicode()))
            ++p;
        if (p < end && *p == QLatin1Char(',')) {
            // A comma at the very end of the line stands for one more, empty item.
            if (p + 1 == end)
                out << QString();
            do {
                ++p;
            } while (p < end && isGap(p->unicode()));
        }
    }
    if (out.isEmpty())
        out << QString();
    return out;
}

namespace {
// The same text held in the same buffer: one of the two is a copy kept by a cache.
bool sameBuffer(const QString &a, const QString &b) { return a.size() == b.size() && a.constData() == b.constData(); }
// The row goes above the low 20 bits and the column into them, so keys sort by row and then by
// column: row 3, column 2 is 3 * 1048576 + 2 = 3145730. A lower_bound on (row, 0) therefore finds
// a row's first mark.
quint64 cellKey(qsizetype row, int col) { return (quint64(row) << 20) | quint64(col); }
}

// The header, row and name caches are left as they are; headerNames and decodedLine compare
// buffers and so notice that the lines changed.
void TMKDATASET::clear() {
    m_lines.clear();
    SQL.clear();
    m_types.clear();
    m_sums.clear();
    m_groupColumn = 0;
    ClearNullMarks();
}

void TMKDATASET::ClearNullMarks() {
    m_nulls.clear();
    m_markedLines = 0;
}

// nullColumns count from 0 and are stored counting from 1. The new row is the highest so far, so
// appending keeps m_nulls sorted, as binary_search and lower_bound need, provided the columns come
// in ascending order.
void TMKDATASET::AppendLine(QString line, const QList<int> &nullColumns) {
    if (m_lines.size() < m_markedLines)
        ClearNullMarks();  // lines were removed behind our back: the marks no longer fit
    const qsizetype row = m_lines.size();
    m_lines.append(std::move(line));
    for (const int c : nullColumns)
        m_nulls.push_back(cellKey(row, c + 1));
    // m_markedLines is the line count the marks were made for; a smaller count later means lines
    // were removed elsewhere, and the marks are dropped.
    m_markedLines = m_lines.size();
}

// A negative count, or one not below the number of lines, changes nothing; a count of 1 keeps only
// the header. The marks of the removed rows go with them.
void TMKDATASET::TruncateLines(int count) {
    if (count < 0 || count >= m_lines.size())
        return;
    m_lines.resize(count);
    m_nulls.erase(std::lower_bound(m_nulls.begin(), m_nulls.end(), cellKey(count, 0)), m_nulls.end());
    m_markedLines = qMin(m_markedLines, qsizetype(count));
}

const QStringList &TMKDATASET::headerNames() const {
    static const QStringList none;
    if (m_lines.isEmpty())
        return none;
    if (!sameBuffer(m_lines.first(), m_headerLine) || (m_headerNames.isEmpty() && m_headerLine.isNull())) {
        m_headerLine = m_lines.first();
        m_headerNames = DecodeCommaLine(m_headerLine);
        m_indexByName.clear();
    }
    return m_headerNames;
}

// Only the last row decoded is kept, so the reference returned holds only until decodedLine is
// called for another row or that row changes.
const QStringList &TMKDATASET::decodedLine(int row) const {
    const QString &line = m_lines.at(row);
    if (row != m_cachedRow || !sameBuffer(line, m_cachedLine)) {
        m_cachedRow = row;
        m_cachedLine = line;
        m_cachedItems = DecodeCommaLine(line);
    }
    return m_cachedItems;
}

int TMKDATASET::FieldCount() const { return int(headerNames().size()); }

QString TMKDATASET::FieldName(int col) const {
    const QStringList &h = headerNames();
    return col >= 1 && col <= h.size() ? h.at(col - 1) : QString();
}

// Hits and misses are both cached under the name exactly as given, so the same name in other case
// is looked up once more. Only the first 255 header names are searched, the first match wins, and
// 0 means there is no such field.
int TMKDATASET::FieldIndex(const QString &name) const {
    const QStringList &h = headerNames();
    if (h.isEmpty())
        return 0;
    const auto known = m_indexByName.constFind(name);
    if (known != m_indexByName.constEnd())
        return known.value();
    const QString wanted = CzechUpperCase(name);
    const int n = int(qMin<qsizetype>(h.size(), 255));
    int index = 0;
    for (int i = 0; i < n && index == 0; ++i)
        if (CzechUpperCase(h.at(i)) == wanted)
            index = i + 1;
    m_indexByName.insert(name, index);
    return index;
}

bool TMKDATASET::IsNull(int row, int col) const {
    // The header row is never NULL, and no mark counts once lines have been removed other than
    // through TruncateLines.
    if (row < 1 || row >= m_lines.size() || col < 1 || m_lines.size() < m_markedLines)
        return false;
    if (!std::binary_search(m_nulls.begin(), m_nulls.end(), cellKey(row, col)))
        return false;
    // A NULL is an empty item; one that was written over since is a value.
    const QStringList &items = decodedLine(row);
    return col > items.size() || items.at(col - 1).isEmpty();
}

bool TMKDATASET::IsNullByName(int row, const QString &name) const {
    const int col = fieldIndexOrWarn(name);
    return col && IsNull(row, col);
}

// m_nulls is sorted, so lower_bound finds the key's place; a cell without a mark is left alone.
void TMKDATASET::unmarkNull(int row, int col) {
    const auto it = std::lower_bound(m_nulls.begin(), m_nulls.end(), cellKey(row, col));
    if (it != m_nulls.end() && *it == cellKey(row, col))
        m_nulls.erase(it);
}

// SetValue writes the empty item and drops any mark; the mark is then set again, but only for a
// record row and a column within the header.
void TMKDATASET::SetNull(int row, int col) {
    SetValue(row, col, QString());
    if (row < 1 || row >= m_lines.size() || col < 1 || col > FieldCount())
        return;
    // Stale marks from removed lines are dropped before the new mark is added, and the current
    // line count becomes the count the marks fit.
    if (m_lines.size() < m_markedLines)
        m_nulls.clear();
    m_markedLines = m_lines.size();
    const quint64 key = cellKey(row, col);
    const auto it = std::lower_bound(m_nulls.begin(), m_nulls.end(), key);
    if (it == m_nulls.end() || *it != key)
        m_nulls.insert(it, key);
}

int TMKDATASET::fieldIndexOrWarn(const QString &name) const {
    const int i = FieldIndex(name);
    if (i == 0)
        prompt().message(QStringLiteral("POLE \"%1\" NEEXISTUJE !").arg(name), Prompt::Kind::Error);
    return i;
}

bool TMKDATASET::checkRow(int row, bool write) const {
    if (row >= 1 && row <= RecordCount())
        return true;
    // The message ends in "a" for a write and "b" for a read, and names the row and the record
    // count.
    prompt().message(QStringLiteral("Error 1121%1:Row=%2Count=%3|").arg(write ? QStringLiteral("a") : QStringLiteral("b")).arg(row).arg(RecordCount()),
                     Prompt::Kind::Error);
    return false;
}

// Row 0 gives the header names as they are. A record shorter than the header is padded with empty
// items, and a longer one is kept whole. A row out of range gives an empty list with no message.
QStringList TMKDATASET::Row(int row) const {
    if (row < 0 || row >= m_lines.size())
        return {};
    if (row == 0)
        return headerNames();
    QStringList items = decodedLine(row);
    const int width = FieldCount();
    while (items.size() < width)
        items << QString();
    return items;
}

QString TMKDATASET::Value(int row, int col) const {
    if (!checkRow(row, false))
        return {};
    if (col == 0) {
        prompt().message(QStringLiteral("POLE č. 0 NEEXISTUJE !"), Prompt::Kind::Error);
        return {};
    }
    const QStringList &items = decodedLine(row);
    // A column past the line's items but within the header means a short line and reads as empty
    // with no message, as does any negative column. Only a column beyond the header is reported,
    // together with the raw line.
    if (col < 1 || col > items.size()) {
        if (col <= FieldCount())
            return {};
        prompt().message(QStringLiteral("Error 7897:Col=%1Count=%2|%3|").arg(QString::number(col), QString::number(items.size()), m_lines.at(row)),
                         Prompt::Kind::Error);
        return {};
    }
    return items.at(col - 1);
}

QString TMKDATASET::ValueByName(int row, const QString &name) const {
    const int col = fieldIndexOrWarn(name);
    return col ? Value(row, col) : QString();
}

// An empty value, or an unknown name after its warning, reads as 0. Any other text that is not a
// whole number throws DatasetValueError naming the value, the field and the row.
int TMKDATASET::AsInteger(int row, const QString &name) const {
    const QString v = ValueByName(row, name).trimmed();
    if (v.isEmpty())
        return 0;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        throw DatasetValueError(QStringLiteral("\"%1\" není celé číslo (pole %2, řádek %3)").arg(v, name, QString::number(row)));
    return n;
}

// A decimal comma is read as a point, so "1,5" is 1.5. Text that still does not parse, such as
// "1.234,5", gives 0 with no message.
double TMKDATASET::AsFloat(int row, const QString &name) const {
    QString v = ValueByName(row, name).trimmed();
    if (v.isEmpty())
        return 0;
    v.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

QString TMKDATASET::AsFloatText(int row, const QString &name, int width, int decimals) const {
    return formatFixed(AsFloat(row, name), width, decimals);
}

// A date with a time is tried first, then a date alone at midnight; text that matches neither
// gives an invalid QDateTime.
QDateTime TMKDATASET::AsDate(int row, const QString &name) const {
    const QString v = ValueByName(row, name).trimmed();
    QDateTime dt = QDateTime::fromString(v, QStringLiteral("d.M.yyyy H:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(v, QStringLiteral("d.M.yyyy")), QTime(0, 0));
    return dt;
}

// Only the exact text "1" is true; the value is not trimmed, so " 1" is false.
bool TMKDATASET::AsBool(int row, const QString &name) const { return ValueByName(row, name) == QLatin1String("1"); }

void TMKDATASET::SetValue(int row, int col, const QString &text) {
    if (!checkRow(row, true))
        return;
    // Row pads the line to the header's width, so any column of the header can be set even on a
    // short line. The whole line is then encoded again.
    QStringList items = Row(row);
    if (col < 1 || col > items.size()) {
        prompt().message(QStringLiteral("Error 7897:Sl=%1Count=%2|%3|").arg(QString::number(col), QString::number(items.size()), m_lines.at(row)),
                         Prompt::Kind::Error);
        return;
    }
    items[col - 1] = text;
    m_lines[row] = EncodeCommaLine(items);
    unmarkNull(row, col);
}

void TMKDATASET::SetValueByName(int row, const QString &name, const QString &text) {
    const int col = fieldIndexOrWarn(name);
    if (col)
        SetValue(row, col, text);
}

void TMKDATASET::SetInteger(int row, const QString &name, int n) { SetValueByName(row, name, QString::number(n)); }

// The quotes become part of the value: ab is stored as "ab", which the encoding writes as """ab"""
// and Value reads back with its quotes.
void TMKDATASET::QuoteValue(int row, int col) {
    if (!checkRow(row, true))
        return;
    QString v = Value(row, col);
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    SetValue(row, col, QLatin1Char('"') + v + QLatin1Char('"'));
}

void TMKDATASET::QuoteValueByName(int row, const QString &name) {
    const int col = fieldIndexOrWarn(name);
    if (col)
        QuoteValue(row, col);
}

// A value that is not a whole number adds 0, and so does a column outside the line.
int TMKDATASET::SumInt(int col) const {
    int s = 0;
    for (int r = 1; r <= RecordCount(); ++r)
        s += Row(r).value(col - 1).trimmed().toInt();
    return s;
}

double TMKDATASET::SumFloat(int col) const { return SumFloatRange(col, 1, RecordCount()); }

double TMKDATASET::SumFloatRange(int col, int from, int to) const {
    double s = 0;
    if (col < 1)
        return 0;
    // The range is cut to the records: a from below 1 starts at 1, and a to above RecordCount
    // stops there. Decimal commas are read as points, and unreadable values add 0.
    for (int r = qMax(1, from); r <= qMin(to, RecordCount()); ++r) {
        QString v = Row(r).value(col - 1).trimmed();
        v.replace(QLatin1Char(','), QLatin1Char('.'));
        s += v.toDouble();
    }
    return s;
}

int TMKDATASET::SumIntWhere(const QString &name, const QString &conditionName, const QString &text) const {
    const int col = fieldIndexOrWarn(name);
    const int cond = fieldIndexOrWarn(conditionName);
    if (!col || !cond)
        return 0;
    int s = 0;
    for (int r = 1; r <= RecordCount(); ++r) {
        const QStringList items = Row(r);
        // An empty text sums every record; otherwise the condition value must match exactly,
        // blanks included.
        if (text.isEmpty() || items.value(cond - 1) == text)
            s += items.value(col - 1).trimmed().toInt();
    }
    return s;
}

// Compares trimmed, lower-cased values and returns the first matching record, or 0 when none
// matches.
int TMKDATASET::FindRow(int col, const QString &text) const {
    const QString wanted = text.trimmed().toLower();
    for (int r = 1; r <= RecordCount(); ++r)
        if (Row(r).value(col - 1).trimmed().toLower() == wanted)
            return r;
    return 0;
}

// The last record, or any row beyond it, always ends a group; otherwise a group ends where the
// next record's value differs in any way.
bool TMKDATASET::IsGroupEnd(int row, int col) const {
    if (row >= RecordCount())
        return true;
    return Row(row).value(col - 1) != Row(row + 1).value(col - 1);
}

// Walks back over records that hold the same value, going no further than row 1.
int TMKDATASET::GroupStart(int row, int col) const {
    const QString v = Row(row).value(col - 1);
    int r = row;
    while (r > 1 && Row(r - 1).value(col - 1) == v)
        --r;
    return r;
}

// m_types and m_sums are padded with " " and "0" up to the column, so columns never set read as
// untyped and not summed.
void TMKDATASET::SetColumnType(int col, QChar letter, bool summed) {
    if (col < 1)
        return;
    while (m_types.size() < col)
        m_types += QLatin1Char(' ');
    while (m_sums.size() < col)
        m_sums += QLatin1Char('0');
    m_types[col - 1] = letter;
    m_sums[col - 1] = summed ? QLatin1Char('1') : QLatin1Char('0');
}

// An unknown name warns and gives 0, which the column overload then ignores.
void TMKDATASET::SetColumnType(const QString &name, QChar letter, bool summed) {
    SetColumnType(fieldIndexOrWarn(name), letter, summed);
}

QChar TMKDATASET::ColumnType(int col) const {
    return col >= 1 && col <= m_types.size() ? m_types.at(col - 1) : QLatin1Char(' ');
}

bool TMKDATASET::ColumnSummed(int col) const {
    return col >= 1 && col <= m_sums.size() && m_sums.at(col - 1) == QLatin1Char('1');
}

bool TMKDATASET::AnySummed() const { return m_sums.contains(QLatin1Char('1')); }

// An unknown name gives 0 here with no warning, and 0 turns grouping off in ToHTMLTable.
void TMKDATASET::SetGroupColumn(const QString &name) { m_groupColumn = FieldIndex(name); }

// Values go in unescaped unless quoted is set; then each is wrapped in double quotes, with inner
// quotes doubled. mode shapes an insert of several rows: 1 gives the head and a tuple ending in
// ",", 2 a tuple ending in ",", 3 a tuple ending in ";", and any other value one whole statement.
QString TMKDATASET::InsertStatement(const QString &table, int row, bool quoted, int mode) const {
    const QStringList header = Row(0);
    const QStringList items = Row(row);
    QStringList values;
    for (QString v : items) {
        if (quoted) {
            v.replace(QLatin1Char('"'), QLatin1String("\"\""));
            v = QLatin1Char('"') + v + QLatin1Char('"');
        }
        values << v;
    }
    const QString tuple = QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
    const QString head = QStringLiteral("insert into ") + table + QLatin1Char('(') + header.join(QLatin1Char(','))
                         + QStringLiteral(") values");
    switch (mode) {
    case 1: return head + tuple + QLatin1Char(',');
    case 2: return tuple + QLatin1Char(',');
    case 3: return tuple + QLatin1Char(';');
    default: return head + tuple + QLatin1Char(';');
    }
}

// A marker is "#N-" followed by a field name, found by comparing the CzechUpperCase forms of the
// text and the name. It ends either with ";" right after the name, or with "," and everything up
// to the next ";". The whole marker is replaced by the record's value: with a field CENA holding
// 12, "#N-CENA;" and "#N-CENA,9.2;" both become "12".
QString TMKDATASET::FillPlaceholders(int row, const QString &text) const {
    const QStringList header = Row(0);
    const QStringList items = Row(row);
    QString out = text;
    for (int c = 0; c < header.size(); ++c) {
        const QString marker = QStringLiteral("#N-") + CzechUpperCase(header.at(c));
        QString upper = CzechUpperCase(out);
        qsizetype pos = 0;
        while ((pos = upper.indexOf(marker, pos)) >= 0) {
            const qsizetype start = pos;
            const qsizetype after = pos + marker.size();
            // A marker at the very end of the text, or followed by anything other than ";" or ",",
            // is left as it is, so a longer name such as #N-CENAX; is not taken for CENA.
            if (after >= out.size()) {
                pos = after;
                continue;
            }
            qsizetype endPos = -1;
            if (out.at(after) == QLatin1Char(';'))
                endPos = after + 1;
            else if (out.at(after) == QLatin1Char(',')) {
                const qsizetype semi = out.indexOf(QLatin1Char(';'), after);
                if (semi >= 0)
                    endPos = semi + 1;
            }
            if (endPos < 0) {
                pos = after;
                continue;
            }
            const QString value = items.value(c);
            out.replace(start, endPos - start, value);
            // The upper-case copy is made again after each replacement, since its positions must
            // match those in out. The search goes on after the inserted value, so the value itself
            // is not searched for this marker, but fields later in the header still search text
            // that values have brought in.
            upper = CzechUpperCase(out);
            pos = start + value.size();
        }
    }
    return out;
}

QString TMKDATASET::ToHTMLTable() const {
    const QString br = QStringLiteral("\r\n");
    QString h = QStringLiteral("<TABLE border=1 width=200mm style=\"border-collapse: collapse;  font-style: normal; "
                               "font-size: 3mm; font-variant: normal; text-decoration: normal\">")
                + br;
    const QStringList header = Row(0);
    const int n = int(header.size());
    h += QStringLiteral("<TR>") + br;
    for (const QString &name : header)
        h += QStringLiteral("<TD><b>") + htmlEscape(name) + QStringLiteral("</b></TD>");
    h += QStringLiteral("</TR>") + br;
    auto cell = [&](int col, const QString &v) {
        const QChar t = ColumnType(col);
        if (t == QLatin1Char('C')) {
            QString num = v.trimmed();
            num.replace(QLatin1Char(','), QLatin1Char('.'));
            return QStringLiteral("<TD align=right>") + formatFixed(num.toDouble(), 12, 2) + QStringLiteral("</TD>");
        }
        if (t == QLatin1Char('I'))
            return QStringLiteral("<TD align=right>") + htmlEscape(v) + QStringLiteral("</TD>");
        return QStringLiteral("<TD>") + htmlEscape(v) + QStringLiteral("</TD>");
    };
    // A group's subtotal row shows the group's value, taken from its last record, in the group
    // column, and the sums of the summed columns over the group. The grand total row leaves the
    // group column to the sums.
    auto sumRow = [&](int from, int to, bool withGroup) {
        QString r = QStringLiteral("<TR>");
        const QStringList last = Row(to);
        for (int c = 1; c <= n; ++c) {
            if (withGroup && c == m_groupColumn)
                r += QStringLiteral("<TD><b>") + htmlEscape(last.value(c - 1)) + QStringLiteral("</b></TD>");
            else if (ColumnSummed(c))
                r += QStringLiteral("<TD align=right><b>") + formatFixed(SumFloatRange(c, from, to), 12, 2) + QStringLiteral("</b></TD>");
            else
                r += QStringLiteral("<TD>&nbsp;</TD>");
        }
        return r + QStringLiteral("</TR>") + br;
    };
    for (int r = 1; r <= RecordCount(); ++r) {
        const QStringList items = Row(r);
        h += QStringLiteral("<TR>");
        for (int c = 1; c <= n; ++c)
            h += cell(c, items.value(c - 1));
        h += QStringLiteral("</TR>") + br;
        // A subtotal row follows each group's last record whenever a group column is set, even
        // when no column is summed.
        if (m_groupColumn > 0 && IsGroupEnd(r, m_groupColumn))
            h += sumRow(GroupStart(r, m_groupColumn), r, true);
    }
    if (AnySummed())
        h += sumRow(1, RecordCount(), false);
    h += QStringLiteral("</TABLE>") + br;
    return h;
}

// Row 0 of the grid gets the header names and row r gets record r; short records fill their
// missing cells with empty text. With no fields, only the size is set.
void TMKDATASET::CopyToGrid(GridTarget &grid) const {
    const int cols = FieldCount();
    const int rows = RecordCount() + 1;
    grid.setGridSize(rows, cols, 1, cols > 0 ? 1 : 0);
    for (int r = 0; r < rows && cols > 0; ++r) {
        const QStringList items = Row(r);
        for (int c = 0; c < cols; ++c)
            grid.setCell(r, c, items.value(c));
    }
}
