/*
 * Works out the look and geometry of a month view: day colours from the user's settings, how many
 * event lines fit in a day cell, what a click in a cell means, and a grid that maps between serial
 * dates, columns, rows and pixel rectangles. Column 0 holds the week numbers and row 0 the header;
 * day cells use columns 1 to 7 and rows from 1. The stored start date, row count, size and the
 * Sunday-first and narrow-weekend flags feed every grid computation.
 */
#include "monthgrid.h"

#include "calendardates.h"
#include "data/usersettings.h"

#include <QDate>

#include <algorithm>
#include <cmath>

// The first thirteen colours come by fixed index from calendarColours, the last three from
// yearColours.
CalendarColours CalendarColours::fromSettings(const UserSettings &s) {
    CalendarColours c;
    const auto &m = s.calendarColours;
    c.noCategoryText = m[0];
    c.overflowBar = m[1];
    c.headerText = m[2];
    c.headerBack = m[3];
    c.weekText = m[4];
    c.weekBack = m[5];
    c.todayText = m[6];
    c.todayBack = m[7];
    c.dayBack = m[8];
    c.dayText = m[9];
    c.holidayBack = m[10];
    c.holidayText = m[11];
    c.usedBack = m[12];
    c.gapText = s.yearColours[0];
    c.gapBack = s.yearColours[1];
    c.weekendFrame = s.yearColours[2];
    return c;
}

// Later steps override earlier ones: a holiday beats today, any event beats a holiday, and a
// nonzero day colour beats all of them. look.today still records today.
DayLook LookOfDay(const CalendarColours &colours, bool today, bool holiday, int eventCount, std::optional<int> dayColour) {
    DayLook look;
    look.today = today;
    look.background = today ? colours.todayBack : colours.dayBack;
    look.text = today ? colours.todayText : colours.dayText;
    if (holiday) {
        look.background = colours.holidayBack;
        look.text = colours.holidayText;
    }
    if (eventCount > 0)
        look.background = colours.usedBack;
    if (dayColour && *dayColour != 0)
        look.background = *dayColour;
    return look;
}

// With 13 as the line height, as in the formula: height 80, one mark and five events give room 80
// − 24 − 13 = 43, and 43/13 + 1 = 4 lines.
int FittingLines(int rowHeight, int marks, int events) {
    if (events <= 0)
        return 0;
    // 13·(i − 1) + 24 + 13·marks ≤ height
    const int room = rowHeight - 24 - kLineHeight * marks;
    if (room < 0)
        return 0;
    return std::min(events, room / kLineHeight + 1);
}

// The cell reads top down as the date line, one line per mark, then event lines. A click on a mark
// returns the default click, and one below the fitting lines shows the day list when events are
// hidden, or starts a new event otherwise.
DayClick ResolveDayClick(int y, int rowHeight, int marks, int events, bool emptyDayIsNew) {
    DayClick click;
    if (events <= 0) {
        click.kind = emptyDayIsNew ? DayClick::NewEvent : DayClick::Nothing;
        return click;
    }
    if (y < kDateLineHeight) {
        click.kind = DayClick::DayList;
        return click;
    }
    if (y < kDateLineHeight + kLineHeight * marks)
        return click;
    const int line = (y - kDateLineHeight - kLineHeight * marks) / kLineHeight;  // 0-based
    const int fitting = FittingLines(rowHeight, marks, events);
    if (line < fitting) {
        click.kind = DayClick::OpenEvent;
        click.line = line;
    } else {
        click.kind = fitting < events ? DayClick::DayList : DayClick::NewEvent;
    }
    return click;
}

// ---- grid ------------------------------------------------------------------------------------

void MonthGrid::setStart(double date) { m_start = std::floor(date); }

// Keeps the row count between 2 and kMaxWeekRows + 1.
void MonthGrid::setRows(int rows) { m_rows = std::clamp(rows, 2, kMaxWeekRows + 1); }

void MonthGrid::setSize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

// The Monday of the start's week, or the Sunday before it when Sunday-first; a start on a
// Wednesday, dayOfWeek 3, gives start − 2.
double MonthGrid::firstDay() const {
    const QDate d = serialToDate(m_start);
    const double monday = m_start - (d.dayOfWeek() - 1);
    return m_sundayFirst ? monday - 1 : monday;
}

// Column 1 of row 1 is firstDay; each column adds a day and each row a week.
double MonthGrid::cellDate(int column, int row) const { return firstDay() + (column - 1) + 7 * (row - 1); }

// With Sunday first, column 1 gives 0, which maps to 7 (Sunday), and column 2 gives Monday. With
// Monday first, the column number is the weekday.
int MonthGrid::weekdayOfColumn(int column) const {
    const int w = m_sundayFirst ? column - 1 : column;
    return w == 0 ? 7 : w;
}

bool MonthGrid::weekendColumn(int column) const {
    const int w = weekdayOfColumn(column);
    return w == 6 || w == 7;
}

int MonthGrid::weekNumber(int row) const {
    // The row's Monday is used, one day past firstDay when Sunday-first, so the number follows
    // QDate's ISO weeks.
    const QDate monday = serialToDate(firstDay() + (m_sundayFirst ? 1 : 0) + 7 * (row - 1));
    return monday.weekNumber();
}

// The header is taken off, the rest is shared by the rows, and 2 pixels come off each.
int MonthGrid::rowHeight() const { return std::max(0, (m_height - kHeaderHeight) / weekRows() - 2); }

int MonthGrid::columnWidth(int column) const {
    if (column == 0)
        return kWeekColumnWidth;
    if (!m_narrowWeekend)
        return std::max(0, (m_width - kWeekColumnWidth) / 7 - 2);
    if (weekendColumn(column))
        return kNarrowWidth;
    // With narrow weekends the two weekend columns get kNarrowWidth and the five weekdays share
    // the rest.
    return std::max(0, (m_width - kWeekColumnWidth - 2 * kNarrowWidth) / 5 - 2);
}

QRect MonthGrid::cellRect(int column, int row) const {
    int x = 0;
    // Each column before this one adds its width and one separator line.
    for (int c = 0; c < column; ++c)
        x += columnWidth(c) + kLine;
    const int y = row == 0 ? 0 : kHeaderHeight + kLine + (row - 1) * (rowHeight() + kLine);
    return QRect(x, y, columnWidth(column), row == 0 ? kHeaderHeight : rowHeight());
}

// A point in a separator gap, past column 7, between rows or below the last row gives the default
// Cell.
MonthGrid::Cell MonthGrid::cellAt(int x, int y) const {
    Cell cell;
    if (x < 0 || y < 0)
        return cell;
    int column = -1;
    for (int c = 0, left = 0; c <= 7; ++c) {
        const int w = columnWidth(c);
        if (x >= left && x < left + w) {
            column = c;
            break;
        }
        left += w + kLine;
    }
    int row = -1;
    if (y < kHeaderHeight) {
        row = 0;
    } else {
        const int pitch = rowHeight() + kLine;
        const int offset = y - kHeaderHeight - kLine;
        if (offset >= 0 && pitch > 0 && offset % pitch < rowHeight() && offset / pitch < weekRows())
            row = offset / pitch + 1;
    }
    if (column < 0 || row < 0)
        return cell;
    cell.column = column;
    cell.row = row;
    return cell;
}

MonthGrid::Cell MonthGrid::cellOf(double date) const {
    // Whole days from firstDay, with the time of day dropped by floor; offset 9 gives column 3 of
    // row 2.
    const int offset = int(std::floor(date) - firstDay());
    if (offset < 0 || offset >= 7 * weekRows())
        return {};
    return {offset % 7 + 1, offset / 7 + 1};
}

// The start's day is clamped when the target month is shorter.
void MonthGrid::stepMonths(int months) { m_start = AddMonthsClamped(m_start, months); }

double AddMonthsClamped(double date, int months) {
    // QDate::addMonths keeps the day when the month has it and takes the last day otherwise.
    return dateToSerial(serialToDate(date).addMonths(months));
}

// As with months, a day the target year lacks becomes the month's last day.
double AddYearsClamped(double date, int years) { return dateToSerial(serialToDate(date).addYears(years)); }
