/*
 * Fills a fresh schema database with two categories and six events around May 2027 and checks the
 * month and year views' data. Range loading is checked into per-day lists sorted by start time,
 * with colour and category from the main category. The month HTML page is compared with golden
 * files, and per-event item files are written in Windows-1250 with CRLF lines. The year's per-day
 * counts must agree with the lines, and day colours are saved, replaced, fall back and are
 * deleted. initTestCase must run first: it creates the schema, connects, points the global SQLDATA
 * at the connection and sets the session user and groups that the later loads run under.
 */
#include "calendar/calendardates.h"
#include "calendar/eventquery.h"
#include "calendar/monthgrid.h"
#include "calendar/monthgriddata.h"
#include "calendar/monthhtml.h"
#include "calendar/yearcounts.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "tests/support/schemadatabase.h"
#include "text/win1250.h"

#include <QtTest>

// The month and year views' data on a real database: the event lines of a range kept by day, the
// HTML page against its golden file, the year's counts and the day colours.
class TestMonthView : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    // An empty string from ExecSQL means success. Anything else fails the check, showing the
    // statement and the error text.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // from is put into the SQL as it stands, so callers pass a quoted date and time or NULL. The
    // title goes through QuoteStr, and ku_typ and alarm are always 0.
    void event(int id, const QString &date, const QString &from, const QString &title, int active = 1) {
        exec("insert into ku(ku_id,datum,cas_od,nazev,aktivni,ku_typ,alarm) values(" + QString::number(id) + ",\"" + date + "\","
             + from + "," + QuoteStr(title) + "," + QString::number(active) + ",0,0)");
    }
    static double d(int day, int month, int year) { return dateToSerial(year, month, day); }

private Q_SLOTS:
    // Category 1 has colour 255 and category 2 has colour 32768; these become the line colours
    // checked later.
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(1,\"Práce\",255)");
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(2,\"Rodina\",32768)");
        // May 2027: holidays on the 1st and the 8th.
        event(1, "3.5.2027", "\"3.5.2027 9:00\"", "Porada <vedení> & \"plán\"");
        // Event 1's title holds <, >, & and quotes, so the HTML and item-file checks can see
        // escaping, or the lack of it.
        exec("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(1,1,1)");
        // Event 2's %1 and %2 must come through the line text unchanged, and its main category 2
        // gives it colour 32768.
        event(2, "3.5.2027", "\"3.5.2027 7:30\"", "Sleva 50%1 %2");
        exec("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(2,2,1)");
        // A start with a date and no time makes a line with no time prefix.
        event(3, "3.5.2027", "\"3.5.2027\"", "Celý den");
        // Written without a start: the statement sorts it before every other day's first line.
        event(4, "20.5.2027", "NULL", "Bez začátku");
        // Event 5 is inactive, so it is counted only when a load keeps inactive events.
        event(5, "20.5.2027", "\"20.5.2027 8:00\"", "Neaktivní", 0);
        // 1 June falls outside May but inside the range loaded below.
        event(6, "1.6.2027", "\"1.6.2027 10:00\"", "Mimo měsíc");
    }
    void cleanupTestCase() {
        // SQLDATA is cleared before db is destroyed with the test object.
        SQLDATA = nullptr;
        Session::clear();
    }

    void linesKeptByDay() {
        CalendarLines lines;
        QString error;
        // The last true keeps inactive events, so the six events in 26 April to 6 June include
        // event 5.
        QVERIFY2(lines.load(db, QString(), false, d(26, 4, 2027), d(6, 6, 2027), true, &error), qPrintable(error));
        QCOMPARE(lines.total(), 6);
        QCOMPARE(lines.count(d(3, 5, 2027)), 3);
        const QList<CalendarEventLine> may3 = lines.linesOf(d(3, 5, 2027));
        // Within a day the lines sort by start time: the date-only event, then 7:30, then 9:00.
        // text() puts H:MM before the title when there is a time.
        QCOMPARE(may3.at(0).text(), QString("Celý den"));
        QCOMPARE(may3.at(1).text(), QString("7:30 Sleva 50%1 %2"));
        QCOMPARE(may3.at(1).colour, std::optional<int>(32768));
        QCOMPARE(may3.at(2).text(), QString("9:00 Porada <vedení> & \"plán\""));
        QCOMPARE(may3.at(2).category, QString("Práce"));
        // Event 3 has no category, so it has no colour.
        QVERIFY(!may3.at(0).colour);
        const QList<CalendarEventLine> may20 = lines.linesOf(d(20, 5, 2027));
        QCOMPARE(may20.size(), 2);
        QCOMPARE(may20.at(0).title, QString("Bez začátku"));
        QVERIFY(!may20.at(1).active);
        QCOMPARE(lines.count(d(1, 6, 2027)), 1);
        // line() takes a day and an index into that day's sorted lines and returns a pointer.
        // Index 2 on 3 May is event 1, with key 1, and index 3 is past the end, which gives null.
        QCOMPARE(lines.line(d(3, 5, 2027), 2)->key, 1);
        QVERIFY(!lines.line(d(3, 5, 2027), 3));

        QVERIFY(lines.load(db, QString(), false, d(26, 4, 2027), d(6, 6, 2027), false));
        // Without inactive events, 20 May keeps only "Bez začátku".
        QCOMPARE(lines.count(d(20, 5, 2027)), 1);
        // Category 1 only: the event of category 2 goes, those without a category stay.
        QVERIFY(lines.load(db, "1", true, d(3, 5, 2027), d(3, 5, 2027), true));
        QCOMPARE(lines.count(d(3, 5, 2027)), 2);
    }

    void htmlPage_data() {
        QTest::addColumn<bool>("details");
        QTest::addColumn<QString>("golden");
        QTest::newRow("without details") << false << "monthview.html";
        QTest::newRow("with details") << true << "monthview-details.html";
    }
    void htmlPage() {
        QFETCH(bool, details);
        QFETCH(QString, golden);
        MonthGrid grid;
        grid.setStart(d(1, 5, 2027));
        grid.setRows(6);
        CalendarLines lines;
        // Lines are loaded for exactly the grid's first to last day, as the page shows.
        QVERIFY(lines.load(db, QString(), false, grid.firstDay(), grid.lastDay(), true));
        MonthHtmlOptions options;
        options.details = details;
        options.width = 900;
        options.today = d(12, 5, 2027);
        const QString page = MonthHtml(grid, lines, options);
        QFile file(QFINDTESTDATA("monthview/" + golden));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(golden));
        const QString expected = QString::fromUtf8(file.readAll());
        // On a mismatch, the page is written as actual-<golden> in the working directory, but only
        // when ZORVA_WRITE_GOLDEN is set. This lets the difference be inspected or the golden file
        // replaced; the QCOMPARE below still fails.
        if (page != expected) {
            QFile out(QDir::current().filePath("actual-" + golden));
            if (qEnvironmentVariableIsSet("ZORVA_WRITE_GOLDEN") && out.open(QIODevice::WriteOnly))
                out.write(page.toUtf8());
        }
        QCOMPARE(page, expected);
        // These checks hold apart from the golden file: the page declares UTF-8, the title's
        // special characters become entities, its blanks become &nbsp;, and no raw tag text is
        // left.
        QVERIFY(page.contains("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"));
        QVERIFY(page.contains("Porada&nbsp;&lt;vedení&gt;&nbsp;&amp;&nbsp;&quot;plán&quot;"));
        QVERIFY(!page.contains("<vedení>"));
    }

    void detailsAreItemFiles() {
        QTemporaryDir dir;
        CalendarLines lines;
        QVERIFY(lines.load(db, QString(), false, d(3, 5, 2027), d(3, 5, 2027), true));
        QString error;
        // Each event of the range becomes one file named after its key, so the three events of 3
        // May give three files.
        QVERIFY2(WriteEventItemFiles(db, lines, d(3, 5, 2027), d(3, 5, 2027), dir.filePath("zorva"), &error), qPrintable(error));
        QCOMPARE(QDir(dir.filePath("zorva")).entryList(QDir::Files).size(), 3);
        QFile f(dir.filePath("zorva/1.zorva"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is Windows-1250 with CRLF line ends. The title is stored as typed, not
        // HTML-escaped, and the categories list the main one and then c001.
        const QString text = Win1250::decode(f.readAll());
        QVERIFY(text.contains("[DATATYPE]\r\ntype=KU\r\n"));
        QVERIFY(text.contains("title=Porada <vedení> & \"plán\"\r\n"));
        QVERIFY(text.contains("[CATEGORY]\r\nmain=Práce\r\nc001=Práce\r\n"));
    }

    void yearCounts() {
        YearCounts counts(2027);
        QString error;
        // The arguments mirror lines.load: category filter, the bool after it, then whether
        // inactive events count.
        QVERIFY2(LoadYearCounts(db, counts, QString(), false, true, &error), qPrintable(error));
        QCOMPARE(counts.count(5, 3), 3);
        QCOMPARE(counts.count(5, 20), 2);
        QCOMPARE(counts.count(6, 1), 1);
        QCOMPARE(counts.count(5, 4), 0);
        // The same numbers whether read as counts or as lines.
        CalendarLines lines;
        QVERIFY(lines.load(db, QString(), false, d(1, 1, 2027), d(31, 12, 2027), true));
        // Counts read straight from the database must equal those built from the loaded lines for
        // every day of the year.
        QCOMPARE(YearCountsFromLines(2027, lines).counts, counts.counts);
        YearCounts hidden(2027);
        QVERIFY(LoadYearCounts(db, hidden, QString(), false, false));
        // Leaving out inactive events drops event 5 on 20 May.
        QCOMPARE(hidden.count(5, 20), 1);
        YearCounts any(2027);
        QVERIFY(LoadYearCounts(db, any, "1", false, true));
        // Filter "1" drops event 2, of category 2, from 3 May.
        QCOMPARE(any.count(5, 3), 2);
    }

    // Each row names a day that may or may not exist. 1900 is not a leap year, being a century not
    // divisible by 400; 2000 is.
    void crossedDays_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("exists");
        QTest::newRow("30 February") << 2024 << 2 << 30 << false;
        QTest::newRow("31 April") << 2027 << 4 << 31 << false;
        QTest::newRow("29 February 2023") << 2023 << 2 << 29 << false;
        QTest::newRow("29 February 2024") << 2024 << 2 << 29 << true;
        QTest::newRow("29 February 2000") << 2000 << 2 << 29 << true;
        QTest::newRow("29 February 1900") << 1900 << 2 << 29 << false;
        QTest::newRow("31 December") << 2023 << 12 << 31 << true;
    }
    void crossedDays() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, exists);
        const YearCounts counts(year);
        // count() is negative for a day that does not exist.
        QCOMPARE(counts.count(month, day) >= 0, exists);
        // text() has one line per month. After the first tab come the days' counts separated by
        // commas, with x marking a day that does not exist.
        const QString line = counts.text().split('\n').at(month - 1);
        QCOMPARE(line.section('\t', 1).split(',').at(day - 1) != "x", exists);
    }

    void dayColourReplacesItsRow() {
        const double day = d(4, 5, 2027);
        // Saving twice for id 1 keeps one row, holding the later colour.
        QCOMPARE(SaveDayColour(db, day, 1, 0x00FF00), QString());
        QCOMPARE(SaveDayColour(db, day, 1, 0x0000FF), QString());
        // The row saved under 0 is what DayColour returns for an id without its own row: 2 here,
        // and 1 after its delete below.
        QCOMPARE(SaveDayColour(db, day, 0, 0xFF0000), QString());
        QCOMPARE(db.SelectInt("Select count(*) from KU_BARVA where datum=\"4.5.2027\" and ADRESAR_ZAKL_ID=1"), 1);
        QCOMPARE(DayColour(db, day, 1), std::optional<int>(0x0000FF));
        QCOMPARE(DayColour(db, day, 2), std::optional<int>(0xFF0000));
        // Zero (black) is refused with an error text, and the stored colour stays.
        QCOMPARE(SaveDayColour(db, day, 1, 0), QString("Černá barva nelze použít !"));
        QCOMPARE(DayColour(db, day, 1), std::optional<int>(0x0000FF));
        QCOMPARE(DeleteDayColour(db, day, 1), QString());
        QCOMPARE(DayColour(db, day, 1), std::optional<int>(0xFF0000));
    }
};

QTEST_GUILESS_MAIN(TestMonthView)
#include "tst_monthview.moc"
