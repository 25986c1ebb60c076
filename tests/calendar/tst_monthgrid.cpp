/*
 * Tests the month grid's arithmetic without any window. It covers which date each cell shows and
 * the round trip back to the cell, week numbers and weekday columns for both week starts, and
 * pixel sizes and hit testing at 722 × 620. It also covers how many event lines fit in a cell,
 * what a click at a given height means, which colours win on a day, and stepping by months and
 * years. Each test is data driven: a _data slot fills a table and the slot of the same name reads
 * each row with QFETCH.
 */
#include "calendar/calendardates.h"
#include "calendar/monthgrid.h"

#include <QtTest>

// The month grid without a window: days of the cells, week numbers, sizes, what a position means,
// which lines fit and how a day is coloured.
class TestMonthGrid : public QObject {
    Q_OBJECT
    static double d(int day, int month, int year) { return dateToSerial(year, month, day); }
    // Dates are compared as this short text, day.month.year without leading zeros (11.1.2027), so
    // a failure shows a readable date. Note that d() takes day, month, year while dateToSerial
    // takes year first.
    static QString text(double serial) { return ShortDateText(serial); }

private Q_SLOTS:
    // Each row sets the week start and the grid's start date, then names a cell by column (1 to 7)
    // and week row (from 1) and gives the date that cell must show.
    void cellDates_data() {
        QTest::addColumn<bool>("sundayFirst");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        // 13 January 2027 is a Wednesday, so row 1 is its Monday-to-Sunday week and column 1 is
        // Monday 11 January.
        QTest::newRow("Monday first, start on a Wednesday") << false << d(13, 1, 2027) << 1 << 1 << "11.1.2027";
        QTest::newRow("Monday first, Sunday ends the row") << false << d(13, 1, 2027) << 7 << 1 << "17.1.2027";
        // With Monday first, a Sunday start stays in row 1 as its column 7, unlike the
        // Sunday-first rows below.
        QTest::newRow("Monday first, start on a Sunday") << false << d(17, 1, 2027) << 1 << 1 << "11.1.2027";
        QTest::newRow("Monday first, second row") << false << d(13, 1, 2027) << 3 << 2 << "20.1.2027";
        // With Sunday first, column 1 is the day before the Monday of the start's week: 11 January
        // less one day gives 10 January.
        QTest::newRow("Sunday first, start on a Wednesday") << true << d(13, 1, 2027) << 1 << 1 << "10.1.2027";
        // The start Sunday opens the second row: the first row ends the day before.
        QTest::newRow("Sunday first, start on a Sunday, row 1") << true << d(10, 1, 2027) << 7 << 1 << "9.1.2027";
        QTest::newRow("Sunday first, start on a Sunday, row 2") << true << d(10, 1, 2027) << 1 << 2 << "10.1.2027";
        // 1 January 2027 is a Friday, so the first row reaches back into December 2026.
        QTest::newRow("across the year") << false << d(1, 1, 2027) << 1 << 1 << "28.12.2026";
    }
    void cellDates() {
        QFETCH(bool, sundayFirst);
        QFETCH(double, start);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, expected);
        MonthGrid g;
        g.setSundayFirst(sundayFirst);
        g.setStart(start);
        // Six rows are set so that the row 2 cases lie inside the grid.
        g.setRows(6);
        QCOMPARE(text(g.cellDate(column, row)), expected);
        // cellOf must invert cellDate: the date read back has to give the same column and row.
        const MonthGrid::Cell cell = g.cellOf(g.cellDate(column, row));
        QCOMPARE(cell.column, column);
        QCOMPARE(cell.row, row);
    }

    // Week numbers follow the ISO rule that a week belongs to the year of its Thursday. 1 January
    // 2027 is a Friday, so its week is the last one, 53, of 2026.
    void headerAndWeekNumbers_data() {
        QTest::addColumn<bool>("sundayFirst");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("week");
        QTest::newRow("1 January 2027 is in week 53") << false << d(1, 1, 2027) << 1 << 53;
        QTest::newRow("and the week after is 1") << false << d(1, 1, 2027) << 2 << 1;
        // 31 December 2024 is a Tuesday, and Thursday 2 January 2025 falls in the same week, so
        // that week is week 1.
        QTest::newRow("31 December 2024 is in week 1") << false << d(31, 12, 2024) << 1 << 1;
        QTest::newRow("Sunday first: the row of 1 January 2027") << true << d(1, 1, 2027) << 1 << 53;
        // In Sunday-first rows the number matches the week of the row's Monday. The row from
        // Sunday 3 January runs to 9 January and gets week 1 from Monday 4 January, though 3
        // January itself is in week 53.
        QTest::newRow("Sunday first: a Sunday start, its own row") << true << d(3, 1, 2027) << 2 << 1;
        QTest::newRow("Sunday first: a Sunday start, the row before") << true << d(3, 1, 2027) << 1 << 53;
        QTest::newRow("2020 has 53 weeks") << false << d(31, 12, 2020) << 1 << 53;
    }
    void headerAndWeekNumbers() {
        QFETCH(bool, sundayFirst);
        QFETCH(double, start);
        QFETCH(int, row);
        QFETCH(int, week);
        MonthGrid g;
        g.setSundayFirst(sundayFirst);
        g.setStart(start);
        QCOMPARE(g.weekNumber(row), week);
        // Weekdays are numbered 1 for Monday to 7 for Sunday. With Sunday first, column 1 is 7 and
        // column 7 is Saturday, 6.
        QCOMPARE(g.weekdayOfColumn(1), sundayFirst ? 7 : 1);
        QCOMPARE(g.weekdayOfColumn(7), sundayFirst ? 6 : 7);
        // The weekend columns move with the week start: column 1 is Sunday only when Sunday is
        // first, and column 6 is Saturday only when Monday is first.
        QCOMPARE(g.weekendColumn(1), sundayFirst);
        QCOMPARE(g.weekendColumn(6), !sundayFirst);
    }

    // rows() counts the header row, so the row height divides by rows − 1 week rows. Stored 7
    // gives (620 − 20) / 6 − 2 = 98.
    void layout_data() {
        QTest::addColumn<int>("storedRows");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<bool>("sundayFirst");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<QList<int>>("widths");  // columns 0-7
        // 722 wide: (722 - 22) / 7 - 2 = 98; 620 high: (620 - 20) / rows - 2
        QTest::newRow("six weeks") << 7 << false << false << 7 << 98 << QList<int>{22, 98, 98, 98, 98, 98, 98, 98};
        // A stored count below 2 would divide by zero: it is one week.
        QTest::newRow("stored 0") << 0 << false << false << 2 << 598 << QList<int>{22, 98, 98, 98, 98, 98, 98, 98};
        QTest::newRow("stored 1") << 1 << false << false << 2 << 598 << QList<int>{22, 98, 98, 98, 98, 98, 98, 98};
        QTest::newRow("stored -5") << -5 << false << false << 2 << 598 << QList<int>{22, 98, 98, 98, 98, 98, 98, 98};
        // (722 - 42) / 5 - 2 = 134
        QTest::newRow("narrow weekend, Monday first") << 5 << true << false << 5 << 148 << QList<int>{22, 134, 134, 134, 134, 134, 10, 10};
        // The two narrow 10-pixel columns follow the weekend: columns 6 and 7 with Monday first, 1
        // and 7 with Sunday first. The 42 above is column 0's 22 plus 2 × 10, and the four week
        // rows give 600 / 4 − 2 = 148.
        QTest::newRow("narrow weekend, Sunday first") << 5 << true << true << 5 << 148 << QList<int>{22, 10, 134, 134, 134, 134, 134, 10};
        // 500 stored weeks are cut to 100 week rows plus the header row: 600 / 100 − 2 = 4.
        QTest::newRow("at most 100 weeks") << 500 << false << false << 101 << 4 << QList<int>{22, 98, 98, 98, 98, 98, 98, 98};
    }
    void layout() {
        QFETCH(int, storedRows);
        QFETCH(bool, narrow);
        QFETCH(bool, sundayFirst);
        QFETCH(int, rows);
        QFETCH(int, rowHeight);
        QFETCH(QList<int>, widths);
        MonthGrid g;
        g.setRows(storedRows);
        g.setNarrowWeekend(narrow);
        g.setSundayFirst(sundayFirst);
        // All rows use the same size, and it is set after the other settings.
        g.setSize(722, 620);
        QCOMPARE(g.rows(), rows);
        QCOMPARE(g.rowHeight(), rowHeight);
        for (int c = 0; c <= 7; ++c)
            QCOMPARE(g.columnWidth(c), widths.at(c));
        // The cells fit the grid.
        const QRect last = g.cellRect(7, g.weekRows());
        // The cell at column 7 and the last week row's index is the bottom-right one. If it stays
        // inside 722 × 620, rounding in the widths and heights has not pushed any cell out.
        QVERIFY(last.right() < 722);
        QVERIFY(last.bottom() < 620);
    }

    // Seven rows give six week rows of 98 pixels with one-pixel lines between cells, so each cell
    // starts 99 pixels after the last. Row 6 spans 516 to 613 and column 7 spans 617 to 714. A
    // point on a line or outside the grid gives column and row −1.
    void hitTest_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        // Columns: 0 at 0-21, 1 at 23-120, 2 at 122-219 …; rows: 0 at 0-19, 1 at 21-118, 2 at 120-217 …
        QTest::newRow("corner") << 0 << 0 << 0 << 0;
        // The header row and the week-number column are real cells, row 0 and column 0, not
        // misses.
        QTest::newRow("header of Monday") << 30 << 5 << 1 << 0;
        QTest::newRow("week column") << 10 << 50 << 0 << 1;
        QTest::newRow("first day, top left") << 23 << 21 << 1 << 1;
        QTest::newRow("first day, bottom right") << 120 << 118 << 1 << 1;
        // 121 and 119 are the single-pixel lines between cells, which belong to no cell.
        QTest::newRow("grid line between columns") << 121 << 50 << -1 << -1;
        QTest::newRow("grid line between rows") << 50 << 119 << -1 << -1;
        QTest::newRow("Tuesday of the second week") << 130 << 125 << 2 << 2;
        // x 700 lies in column 7 (617 to 714) and y 610 in row 6 (516 to 613).
        QTest::newRow("Sunday of the last week") << 700 << 610 << 7 << 6;
        // 619 lies below row 6's last pixel, 613.
        QTest::newRow("beyond the last row") << 50 << 619 << -1 << -1;
        QTest::newRow("left of the grid") << -1 << 50 << -1 << -1;
    }
    void hitTest() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, column);
        QFETCH(int, row);
        MonthGrid g;
        g.setRows(7);
        g.setSize(722, 620);
        const MonthGrid::Cell c = g.cellAt(x, y);
        QCOMPARE(c.column, column);
        QCOMPARE(c.row, row);
        // Only a hit is checked against cellRect, so cellAt and cellRect must agree on every pixel
        // tried.
        if (c.valid())
            QVERIFY(g.cellRect(c.column, c.row).contains(x, y));
    }

    // The first line costs the 14-pixel date line plus 10, that is 24. Each further line adds 13
    // (37 for two), and each period mark adds 13 before any line.
    void linesThatFit_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("marks");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("fitting");
        // With no events, nothing fits whatever the height.
        QTest::newRow("no events") << 100 << 0 << 0 << 0;
        QTest::newRow("one line needs 24") << 24 << 0 << 1 << 1;
        QTest::newRow("23 is too little") << 23 << 0 << 1 << 0;
        QTest::newRow("two lines need 37") << 37 << 0 << 5 << 2;
        QTest::newRow("36 holds one") << 36 << 0 << 5 << 1;
        // 14 + 10 + 26 = 50 ≤ 60 for the first line, 63 > 60 for the second.
        QTest::newRow("2 marks in 60 pixels") << 60 << 2 << 3 << 1;
        QTest::newRow("2 marks in 63 pixels") << 63 << 2 << 3 << 2;
        // One mark and three lines need 14 + 13 + 10 + 2 × 13 = 63, well under 200, and the result
        // never exceeds the three events.
        QTest::newRow("all fit") << 200 << 1 << 3 << 3;
        // Two marks already need 50 for a single line, more than 40.
        QTest::newRow("marks leave no room") << 40 << 2 << 3 << 0;
    }
    void linesThatFit() {
        QFETCH(int, height);
        QFETCH(int, marks);
        QFETCH(int, events);
        QFETCH(int, fitting);
        QCOMPARE(FittingLines(height, marks, events), fitting);
    }

    void clicks_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("marks");
        QTest::addColumn<int>("events");
        QTest::addColumn<bool>("emptyIsNew");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("line");
        QTest::newRow("empty day, anywhere") << 5 << 98 << 0 << 0 << true << int(DayClick::NewEvent) << -1;
        // The year view passes emptyIsNew false, so a click on an empty day does nothing.
        QTest::newRow("empty day in the year view") << 5 << 98 << 0 << 0 << false << int(DayClick::Nothing) << -1;
        QTest::newRow("date line") << 13 << 98 << 0 << 2 << true << int(DayClick::DayList) << -1;
        QTest::newRow("first event") << 14 << 98 << 0 << 2 << true << int(DayClick::OpenEvent) << 0;
        QTest::newRow("second event") << 39 << 98 << 0 << 2 << true << int(DayClick::OpenEvent) << 1;
        QTest::newRow("below the last line") << 40 << 98 << 0 << 2 << true << int(DayClick::NewEvent) << -1;
        // y 20 lies inside the one mark's slot, 14 to 26, which answers nothing.
        QTest::newRow("on a period mark") << 20 << 98 << 1 << 2 << true << int(DayClick::Nothing) << -1;
        QTest::newRow("first event under a mark") << 27 << 98 << 1 << 2 << true << int(DayClick::OpenEvent) << 0;
        QTest::newRow("where lines were left out") << 55 << 60 << 2 << 3 << true << int(DayClick::DayList) << -1;
    }
    void clicks() {
        QFETCH(int, y);
        QFETCH(int, height);
        QFETCH(int, marks);
        QFETCH(int, events);
        QFETCH(bool, emptyIsNew);
        QFETCH(int, kind);
        QFETCH(int, line);
        const DayClick c = ResolveDayClick(y, height, marks, events, emptyIsNew);
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.line, line);
    }

    // The background is taken in this order: day colour, then events, then holiday, then today,
    // then the plain day. The text colour only lets a holiday override today; events and a day
    // colour leave it alone.
    void backgroundPrecedence_data() {
        QTest::addColumn<bool>("today");
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("dayColour");
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("text");
        const CalendarColours c;
        QTest::newRow("ordinary") << false << false << 0 << 0 << c.dayBack << c.dayText;
        QTest::newRow("today") << true << false << 0 << 0 << c.todayBack << c.todayText;
        QTest::newRow("holiday over today") << true << true << 0 << 0 << c.holidayBack << c.holidayText;
        QTest::newRow("events over a holiday that is today") << true << true << 2 << 0 << c.usedBack << c.holidayText;
        QTest::newRow("events over today") << true << false << 1 << 0 << c.usedBack << c.todayText;
        // A zero in the dayColour column is passed as std::nullopt, meaning no day colour.
        // 0x123456 takes the background but not the text.
        QTest::newRow("a day colour over all") << true << true << 1 << 0x123456 << 0x123456 << c.holidayText;
    }
    void backgroundPrecedence() {
        QFETCH(bool, today);
        QFETCH(bool, holiday);
        QFETCH(int, events);
        QFETCH(int, dayColour);
        QFETCH(int, background);
        QFETCH(int, text);
        const DayLook look = LookOfDay(CalendarColours(), today, holiday, events, dayColour ? std::optional<int>(dayColour) : std::nullopt);
        QCOMPARE(look.background, background);
        QCOMPARE(look.text, text);
        // today is copied from the flag whichever colour won.
        QCOMPARE(look.today, today);
    }

    // A month step cuts the day to the target month's length; rows with months 0 test
    // AddYearsClamped instead.
    void stepping_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("expected");
        QTest::newRow("31 March back a month") << d(31, 3, 2027) << -1 << 0 << "28.2.2027";
        QTest::newRow("31 January on a month, leap year") << d(31, 1, 2024) << 1 << 0 << "29.2.2024";
        QTest::newRow("31 May on a month") << d(31, 5, 2027) << 1 << 0 << "30.6.2027";
        // December steps into January of the next year.
        QTest::newRow("31 December on a month") << d(31, 12, 2026) << 1 << 0 << "31.1.2027";
        QTest::newRow("15 January back a month") << d(15, 1, 2027) << -1 << 0 << "15.12.2026";
        QTest::newRow("29 February on a year") << d(29, 2, 2024) << 0 << 1 << "28.2.2025";
        QTest::newRow("29 February back a year") << d(29, 2, 2024) << 0 << -1 << "28.2.2023";
        // Four years land on a leap year again, so 29 February is kept.
        QTest::newRow("29 February on four years") << d(29, 2, 2024) << 0 << 4 << "29.2.2028";
    }
    void stepping() {
        QFETCH(double, from);
        QFETCH(int, months);
        QFETCH(int, years);
        QFETCH(QString, expected);
        if (months != 0) {
            MonthGrid g;
            g.setStart(from);
            // stepMonths moves the grid's start date, which start() reads back.
            g.stepMonths(months);
            QCOMPARE(text(g.start()), expected);
        } else {
            QCOMPARE(text(AddYearsClamped(from, years)), expected);
        }
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication with no GUI. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestMonthGrid)
#include "tst_monthgrid.moc"
