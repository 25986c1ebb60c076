/*
 * Reads the event lines of a day range with one event-query statement and indexes them by whole
 * day, and writes or deletes the per-user day colours. load clears everything, runs the statement
 * and passes each returned row's value columns to addRow. addRow appends the parsed line to
 * m_lines and its index to that day's list in m_byDay. count, linesOf and line then reach a day's
 * lines only through that hash. The day-colour functions build SQL text, run it through the data
 * layer and call NotifyChange only after a success.
 */
#include "monthgriddata.h"

#include "calendardates.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "eventquery.h"

#include <cmath>

namespace {
// Any time of day keys to its date: 45000.75 and 45000.1 both give 45000.
int dayKey(double date) { return int(std::floor(date)); }

// "D.M.YYYY" as the data layer writes a date; the day serial, or no value.
std::optional<double> dayOfText(const QString &text) {
    // Only the text before the first blank is parsed, so a trailing time is ignored; a text
    // without a blank is parsed whole.
    const QString date = text.section(QLatin1Char(' '), 0, 0);
    return ParseDate(DateForm::CzechDate, date);
}

// The time part of a start "D.M.YYYY H:MM:SS" as H:MM; empty without one.
QString startText(const QString &start) {
    // A start ending in "9:30:00" gives "9:30" (the last colon lies after the first). A time with
    // a single colon, such as "9:30", comes back unchanged, because both searches find the same
    // colon.
    const int blank = start.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {};
    const QString time = start.mid(blank + 1).trimmed();
    const int second = time.lastIndexOf(QLatin1Char(':'));
    return second > time.indexOf(QLatin1Char(':')) ? time.left(second) : time;
}
} // namespace

QString CalendarEventLine::text() const { return start.isEmpty() ? title : start + QLatin1Char(' ') + title; }

QString CalendarLinesQuery(const QString &categoryList, bool mainCategoryMode, double from, double to, bool showInactive) {
    // The day column and one literal bar column go in front of the day-line columns, so the day
    // lands at index 0 and the values at the even indexes from 2.
    return EventQuery(QStringLiteral("ku.datum,\"¦\",") + EventsOfDayColumns(), categoryList, false, mainCategoryMode, from, to,
                      showInactive);
}

bool CalendarLines::load(TSQLDATA &db, const QString &categoryList, bool mainCategoryMode, double from, double to,
                         bool showInactive, QString *error) {
    clear();
    // The floored bounds are both what from() and to() report and what the statement receives.
    m_from = std::floor(from);
    m_to = std::floor(to);
    // A static object, so that at() can hand back a reference for a missing column.
    static const FieldText empty;
    try {
        // The values sit at the even places; the odd ones are the literal bar columns.
        db.Query(CalendarLinesQuery(categoryList, mainCategoryMode, m_from, m_to, showInactive), nullptr,
                 [&](const QList<FieldText> &row) {
                     // A row shorter than expected yields empty text for its missing columns. If
                     // the day column itself is missing, addRow drops the row.
                     auto at = [&](int i) -> const QString & { return i < row.size() ? row.at(i).text : empty.text; };
                     addRow(at(0), at(2), at(4), at(6), at(8), at(10), at(12), at(14), at(16));
                 });
    } catch (const SqlReadError &e) {
        // Rows added before the exception are discarded as well, not only the ones that failed.
        clear();
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

void CalendarLines::clear() {
    m_lines.clear();
    m_byDay.clear();
}

void CalendarLines::addRow(const QString &day, const QString &key, const QString &colour, const QString &category,
                           const QString &title, const QString &start, const QString &type, const QString &alarm,
                           const QString &active) {
    const std::optional<double> date = dayOfText(day);
    // A row whose day does not parse is skipped entirely and gets no index.
    if (!date)
        return;
    CalendarEventLine line;
    line.date = *date;
    line.key = key.trimmed().toInt();
    bool ok = false;
    const int c = colour.trimmed().toInt(&ok);
    // An empty or non-numeric colour leaves the optional unset; the HTML export then writes the
    // line without a colour.
    if (ok)
        line.colour = c;
    line.category = category.trimmed();
    line.title = title.trimmed();
    line.start = startText(start.trimmed());
    line.type = type.trimmed().toInt();
    // Alarm only for exactly "1", but active unless exactly "0": an empty value counts as active
    // and as no alarm.
    line.alarm = alarm.trimmed() == QLatin1String("1");
    line.active = active.trimmed() != QLatin1String("0");
    // The index is taken before the append, so it equals the position the line is about to take.
    m_byDay[dayKey(line.date)].append(int(m_lines.size()));
    m_lines.append(std::move(line));
}

int CalendarLines::count(double day) const {
    auto it = m_byDay.constFind(dayKey(day));
    return it == m_byDay.constEnd() ? 0 : int(it->size());
}

QList<CalendarEventLine> CalendarLines::linesOf(double day) const {
    QList<CalendarEventLine> result;
    auto it = m_byDay.constFind(dayKey(day));
    if (it == m_byDay.constEnd())
        return result;
    result.reserve(it->size());
    for (int i : *it)
        result << m_lines.at(i);
    return result;
}

const CalendarEventLine *CalendarLines::line(double day, int index) const {
    auto it = m_byDay.constFind(dayKey(day));
    // The pointer refers into m_lines and may be invalidated by a later addRow, clear or load.
    if (it == m_byDay.constEnd() || index < 0 || index >= it->size())
        return nullptr;
    return &m_lines.at(it->at(index));
}

namespace {
QString dayLiteral(double date) { return DateTextToSQL(ShortDateText(date)); }
} // namespace

QString DayColourDeleteStatement(double date, int userId) {
    // The row is matched by both day and user, so deleting for a user never touches the row of
    // user 0, and the reverse.
    return QStringLiteral("delete from KU_BARVA where (DATUM=") + dayLiteral(date) + QStringLiteral(") and (ADRESAR_ZAKL_ID=")
           + QString::number(userId) + QStringLiteral(") ");
}

QStringList DayColourSaveBatch(double date, int userId, int colour) {
    // The delete runs first in the same batch, so the insert never adds a second row for that user
    // and day.
    return {DayColourDeleteStatement(date, userId), QStringLiteral("insert into KU_BARVA(DATUM,ADRESAR_ZAKL_ID,BARVA)  values(")
                                                        + dayLiteral(date) + QLatin1Char(',') + QString::number(userId)
                                                        + QLatin1Char(',') + QString::number(colour) + QStringLiteral(");")};
}

QString SaveDayColour(TSQLDATA &db, double date, int userId, int colour) {
    // Only the low 24 bits are tested, so a value with only higher bits set, such as 0x01000000,
    // is refused as black too.
    if ((colour & 0xFFFFFF) == 0)
        return QStringLiteral("Černá barva nelze použít !");
    const QStringList batch = DayColourSaveBatch(date, userId, colour);
    int failed = -1;
    const QString error = db.ExecSQLList(batch, &failed);
    if (!error.isEmpty())
        return batch.value(failed) + QLatin1Char('\n') + error;
    db.NotifyChange();
    return {};
}

QString DeleteDayColour(TSQLDATA &db, double date, int userId) {
    const QString sql = DayColourDeleteStatement(date, userId);
    const QString error = db.ExecSQL(sql);
    if (!error.isEmpty())
        return sql + QLatin1Char('\n') + error;
    db.NotifyChange();
    return {};
}
