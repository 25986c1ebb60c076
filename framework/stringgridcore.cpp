/*
 * Builds one SQL select from column definitions, filters and a sort, loads the result, and serves
 * it to a grid as display text, colours, searches, totals and exports. The definition (table, key,
 * columns, filters, colour and strike settings) is set first. LoadData then calls PrepareSelect,
 * which resolves the visible columns, the sort and the per-column kinds, and ComposeSelect
 * assembles the statement from them. Each loaded line holds the key, then the optional text and
 * back colour fields, then the visible columns; itemOffset, Cell, TextColour and BackColour all
 * rely on that order. Row 0 is the caption row and data rows run from 1 to RowCount, both here and
 * in the colour override lists. Colourings asked for through the public methods are kept and
 * replayed after every load.
 */
#include "stringgridcore.h"
#include "data/session.h"

#include "data/prompt.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "data/usersettings.h"
#include "text/convertcodepage.h"
#include "localisation/langtext.h"
#include "text/savefile.h"

#include <QCollator>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Decoded rows are cached in this many slots, chosen by row number modulo the slot count, so rows
// 5 and 517 share a slot and evict each other.
constexpr int kCacheSlots = 512;

// "%s" and "%d" of a numbered text filled in order.
QString formatText(QString text, const QStringList &values) {
    // Each value replaces the first "%s" or "%d" still left; once none remains the other values
    // are dropped, and missing values leave later placeholders as they are. Example: "%s of %d"
    // with {"a","3"} gives "a of 3".
    for (const QString &v : values) {
        static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
        const QRegularExpressionMatch m = placeholder.match(text);
        if (!m.hasMatch())
            break;
        text.replace(m.capturedStart(), 2, v);
    }
    return text;
}

bool isBareColumnName(const QString &field) {
    // Matches only a plain identifier with optional blanks around it, such as " NAME ", and not
    // "T.NAME" or "count(*)".
    static const QRegularExpression bare(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_$]*\\s*$"));
    return bare.match(field).hasMatch();
}

// A filter value of a numeric column as a bare number literal; empty when it is no number.
QString numberLiteral(const QString &value) {
    // A comma is accepted as the decimal separator and infinities and NaN are rejected. Format 'g'
    // with 15 digits turns "0,10" into "0.1".
    QString t = value.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return {};
    return QString::number(d, 'g', 15);
}

// Both the needle and every cell pass through this, so they are compared in the same form:
// trimmed, upper-cased unless case-sensitive, and converted with "WB" unless diacritic-sensitive.
QString normaliseForSearch(QString text, const GridSearchOptions &o) {
    text = text.trimmed();
    if (!o.caseSensitive)
        text = text.toUpper();
    if (!o.diacriticSensitive)
        text = ConvertCodePage(text, QStringLiteral("WB"));
    return text;
}

} // namespace

GridValueKind GridValueKindOf(const QString &typeWord) {
    // Case and surrounding blanks are ignored; an empty or unknown word gives Text.
    const QString t = typeWord.trimmed().toLower();
    if (t == QLatin1String("boolean"))
        return GridValueKind::Boolean;
    if (t == QLatin1String("time"))
        return GridValueKind::Time;
    if (t == QLatin1String("date"))
        return GridValueKind::Date;
    if (t == QLatin1String("date2"))
        return GridValueKind::Date2;
    if (t == QLatin1String("integer"))
        return GridValueKind::Integer;
    if (t == QLatin1String("decimal"))
        return GridValueKind::Decimal;
    if (t == QLatin1String("numerick"))
        return GridValueKind::Numerick;
    return GridValueKind::Text;
}

bool IsRightAligned(GridValueKind kind) {
    // Date2 is right-aligned while Date and Time are not, because GridDisplayValue shows Date2 as
    // a day count.
    return kind == GridValueKind::Date2 || kind == GridValueKind::Integer || kind == GridValueKind::Decimal
           || kind == GridValueKind::Numerick;
}

bool IsNumericKind(GridValueKind kind) {
    return kind == GridValueKind::Integer || kind == GridValueKind::Decimal || kind == GridValueKind::Numerick;
}

bool IsDateKind(GridValueKind kind) {
    return kind == GridValueKind::Date || kind == GridValueKind::Date2 || kind == GridValueKind::Time;
}

QString GridDisplayValue(const QString &stored, GridValueKind kind, const QDate &today) {
    // Boolean shows "Ano" only for a trimmed "1" and "Ne" for anything else, empty included. Time
    // keeps the text after the first blank, or nothing when there is no blank. Date keeps the text
    // before it, and "NULL" shows empty.
    switch (kind) {
    case GridValueKind::Boolean:
        return stored.trimmed() == QLatin1String("1") ? QStringLiteral("Ano") : QStringLiteral("Ne");
    case GridValueKind::Time: {
        const qsizetype blank = stored.indexOf(QLatin1Char(' '));
        return blank < 0 ? QString() : stored.mid(blank + 1);
    }
    case GridValueKind::Date: {
        if (stored == QLatin1String("NULL"))
            return {};
        const qsizetype blank = stored.indexOf(QLatin1Char(' '));
        return blank < 0 ? stored : stored.left(blank);
    }
    case GridValueKind::Date2: {
        const QDateTime dt = TextToDate(stored);
        if (!dt.isValid())
            return {};
        // Days from today's midnight to the stored moment, rounded. A value 36 hours after
        // midnight gives 1.5, shown as "2"; earlier moments give negative counts.
        const double days = (dt.toMSecsSinceEpoch() - QDateTime(today, QTime(0, 0)).toMSecsSinceEpoch()) / 86400000.0;
        return QString::number(qRound64(days));
    }
    case GridValueKind::Decimal: {
        // Amounts of money: always two decimals.
        QString t = stored.trimmed();
        bool ok = false;
        // "12.5" shows "12.50". Text that does not parse, a comma-decimal "1,5" included, is shown
        // unchanged.
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return stored;
        return QString::number(d, 'f', 2);
    }
    default:
        return stored;
    }
}

bool IsWholeNumberExpression(const QString &field) {
    // True for a field starting with "count(" or ending in "as integer" and closing parentheses,
    // such as "cast(X as integer)". PrepareSelect uses this to show such a Decimal column without
    // two decimals.
    static const QRegularExpression whole(QStringLiteral("^\\s*count\\s*\\(|\\bas\\s+integer\\s*\\)+\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return whole.match(field).hasMatch();
}

QString RecordCountText(int count) {
    const int language = LanguageIndex();
    // The "few" form is for a last digit of 2 to 4, except for 12 to 14. So 22 takes "záznamy",
    // while 12 and 21 take the third form; only exactly 1 takes "záznam", and 0 takes the third
    // form.
    const int last = std::abs(count) % 10, lastTwo = std::abs(count) % 100;
    const bool few = last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
    QString word;
    if (language == 2)
        word = count == 1 ? QStringLiteral("record") : QStringLiteral("records");
    else if (language == 3)
        word = count == 1 ? QStringLiteral("záznam") : few ? QStringLiteral("záznamy") : QStringLiteral("záznamov");
    else
        word = count == 1 ? QStringLiteral("záznam") : few ? QStringLiteral("záznamy") : QStringLiteral("záznamů");
    return QString::number(count) + QLatin1Char(' ') + word;
}

void SortCzech(QStringList &values) {
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    // Collation uses the Czech locale and is case-sensitive; the sort is stable, so entries the
    // collator finds equal keep their order.
    czech.setCaseSensitivity(Qt::CaseSensitive);
    std::stable_sort(values.begin(), values.end(), [&](const QString &a, const QString &b) { return czech.compare(a, b) < 0; });
}

double GridCellNumber(const QString &text) {
    // Same parsing as numberLiteral, but a non-number counts as 0, so blanks and text add nothing
    // to a total.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

bool IsAggregateField(const QString &field) {
    // A field starting with count, sum, min, max, avg or list and "(", in any case. ConditionText
    // moves filters on such fields into HAVING when the condition has a GROUP BY.
    static const QRegularExpression aggregate(QStringLiteral("^\\s*(count|sum|min|max|avg|list)\\s*\\("),
                                              QRegularExpression::CaseInsensitiveOption);
    return aggregate.match(field).hasMatch();
}

QString GridFilterCondition(const GridColumn &c, const QString &table) {
    // ops is indexed by filterOp. Op 7 is "contains" (like '%v%'), op 9 is "starts with" (like
    // 'v%'), and op 8 is a range: ">=" the first value and "<=" the second. Op 0 and anything
    // outside 1 to 9 give no condition.
    static const char *const ops[] = {"", "=", "!=", ">=", ">", "<", "<=", " like ", ">=", " like "};
    if (c.filterOp < 1 || c.filterOp > 9)
        return {};
    const GridValueKind kind = c.kind();
    // Only text is upper-cased: a number or date turned into text would compare letter by
    // letter ("2" after "10").
    const bool textColumn = !IsNumericKind(kind) && !IsDateKind(kind) && kind != GridValueKind::Boolean;
    const bool upper = !c.filterCaseSensitive && textColumn;
    QString f = c.field.trimmed();
    // Only a bare name gets the table prefix, so it resolves against the main table even when
    // ExtraTables brings in columns of the same name; expressions and qualified names pass through
    // unchanged.
    if (isBareColumnName(f) && !table.isEmpty())
        f = table + QLatin1Char('.') + f;
    if (upper)
        f = QStringLiteral("UPPER(") + f + QLatin1Char(')');
    const bool like = c.filterOp == 7 || c.filterOp == 9;
    auto value = [&](const QString &v) {
        // A numeric column compared without like gets a bare literal: op 3 with "1,5" on AMOUNT
        // gives " (T.AMOUNT>=1.5)". A value that is not a number, and every like value, is quoted
        // as text instead.
        if (IsNumericKind(kind) && !like) {
            const QString n = numberLiteral(v);
            if (!n.isEmpty())
                return n;
        }
        QString text = v;
        if (c.filterOp == 7)
            text = QLatin1Char('%') + text + QLatin1Char('%');
        else if (c.filterOp == 9)
            text += QLatin1Char('%');
        QString q = QuoteStr(text);
        if (upper)
            q = QStringLiteral("UPPER(") + q + QLatin1Char(')');
        return q;
    };
    // The leading blank lets the piece follow "where", "and" or "having" directly.
    QString out = QStringLiteral(" (") + f + QLatin1String(ops[c.filterOp]) + value(c.filter1) + QLatin1Char(')');
    if (c.filterOp == 8)
        out += QStringLiteral(" and (") + f + QStringLiteral("<=") + value(c.filter2) + QLatin1Char(')');
    return out;
}

QString GridLayoutRecord(const QString &layouts, const QString &key) {
    // layouts is a ';'-separated list of records, each keyed by its text before the first ','. The
    // first record with the key is returned whole, or empty when none has it.
    for (const QString &record : layouts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (record.section(QLatin1Char(','), 0, 0) == key)
            return record;
    }
    return {};
}

QString GridStoreLayoutRecord(const QString &layouts, const QString &record) {
    // Every record with the same key is dropped and the new one appended at the end, and empty
    // segments vanish. Example: "A,1,;B,2,;" with "A,5," gives "B,2,;A,5,;".
    if (record.isEmpty())
        return layouts;
    const QString key = record.section(QLatin1Char(','), 0, 0);
    QString out;
    for (const QString &r : layouts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (r.section(QLatin1Char(','), 0, 0) != key)
            out += r + QLatin1Char(';');
    }
    return out + record + QLatin1Char(';');
}

// The cache is sized before ResetDefinition, which marks every slot empty.
StringGridCore::StringGridCore() : m_cache(kCacheSlots) { ResetDefinition(); }

// Uses the settings object given to this grid when there is one, otherwise the current user's.
UserSettings &StringGridCore::Settings() const { return m_settings ? *m_settings : CurrentUserSettings(); }

void StringGridCore::ResetDefinition() {
    TableName.clear();
    KeyField.clear();
    KeyWithoutTable = false;
    ExtraTables.clear();
    WhereText.clear();
    ParentId = 0;
    Distinct = false;
    FixedOrder.clear();
    TextColourField.clear();
    BackColourField.clear();
    DefaultBackColour = 0xFFFFFF;
    DefaultTextColour = 0;
    ColourField.clear();
    ColourText.clear();
    ColourTextColour = 0;
    ColourBackColour = 0xFFFFFF;
    StrikeField.clear();
    StrikeText.clear();
    LayoutName.clear();
    NotifyMessage = 0;
    NotifyParam = 0;
    DeleteAllowed = PrintAllowed = NewAllowed = true;
    m_columns.clear();
    m_defaultVisibleCount = 0;
    m_defaultVisibleFrozen = false;
    m_visible.clear();
    m_sort = 0;
    m_data.clear();
    m_kinds.clear();
    m_overrideBack.clear();
    m_overrideText.clear();
    m_colourings.clear();
    m_searchMode = -1;
    m_hitColumn = m_hitRow = -1;
    // A slot row of -1 marks it empty, since decoded is only asked for real rows, which are never
    // negative.
    for (CacheSlot &s : m_cache)
        s.row = -1;
}

void StringGridCore::AddColumn(const QString &field, const QString &caption, bool summable, const QString &type, int width) {
    // Once more than 1000 columns exist, further columns are ignored.
    if (m_columns.size() > 1000)
        return;
    GridColumn c;
    c.field = field;
    c.caption = caption.isEmpty() ? field : caption;
    c.type = type;
    const GridValueKind k = GridValueKindOf(type);
    // Integer and Decimal columns are always summable, whatever the caller passes.
    c.summable = summable || k == GridValueKind::Integer || k == GridValueKind::Decimal;
    c.width = width;
    m_columns << c;
    // Until the default visible count is frozen, every added column is visible by default.
    if (!m_defaultVisibleFrozen)
        m_defaultVisibleCount = int(m_columns.size());
}

void StringGridCore::SetColumnCaption(int fieldIndex, const QString &caption) {
    if (fieldIndex >= 0 && fieldIndex < m_columns.size())
        m_columns[fieldIndex].caption = caption.isEmpty() ? m_columns[fieldIndex].field : caption;
}

void StringGridCore::SetStrikeOut(const QString &field, const QString &text) {
    StrikeField = field;
    StrikeText = text;
}

void StringGridCore::SetColourCondition(const QString &field, const QString &text, int textColour, int backColour) {
    ColourField = field;
    ColourText = text;
    ColourTextColour = textColour;
    ColourBackColour = backColour;
}

QString StringGridCore::SetFilter(int fieldIndex, int op, const QString &value1, const QString &value2, bool caseSensitive) {
    // Returns an error text, or empty on success, in which case the filter is stored.
    if (fieldIndex < 0 || fieldIndex >= m_columns.size())
        return QStringLiteral("Sloupec neexistuje.");
    GridColumn &c = m_columns[fieldIndex];
    QString v1 = value1, v2 = value2;
    if (c.kind() == GridValueKind::Boolean) {
        // "0" and "1" stay as they are, "Ne" in any case becomes "0", and any other text becomes
        // "1".
        auto flag = [](const QString &v) {
            if (v == QLatin1String("0") || v == QLatin1String("1"))
                return v;
            return v.compare(QLatin1String("Ne"), Qt::CaseInsensitive) == 0 ? QStringLiteral("0") : QStringLiteral("1");
        };
        v1 = flag(v1);
        if (!v2.isEmpty())
            v2 = flag(v2);
    }
    // A numeric column compared without like needs numeric values; op 8 checks its second value
    // too.
    if (IsNumericKind(c.kind()) && op != 0 && op != 7 && op != 9) {
        if (numberLiteral(v1).isEmpty() || (op == 8 && numberLiteral(v2).isEmpty()))
            return QStringLiteral("Sloupec \"%1\" obsahuje čísla; zadaná hodnota není číslo.").arg(c.caption);
    }
    // Op 0 clears the filter: both values empty and case-sensitivity reset. filter2 is kept only
    // for op 8. The op itself is not range-checked here; GridFilterCondition ignores values
    // outside 1 to 9.
    c.filterOp = op;
    c.filter1 = op == 0 ? QString() : v1;
    c.filter2 = op == 8 ? v2 : QString();
    c.filterCaseSensitive = op == 0 ? true : caseSensitive;
    return {};
}

void StringGridCore::ClearFilters() {
    // Leaves each column as SetFilter with op 0 would.
    for (GridColumn &c : m_columns) {
        c.filterOp = 0;
        c.filter1.clear();
        c.filter2.clear();
        c.filterCaseSensitive = true;
    }
}

void StringGridCore::ResolveVisibleColumns() {
    m_visible.clear();
    const int n = int(m_columns.size());
    // By default the first m_defaultVisibleCount columns are shown when that count is frozen, and
    // all of them otherwise.
    const int count = m_defaultVisibleFrozen ? std::min(m_defaultVisibleCount, n) : n;
    for (int i = 0; i < count; ++i)
        m_visible << i;
    if (!LayoutName.isEmpty()) {
        // A saved "ZSL_"+LayoutName record replaces the default order. Example: "ZSL_X,2,0,7,"
        // with five columns gives {2,0}, since 7 is out of range and the trailing empty item is no
        // number. If nothing valid is left, column 0 is shown alone.
        const QString record = GridLayoutRecord(Settings().gridLayouts, QStringLiteral("ZSL_") + LayoutName);
        if (!record.isEmpty()) {
            QList<int> order;
            const QStringList items = record.split(QLatin1Char(','));
            for (int i = 1; i < items.size(); ++i) {
                bool ok = false;
                const int f = items[i].trimmed().toInt(&ok);
                if (ok && f >= 0 && f < n)
                    order << f;
            }
            m_visible = order.isEmpty() ? QList<int>{0} : order;
        }
    }
}

QString StringGridCore::OrderByText() const {
    // FixedOrder overrides any sort. m_sort holds a 1-based display column, and its sign gives the
    // direction.
    if (!FixedOrder.isEmpty())
        return QStringLiteral(" order by ") + FixedOrder;
    if (m_sort == 0)
        return {};
    const int dc = std::abs(m_sort) - 1;
    // A sort position beyond the visible columns falls back to the key field.
    QString field = dc < m_visible.size() ? m_columns[m_visible[dc]].field : KeyField;
    if (dc < m_visible.size()) {
        // A column named like another select item (the key itself, say) would be ambiguous to
        // the engine; its place in the select list is not.
        auto bare = [](const QString &item) { return item.section(QLatin1Char('.'), -1).trimmed().toUpper(); };
        // The list mirrors ComposeSelect's items. Example: key T.ID with no colour fields, visible
        // "ID" and "NAME", and m_sort -1: "ID" occurs twice, so the result is " order by 2 desc"
        // (itemOffset 1 + dc 0 + 1).
        QStringList items{KeyWithoutTable ? KeyField : TableName + QLatin1Char('.') + KeyField};
        if (!TextColourField.isEmpty())
            items << TextColourField;
        if (!BackColourField.isEmpty())
            items << BackColourField;
        for (int f : m_visible)
            items << m_columns[f].field;
        const QString mine = bare(field);
        int same = 0;
        for (const QString &item : items) {
            if (isBareColumnName(item.section(QLatin1Char('.'), -1)) && bare(item) == mine)
                ++same;
        }
        if (same > 1 && isBareColumnName(field.section(QLatin1Char('.'), -1)))
            field = QString::number(itemOffset() + dc + 1);
    }
    return QStringLiteral(" order by ") + field + (m_sort < 0 ? QStringLiteral(" desc") : QString());
}

QString StringGridCore::ConditionText() const {
    QString cond = WhereText;
    // Every "%d" in WhereText becomes the absolute ParentId, so -5 and 5 give the same condition.
    cond.replace(QStringLiteral("%d"), QString::number(std::abs(ParentId)));
    // Filters belong before a GROUP BY; filters on aggregates become its HAVING.
    static const QRegularExpression groupBy(QStringLiteral("\\bgroup\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m;
    qsizetype at = -1;
    auto it = groupBy.globalMatch(cond);
    // The last GROUP BY is the split point, so one inside an earlier subquery does not split the
    // condition.
    while (it.hasNext()) {
        m = it.next();
        at = m.capturedStart();
    }
    QString head = at >= 0 ? cond.left(at) : cond;
    QString tail = at >= 0 ? cond.mid(at) : QString();
    QString having;
    for (const GridColumn &c : m_columns) {
        if (c.filterOp == 0)
            continue;
        const QString piece = GridFilterCondition(c, TableName);
        // Aggregate filters go to HAVING only when there is a GROUP BY; without one they join the
        // WHERE like any other filter.
        if (at >= 0 && IsAggregateField(c.field)) {
            having += (having.isEmpty() ? QStringLiteral(" having") : QStringLiteral(" and")) + piece;
            continue;
        }
        // A head that is blank gets " where ". One already containing "WHERE" anywhere,
        // upper-cased, gets " and ". Anything else, such as a join clause alone, gets " where "
        // appended.
        if (head.trimmed().isEmpty())
            head = QStringLiteral(" where ");
        else if (head.trimmed().toUpper().contains(QLatin1String("WHERE")))
            head += QStringLiteral(" and ");
        else
            head += QStringLiteral(" where ");
        head += piece;
    }
    // Example: WhereText "group by T.B", a filter on NAME and one on "count(*)" give " where (…)
    // group by T.B having (…)".
    if (at >= 0)
        return head + QLatin1Char(' ') + tail + having;
    return head;
}

QString StringGridCore::ComposeSelect() const {
    // The item order is fixed: key, text colour field, back colour field, then the visible fields.
    // itemOffset, TextColour, BackColour and OrderByText's numeric position all depend on it.
    QString list;
    if (!TextColourField.isEmpty())
        list += TextColourField + QLatin1Char(',');
    if (!BackColourField.isEmpty())
        list += BackColourField + QLatin1Char(',');
    QStringList fields;
    for (int f : m_visible)
        fields << m_columns[f].field;
    list += fields.join(QLatin1Char(','));
    QString key = KeyWithoutTable ? KeyField : TableName + QLatin1Char('.') + KeyField;
    // ExtraTables is appended straight after TableName; PrepareSelect has made it start with a
    // comma.
    return QStringLiteral("Select ") + (Distinct ? QStringLiteral("distinct ") : QString()) + key + QLatin1Char(',') + list
           + QStringLiteral(" from ") + TableName + ExtraTables + QLatin1Char(' ') + ConditionText() + QLatin1Char(' ')
           + OrderByText() + QLatin1Char(';');
}

int StringGridCore::itemOffset() const {
    // The number of select items before the first visible column: the key plus one per colour
    // field, so 3 when both colour fields are set.
    return 1 + (TextColourField.isEmpty() ? 0 : 1) + (BackColourField.isEmpty() ? 0 : 1);
}

bool StringGridCore::LoadData(int sort) {
    // Data, overrides, error and cache are cleared first, so a failed load leaves an empty grid,
    // and no slot keeps a line from the previous result.
    m_data.clear();
    m_overrideBack.clear();
    m_overrideText.clear();
    m_lastError.clear();
    for (CacheSlot &s : m_cache)
        s.row = -1;
    // Taken once per load, so all Date2 day counts of a load use the same day.
    m_today = QDate::currentDate();
    TSQLDATA *db = SQLDATA;
    if (!db) {
        m_lastError = QStringLiteral("Není připojena databáze.");
        return false;
    }
    if (m_columns.isEmpty()) {
        // With no columns defined, one row is read to take every field name as a column with
        // itself as caption. The comma is added locally because PrepareSelect has not yet prefixed
        // ExtraTables.
        TMKDATASET probe;
        const QString extra = ExtraTables.isEmpty() || ExtraTables.trimmed().startsWith(QLatin1Char(',')) ? ExtraTables
                                                                                                          : QLatin1Char(',') + ExtraTables;
        const QString sql = QStringLiteral("Select FIRST 1 * from ") + TableName + extra + QLatin1Char(' ');
        try {
            db->FillDataset(sql, probe);
        } catch (const SqlReadError &e) {
            m_lastError = e.message();
            prompt().message(sql + QStringLiteral("\r\n") + e.message(), Prompt::Kind::Error);
            return false;
        }
        for (int i = 1; i <= probe.FieldCount(); ++i)
            AddColumn(probe.FieldName(i), probe.FieldName(i));
    }
    const QString sql = PrepareSelect(sort);
    try {
        db->FillDataset(sql, m_data);
    } catch (const SqlReadError &e) {
        m_data.clear();
        m_lastError = e.message();
        prompt().message(sql + QStringLiteral("\r\n") + e.message(), Prompt::Kind::Error);
        return false;
    }
    // A search hit past the new last row is dropped.
    if (m_hitRow > RowCount())
        ZrusOznaceniVyhledani();
    // Kept colourings are applied again in the order they were kept, rebuilding the override lists
    // that were cleared above.
    for (const Colouring &op : std::as_const(m_colourings))
        colour(op);
    return true;
}

QString StringGridCore::PrepareSelect(int sort) {
    // The comma is prefixed here, so ExtraTables must list further tables.
    if (!ExtraTables.isEmpty() && !ExtraTables.trimmed().startsWith(QLatin1Char(',')))
        ExtraTables = QLatin1Char(',') + ExtraTables;
    ResolveVisibleColumns();
    // 0 keeps the current sort. The same column as the current one flips the direction whatever
    // sign is passed: 3 then 3 gives -3, then 3 again. A different column takes the given value
    // and sign.
    if (sort != 0) {
        if (std::abs(sort) == std::abs(m_sort))
            m_sort = m_sort > 0 ? -m_sort : std::abs(sort);
        else
            m_sort = sort;
    }
    m_kinds.clear();
    for (int f : m_visible) {
        const GridValueKind k = m_columns[f].kind();
        // Kinds are per display column. A Decimal column that is a whole-number expression, such
        // as "count(*)", shows as Integer: "7" rather than "7.00".
        m_kinds << (k == GridValueKind::Decimal && IsWholeNumberExpression(m_columns[f].field) ? GridValueKind::Integer : k);
    }
    // Must follow ResolveVisibleColumns, because it stores display positions.
    resolveStrikeAndColourColumns();
    return ComposeSelect();
}

bool StringGridCore::Refresh() {
    // The transaction is restarted, when there is a connection, before reloading with the current
    // sort unchanged.
    if (SQLDATA)
        SQLDATA->RestartTransaction();
    return LoadData(0);
}

void StringGridCore::resolveStrikeAndColourColumns() {
    // Each is set to the first visible column whose field matches case-insensitively, as a display
    // index, and is -1 when none matches or the setting is empty.
    m_strikeColumn = m_colourColumn = -1;
    for (int dc = 0; dc < m_visible.size(); ++dc) {
        const QString &field = m_columns[m_visible[dc]].field;
        if (m_strikeColumn < 0 && !StrikeField.isEmpty() && field.compare(StrikeField, Qt::CaseInsensitive) == 0)
            m_strikeColumn = dc;
        if (m_colourColumn < 0 && !ColourField.isEmpty() && field.compare(ColourField, Qt::CaseInsensitive) == 0)
            m_colourColumn = dc;
    }
}

int StringGridCore::ZSL(int displayColumn) const {
    // Display column to index in m_columns, -1 out of range; PSL below is the reverse, -1 when the
    // field is not visible.
    return displayColumn >= 0 && displayColumn < m_visible.size() ? m_visible[displayColumn] : -1;
}

int StringGridCore::PSL(int fieldIndex) const { return int(m_visible.indexOf(fieldIndex)); }

QString StringGridCore::Caption(int displayColumn) const {
    const int f = ZSL(displayColumn);
    return f < 0 ? QString() : m_columns[f].caption;
}

const QStringList &StringGridCore::decoded(int row) const {
    // On a miss the line is decoded and stored; a row outside the data gives an empty list. The
    // reference stays valid only until another row with the same slot is decoded, so callers use
    // it at once.
    CacheSlot &slot = m_cache[size_t(row) % m_cache.size()];
    if (slot.row != row) {
        slot.items = row >= 0 && row < m_data.lines().size() ? DecodeCommaLine(m_data.lines().at(row)) : QStringList();
        slot.row = row;
    }
    return slot.items;
}

QString StringGridCore::Cell(int row, int displayColumn) const {
    // Row 0 gives captions. A data cell is read at itemOffset plus the display column and
    // formatted by the column's kind, and a short line gives an empty cell.
    if (row == 0)
        return Caption(displayColumn);
    if (row < 1 || row > RowCount() || displayColumn < 0 || displayColumn >= m_visible.size())
        return {};
    const QStringList &items = decoded(row);
    const int i = itemOffset() + displayColumn;
    const QString stored = i < items.size() ? items.at(i) : QString();
    return GridDisplayValue(stored, m_kinds.value(displayColumn), m_today);
}

QString StringGridCore::RowKey(int row) const {
    if (row < 1 || row > RowCount())
        return {};
    // Item 0 is the key as loaded, with no formatting by kind.
    return decoded(row).value(0);
}

bool StringGridCore::RightAligned(int displayColumn) const { return IsRightAligned(m_kinds.value(displayColumn)); }

bool StringGridCore::ColumnFiltered(int displayColumn) const {
    const int f = ZSL(displayColumn);
    return f >= 0 && m_columns[f].filterOp != 0;
}

int StringGridCore::TextColour(int row) const {
    // Precedence rises down the method. The default comes first, then a nonzero value of the row's
    // text colour item, then the colour condition. The condition applies when ColourTextColour is
    // nonzero and the displayed text equals ColourText, so a Boolean column compares "Ano" or
    // "Ne". An override list covering the row wins over all, row 0 included.
    int colour = DefaultTextColour;
    if (row >= 1 && row <= RowCount()) {
        if (!TextColourField.isEmpty()) {
            const int c = decoded(row).value(1).trimmed().toInt();
            if (c != 0)
                colour = c;
        }
        if (m_colourColumn >= 0 && ColourTextColour != 0 && Cell(row, m_colourColumn) == ColourText)
            colour = ColourTextColour;
    }
    if (row >= 0 && row < m_overrideText.size())
        colour = m_overrideText[row];
    return colour;
}

int StringGridCore::BackColour(int row) const {
    int colour = DefaultBackColour;
    if (row >= 1 && row <= RowCount()) {
        if (!BackColourField.isEmpty()) {
            // The back colour item is 1 without a text colour field and 2 with one, matching
            // ComposeSelect's order.
            const int c = decoded(row).value(TextColourField.isEmpty() ? 1 : 2).trimmed().toInt();
            if (c != 0)
                colour = c;
        }
        if (m_colourColumn >= 0 && ColourBackColour != 0 && Cell(row, m_colourColumn) == ColourText)
            colour = ColourBackColour;
    }
    if (row >= 0 && row < m_overrideBack.size())
        colour = m_overrideBack[row];
    return colour;
}

bool StringGridCore::StruckOut(int row) const {
    // Compares displayed text, both sides trimmed.
    return m_strikeColumn >= 0 && Cell(row, m_strikeColumn).trimmed() == StrikeText.trimmed();
}

QString StringGridCore::RowCountText() const { return RecordCountText(RowCount()); }

void StringGridCore::FillRowColours(bool textList, bool backList, int colour) {
    // Each public colouring is kept and applied now; LoadData applies it again after every reload.
    keep(Colouring{Colouring::Fill, 0, 0, 0, 0, colour, 0, textList, backList});
    this->colour(m_colourings.last());
}

void StringGridCore::BandRows(int column, int colourA, int colourB, bool textList, bool backList) {
    keep(Colouring{Colouring::Band, column, 0, 0, 0, colourA, colourB, textList, backList});
    colour(m_colourings.last());
}

void StringGridCore::MarkChain(int fromA, int fromB, int toA, int toB, int mismatchColour, int partialColour, bool textList,
                               bool backList) {
    keep(Colouring{Colouring::Chain, fromA, fromB, toA, toB, mismatchColour, partialColour, textList, backList});
    colour(m_colourings.last());
}

// The same operation asked for again (an owner colouring after each load) is kept once, at the end.
void StringGridCore::keep(const Colouring &op) {
    // Equality covers every field, so the same kind with other columns or colours is a separate
    // entry. Entries apply in list order, later ones overwriting earlier rows.
    m_colourings.removeAll(op);
    m_colourings << op;
}

void StringGridCore::colour(const Colouring &op) {
    switch (op.kind) {
    case Colouring::Fill:
        fillRows(op.textList, op.backList, op.colour1);
        break;
    case Colouring::Band:
        bandRows(op.a, op.colour1, op.colour2, op.textList, op.backList);
        break;
    case Colouring::Chain:
        markChain(op.a, op.b, op.c, op.d, op.colour1, op.colour2, op.textList, op.backList);
        break;
    }
}

void StringGridCore::fillRows(bool textList, bool backList, int colour) {
    // The lists hold RowCount()+1 entries so they are indexed by row number, caption row included;
    // a fill replaces the whole of each chosen list.
    const int n = RowCount() + 1;
    if (textList)
        m_overrideText = QList<int>(n, colour);
    if (backList)
        m_overrideBack = QList<int>(n, colour);
}

void StringGridCore::bandRows(int column, int colourA, int colourB, bool textList, bool backList) {
    const int n = RowCount() + 1;
    // A list long enough is kept, so only its row 0 keeps the earlier colour; rows 1 and on are
    // overwritten below.
    if (textList && m_overrideText.size() < n)
        m_overrideText = QList<int>(n, colourB);
    if (backList && m_overrideBack.size() < n)
        m_overrideBack = QList<int>(n, colourB);
    bool flag = false;
    for (int r = 1; r < n; ++r) {
        // The band flips at each row whose cell differs from the row above. Row 1 is compared with
        // the caption row, so it usually starts with colourB. With column -1 it flips every row
        // (B, A, B…); values x, x, y give B, B, A.
        if (column == -1 || Cell(r, column) != Cell(r - 1, column))
            flag = !flag;
        const int colour = flag ? colourB : colourA;
        if (textList)
            m_overrideText[r] = colour;
        if (backList)
            m_overrideBack[r] = colour;
    }
}

void StringGridCore::markChain(int fromA, int fromB, int toA, int toB, int mismatchColour, int partialColour, bool textList,
                               bool backList) {
    // Rows never found mismatched keep their colour, which is partialColour when the list is
    // created here.
    const int n = RowCount() + 1;
    if (textList && m_overrideText.size() < n)
        m_overrideText = QList<int>(n, partialColour);
    if (backList && m_overrideBack.size() < n)
        m_overrideBack = QList<int>(n, partialColour);
    auto set = [&](int r, int colour) {
        if (textList)
            m_overrideText[r] = colour;
        if (backList)
            m_overrideBack[r] = colour;
    };
    for (int r = 1; r + 1 < n; ++r) {
        // Each row's toA and toB texts, joined, must equal the next row's fromA and fromB, joined.
        // Example: row r with "5" and "7" and row r+1 with "5" and "8" mismatch, but toA matches,
        // so both rows get partialColour.
        if (Cell(r + 1, fromA) + Cell(r + 1, fromB) != Cell(r, toA) + Cell(r, toB)) {
            set(r, mismatchColour);
            set(r + 1, mismatchColour);
            const QString toAText = Cell(r, toA), toBText = Cell(r, toB);
            if ((!toAText.isEmpty() && Cell(r + 1, fromA) == toAText) || (!toBText.isEmpty() && Cell(r + 1, fromB) == toBText)) {
                set(r, partialColour);
                set(r + 1, partialColour);
            }
        }
    }
}

void StringGridCore::ApplyOddEvenColours() {
    const UserSettings &s = Settings();
    // Banding runs only when either setting differs from 0xFFFFFF, the value ResetDefinition gives
    // DefaultBackColour. It goes through BandRows, so it is kept and reapplied on reload, coloring
    // only backgrounds, odd rows with oddRowColour.
    if (s.oddRowColour != 0xFFFFFF || s.evenRowColour != 0xFFFFFF)
        BandRows(-1, s.evenRowColour, s.oddRowColour, false, true);
}

// Scans from startRow, at least 1, row by row and display column by column. The first hit is
// stored in m_hitColumn and m_hitRow and its row returned; -1 means no hit or an invalid pattern.
int StringGridCore::SearchAll(const QString &text, int startRow, const GridSearchOptions &options, QString *error) {
    const QString needle = normaliseForSearch(text, options);
    QRegularExpression re;
    if (options.regularExpression) {
        // The pattern is the normalised needle, so it is trimmed and, unless case-sensitive,
        // upper-cased too; wholeValue only anchors its start.
        re.setPattern((options.wholeValue ? QStringLiteral("^") : QString()) + needle);
        if (!re.isValid()) {
            if (error)
                *error = QStringLiteral("Chybný regulární výraz !");
            return -1;
        }
    }
    for (int r = std::max(1, startRow); r <= RowCount(); ++r) {
        for (int c = 0; c < ColumnCount(); ++c) {
            const QString cell = normaliseForSearch(Cell(r, c), options);
            bool hit;
            if (options.regularExpression)
                hit = re.match(cell).hasMatch();
            else if (options.wholeValue)
                hit = cell == needle;
            else
                hit = cell.contains(needle);
            if (hit) {
                m_hitColumn = c;
                m_hitRow = r;
                return r;
            }
        }
    }
    return -1;
}

int StringGridCore::SearchColumn(int displayColumn, const QString &text) {
    // A trimmed, case-insensitive exact match on displayed text, from row 1; the hit is stored as
    // in SearchAll.
    const QString needle = text.trimmed();
    for (int r = 1; r <= RowCount(); ++r) {
        if (Cell(r, displayColumn).trimmed().compare(needle, Qt::CaseInsensitive) == 0) {
            m_hitColumn = displayColumn;
            m_hitRow = r;
            return r;
        }
    }
    return -1;
}

QStringList StringGridCore::ColumnValues(int displayColumn) const {
    QStringList values;
    values.reserve(RowCount());
    for (int r = 1; r <= RowCount(); ++r)
        values << Cell(r, displayColumn);
    // Duplicates are removed by exact text, so values differing only in case both stay before the
    // Czech sort.
    values.removeDuplicates();
    SortCzech(values);
    return values;
}

bool StringGridCore::ColumnSummable(int displayColumn) const {
    const int f = ZSL(displayColumn);
    return f >= 0 && m_columns[f].summable;
}

double StringGridCore::ColumnTotal(int displayColumn) const {
    // Sums displayed text, so Decimal cells shown as "12.50" and Date2 day counts both parse.
    double sum = 0;
    for (int r = 1; r <= RowCount(); ++r)
        sum += GridCellNumber(Cell(r, displayColumn));
    return sum;
}

QString StringGridCore::SumaSloupce(int displayColumn) const {
    if (!ColumnSummable(displayColumn))
        return LangText(1001);
    // The first placeholder gets the total 20 characters wide with 10 decimals: 12.5 gives seven
    // blanks and "12.5000000000".
    return formatText(LangText(1007), {QStringLiteral("%1").arg(ColumnTotal(displayColumn), 20, 'f', 10)});
}

QString StringGridCore::SaveColumnOrder(const QStringList &visibleCaptions) {
    // Returns an error text or empty. Each caption maps to the first column with that caption,
    // case-insensitively; unknown captions are dropped.
    if (LayoutName.isEmpty())
        return LangText(1062);
    QList<int> order;
    for (const QString &caption : visibleCaptions) {
        for (int f = 0; f < m_columns.size(); ++f) {
            if (m_columns[f].caption.compare(caption, Qt::CaseInsensitive) == 0) {
                order << f;
                break;
            }
        }
    }
    // Example: captions "Name" and "Id" for columns 2 and 0 give "ZSL_X,2,0,".
    QString record = QStringLiteral("ZSL_") + LayoutName + QLatin1Char(',');
    for (int f : order)
        record += QString::number(f) + QLatin1Char(',');
    UserSettings &s = Settings();
    s.gridLayouts = GridStoreLayoutRecord(s.gridLayouts, record);
    // The new order applies at once; search state and sort are reset because display positions
    // have changed.
    m_visible = order;
    m_searchMode = -1;
    ZrusOznaceniVyhledani();
    m_sort = 0;
    return {};
}

QString StringGridCore::SaveColumnWidths(const QList<int> &widths) {
    if (LayoutName.isEmpty())
        return LangText(1062);
    // Widths are keyed by LayoutName itself, without "ZSL_", so they and the column order are
    // separate records in the same string. Example: "X,80,120,".
    QString record = LayoutName + QLatin1Char(',');
    for (int w : widths)
        record += QString::number(w) + QLatin1Char(',');
    UserSettings &s = Settings();
    s.gridLayouts = GridStoreLayoutRecord(s.gridLayouts, record);
    return {};
}

QList<int> StringGridCore::SavedWidths() const {
    QList<int> widths;
    if (LayoutName.isEmpty())
        return widths;
    const QString record = GridLayoutRecord(Settings().gridLayouts, LayoutName);
    // Item 0 is the key. A missing record splits into one empty item, which is removed, giving no
    // widths; a non-numeric width reads as 0.
    QStringList items = record.split(QLatin1Char(','));
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast(); // every number is followed by ","
    for (int i = 1; i < items.size(); ++i)
        widths << items[i].trimmed().toInt();
    return widths;
}

QStringList StringGridCore::CsvLines() const {
    QStringList lines;
    // The caption row comes first; a ';' in a cell becomes ',' so it cannot split the cell.
    for (int r = 0; r <= RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ColumnCount(); ++c)
            cells << Cell(r, c).replace(QLatin1Char(';'), QLatin1Char(','));
        lines << cells.join(QLatin1Char(';'));
    }
    return lines;
}

QStringList StringGridCore::HtmlLines() const {
    QStringList lines{QStringLiteral("<TABLE border=1>")};
    for (int r = 0; r <= RowCount(); ++r) {
        lines << QStringLiteral("<TR>");
        for (int c = 0; c < ColumnCount(); ++c) {
            const QString cell = Cell(r, c);
            // Blank cells get "&nbsp;" so each cell has content, and other text is escaped;
            // captions are bold.
            QString text = cell.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : cell.toHtmlEscaped();
            if (r == 0)
                text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
            lines << QStringLiteral("<TD>") + text + QStringLiteral("</TD>");
        }
        lines << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</TABLE>");
    return lines;
}

namespace {
QString writeLines(const QString &path, const QStringList &lines) {
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was. Every line, the last included, ends with CRLF, and the result is the error text or
    // empty.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    // The system's text is Windows-1250 throughout.
    auto encode = QStringEncoder("windows-1250");
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += encode(l + QStringLiteral("\r\n"));
    return WriteWhole(f, bytes) && CommitWhole(f) ? QString() : f.errorString();
}
} // namespace

QString StringGridCore::ExportCSV(const QString &path) const { return writeLines(path, CsvLines()); }
QString StringGridCore::ExportHTML(const QString &path) const { return writeLines(path, HtmlLines()); }

QString StringGridCore::ColumnClipboardText(int displayColumn) const {
    QString out;
    // Data cells only, each followed by ';', the last included.
    for (int r = 1; r <= RowCount(); ++r)
        out += Cell(r, displayColumn) + QLatin1Char(';');
    return out;
}

QList<QPair<int, QString>> StringGridCore::MailAddresses(int displayColumn) const {
    QList<QPair<int, QString>> out;
    for (int r = 1; r <= RowCount(); ++r) {
        // Any trimmed cell containing '@' counts, paired with its row number.
        const QString cell = Cell(r, displayColumn).trimmed();
        if (cell.contains(QLatin1Char('@')))
            out << qMakePair(r, cell);
    }
    return out;
}

QString StringGridCore::PrintHtml() const {
    QString html = QStringLiteral("<html><body style=\"font-family:'Times New Roman'; color:black\">"
                                  "<p style=\"font-size:36pt; font-weight:bold\">Zorva</p>"
                                  "<table cellspacing=0 cellpadding=4 style=\"font-size:20pt\"><thead><tr>");
    for (int c = 0; c < ColumnCount(); ++c)
        html += QStringLiteral("<th align=left>") + Caption(c).toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead><tbody>");
    for (int r = 1; r <= RowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < ColumnCount(); ++c)
            html += QStringLiteral("<td%1>").arg(RightAligned(c) ? QStringLiteral(" align=right") : QString())
                    + Cell(r, c).toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("<tr style=\"font-weight:bold\">");
    for (int c = 0; c < ColumnCount(); ++c) {
        QString total;
        if (ColumnSummable(c)) {
            const double t = ColumnTotal(c);
            // Whole totals below 1e15 print without decimals, others with two: 12 gives "12" and
            // 12.5 gives "12.50". Columns that are not summable get an empty cell.
            total = t == std::floor(t) && std::abs(t) < 1e15 ? QString::number(qint64(t)) : QString::number(t, 'f', 2);
        }
        html += QStringLiteral("<td align=right><b>") + total + QStringLiteral("</b></td>");
    }
    html += QStringLiteral("</tr></tbody></table></body></html>");
    return html;
}

bool StringGridCore::DeleteRow(int row, int displayColumn) {
    // Returns true only when a row was actually deleted. A key that is not an integer stops before
    // any question.
    if (row < 1 || row > RowCount() || !SQLDATA)
        return false;
    const QString key = RowKey(row);
    bool ok = false;
    const int id = key.trimmed().toInt(&ok);
    if (!ok)
        return false;
    // Records with rights columns are deleted only by members of their delete group. The check
    // here spares the question; the delete itself carries the same condition, so a right taken
    // away in the meantime still stops it.
    const QString keyCondition = TableName + QLatin1Char('.') + KeyField + QLatin1Char('=') + QString::number(id);
    QString rightCondition;
    // The rights check applies only when the table has an F_SMAZAT column.
    if (!SQLDATA->FieldTypeName(TableName.toUpper(), QStringLiteral("F_SMAZAT")).isEmpty()) {
        const QString f = TableName + QStringLiteral(".F_SMAZAT");
        // A null or 0 group allows anyone; otherwise the group must be one of the session's, and
        // the in list is added only when the session has groups.
        rightCondition = QStringLiteral(" and ((") + f + QStringLiteral(" is null) or (") + f + QStringLiteral("=0)");
        if (!Session::groups().isEmpty())
            rightCondition += QStringLiteral(" or (") + f + QStringLiteral(" in (") + Session::groupListText() + QStringLiteral("))");
        rightCondition += QLatin1Char(')');
        const int group = SQLDATA->SelectInt(QStringLiteral("select F_SMAZAT from ") + TableName + QStringLiteral(" where ") + keyCondition);
        // A row whose group is not 0 and not one of the session's is refused before asking.
        if (group != 0 && !Session::groups().contains(group)) {
            prompt().message(LangText(1025), Prompt::Kind::Error);
            return false;
        }
    }
    // The question's placeholders get a line break, the row number and the row's displayed cell.
    if (!prompt().ask(formatText(LangText(1061), {QStringLiteral("\r\n"), QString::number(row), Cell(row, displayColumn)})))
        return false;
    const bool locking = SQLDATA->NetMode() != 0;
    // Locking is used only when NetMode is nonzero, and is released after the delete whether it
    // failed or not.
    if (locking && !SQLDATA->LockRecord(TableName, id, 2)) {
        prompt().message(LangText(1147), Prompt::Kind::Error);
        return false;
    }
    const QString sql = QStringLiteral("delete from ") + TableName + QStringLiteral(" where ") + keyCondition + rightCondition + QLatin1Char(';');
    int rows = 0;
    const QString error = SQLDATA->ExecSQLCount(sql, &rows);
    if (locking)
        SQLDATA->UnlockTable(TableName);
    if (!error.isEmpty()) {
        prompt().message(sql + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
        return false;
    }
    ZrusOznaceniVyhledani();
    // With a rights condition, a delete that removed nothing may mean the group has changed. A row
    // still found by the key after the restart is a refusal; an absent row was already gone, and
    // the refresh shows it.
    if (rows == 0 && !rightCondition.isEmpty()) {
        SQLDATA->RestartTransaction();
        if (SQLDATA->SelectInt(QStringLiteral("select count(*) from ") + TableName + QStringLiteral(" where ") + keyCondition) > 0) {
            prompt().message(LangText(1025), Prompt::Kind::Error);
            Refresh();
            return false;
        }
    }
    Refresh();
    return rows > 0;
}
