#pragma once
#include <QString>

#include <array>

class TSQLDATA;
class CalendarLines;

// The numbers of events the year view writes in its cells, read for the whole year with one
// statement per repaint: the event query grouped by day, with the category filter of the strip,
// so that a count always agrees with the lines drawn under it.
struct YearCounts {
    int year = 0;
    // [month - 1][day - 1]; -1 for a day the month does not have.
    std::array<std::array<int, 31>, 12> counts{};

    explicit YearCounts(int year = 2000);
    int count(int month, int day) const { return counts[month - 1][day - 1]; }
    // 12 lines: the month number, a tab, and 31 counts separated by "," with "x" for no day.
    QString text() const;
};

QString YearCountQuery(int year, const QString &categoryList, bool mainCategoryMode, bool showInactive);
// False with the server's text in *error when the statement is refused (the counts stay 0).
bool LoadYearCounts(TSQLDATA &db, YearCounts &counts, const QString &categoryList, bool mainCategoryMode, bool showInactive,
                    QString *error = nullptr);
// The counts of lines already read for the year (the view reads the lines when some fit and then
// needs no second statement).
YearCounts YearCountsFromLines(int year, const CalendarLines &lines);
