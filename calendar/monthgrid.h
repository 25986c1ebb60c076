#pragma once
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

struct UserSettings;
class TSQLDATA;

// The month view's grid without any window: which day each cell holds, where the cells lie, what a
// position in a cell means, how a day is coloured and which of its event lines fit. The view paints
// what this computes, the HTML export and the tests read the same numbers.

// The calendar colours of the user settings (Windows values, red in the low byte).
struct CalendarColours {
    int noCategoryText = 0;       // 12 event text of events without a main category
    int overflowBar = 0;          // 13 the bar when the lines do not fit
    int headerText = 0;           // 14 first row
    int headerBack = 8421504;     // 15
    int weekText = 0;             // 16 first column
    int weekBack = 8421504;       // 17
    int todayText = 255;          // 18
    int todayBack = 8628220;      // 19
    int dayBack = 16777215;       // 20 an ordinary day
    int dayText = 16711680;       // 21
    int holidayBack = 8037626;    // 22
    int holidayText = 32768;      // 23
    int usedBack = 16578498;      // 24 a day with at least one event
    int gapText = 0;              // 31 year view: a place that is no day
    int gapBack = 16777215;       // 32
    int weekendFrame = 255;       // 33 year view: frame of a weekend day

    static CalendarColours fromSettings(const UserSettings &settings);
};

// How one day cell looks: the background, the colour of its date, and whether it is today (the
// views frame today in today's text colour, so that it stays recognisable on a holiday or a day
// with events, whose backgrounds win).
struct DayLook {
    int background = 0;
    int text = 0;
    bool today = false;
};
// Today's colours over the ordinary ones, a holiday's over those, the background of a day with
// events over that, and a day colour (when per-day colours are on and the day has one) over all.
DayLook LookOfDay(const CalendarColours &colours, bool today, bool holiday, int eventCount,
                  std::optional<int> dayColour = std::nullopt);

// Event lines of a cell: the date line takes the top 14 pixels, each period mark and each event
// line 13 pixels below it, and event line i (1-based) is drawn only when its 10 pixels of text end
// within the row: 13·(i − 1) + 24 + 13·marks ≤ height.
constexpr int kDateLineHeight = 14;
constexpr int kLineHeight = 13;
int FittingLines(int rowHeight, int marks, int events);
// The top of event line i (1-based) within its cell.
inline int EventLineTop(int marks, int line) { return kDateLineHeight + kLineHeight * (marks + line - 1); }

// What a click at y (pixels from the cell's top) in a day cell asks for.
struct DayClick {
    enum Kind { Nothing, NewEvent, OpenEvent, DayList };
    Kind kind = Nothing;
    int line = -1;  // OpenEvent: 0-based index of the event among the day's lines
};
// A day without events: a new event anywhere (the year view's emptyDayIsNew false: nothing). With
// events: the date line lists the day, a drawn event line opens it, the period marks do nothing,
// below the last line a new event starts; where lines were left out for want of room the day's
// list opens, since that is where they can be seen.
DayClick ResolveDayClick(int y, int rowHeight, int marks, int events, bool emptyDayIsNew = true);

// The grid: a header row of day names, a column of week numbers, and week rows of seven days.
class MonthGrid {
public:
    static constexpr int kHeaderHeight = 20;
    static constexpr int kWeekColumnWidth = 22;
    static constexpr int kNarrowWidth = 10;
    static constexpr int kLine = 1;          // the grid line between cells
    static constexpr int kMaxWeekRows = 100;

    // A day inside the first displayed week.
    void setStart(double date);
    double start() const { return m_start; }
    // Rows in all, the header row included, as stored in the user settings: fewer than 2 is 2
    // (one week), more than 101 is 101.
    void setRows(int rows);
    int rows() const { return m_rows; }
    int weekRows() const { return m_rows - 1; }
    void setSundayFirst(bool on) { m_sundayFirst = on; }
    bool sundayFirst() const { return m_sundayFirst; }
    void setNarrowWeekend(bool on) { m_narrowWeekend = on; }
    bool narrowWeekend() const { return m_narrowWeekend; }
    void setSize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The first cell's day: the Monday of the start date's week, or the Sunday before it.
    double firstDay() const;
    double lastDay() const { return firstDay() + 7 * weekRows() - 1; }
    // Column 1-7, row 1 … weekRows().
    double cellDate(int column, int row) const;
    // Weekday 1 (Monday) … 7 (Sunday) shown in a column 1-7.
    int weekdayOfColumn(int column) const;
    bool weekendColumn(int column) const;
    // ISO 8601 number of the week shown in a row (the week of its Monday).
    int weekNumber(int row) const;

    // Sizes in pixels: a week row, a column (0: the week numbers).
    int rowHeight() const;
    int columnWidth(int column) const;
    QRect cellRect(int column, int row) const;

    struct Cell {
        int column = -1;
        int row = -1;
        bool valid() const { return column >= 0 && row >= 0; }
        bool isDay() const { return column >= 1 && row >= 1; }
        bool operator==(const Cell &) const = default;
    };
    // The cell at a point of the grid; invalid between or beyond the cells.
    Cell cellAt(int x, int y) const;
    // The cell of a day, invalid when the day is not shown.
    Cell cellOf(double date) const;

    // Moving the start: the same day of the month before or after, or the month's last day when
    // it has no such day (31 March back one month is 29 or 28 February).
    void stepMonths(int months);
    void stepWeeks(int weeks) { m_start += 7 * weeks; }

private:
    double m_start = 0;
    int m_rows = 7;
    bool m_sundayFirst = false;
    bool m_narrowWeekend = false;
    int m_width = 0;
    int m_height = 0;
};

// The date moved by whole months or years; a day the target month does not have becomes its last
// day (29 February a year on is 28 February).
double AddMonthsClamped(double date, int months);
double AddYearsClamped(double date, int years);
