/*
 * Checks the text the event queries build and what they select on a real database seeded with one
 * day of events that covers each kind of category link. `initTestCase` creates the schema and
 * connects. It points the global `SQLDATA` at this connection and sets the session to user 1 in
 * group 1. It then inserts categories 3, 5 and 7 and seven events, which every later test reads.
 * The tests compare the exact SQL for four mode combinations, then the sorted keys each filter
 * selects. They finish with the day's listing lines, the per-day counts and the day colour lookup.
 */
#include "calendar/calendardates.h"
#include "calendar/eventquery.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"

#include <QtTest>

// The event queries: their text, and what they select on a real database with a small calendar
// of one day that holds every kind of categorisation.
class TestEventQuery : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // The connection every test uses; `initTestCase` also stores its address in the global
    // `SQLDATA` and `cleanupTestCase` clears it again.
    TSQLDATA db;
    // Serial of 1 January 2024, the only day that holds events 1 to 6; `day + 30` reaches 31
    // January and `day + 1` the day of event 7.
    const double day = dateToSerial(2024, 1, 1);

    void exec(const QString &sql) {
        // `ExecSQL` reports failure as error text, so an empty string means the statement ran.
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // `date` is put inside quotes, but `from` is spliced in raw: the default "NULL" leaves no
    // start time, and a caller wanting a start passes its own quoted timestamp. `readGroup` goes
    // to `f_cist`, where 0 lets any user read the event.
    void event(int id, const QString &title, const QString &date, int active = 1, int readGroup = 0, const QString &from = "NULL") {
        exec(QString("insert into ku(ku_id,datum,cas_od,nazev,aktivni,f_cist,ku_typ,alarm) values(%1,\"%2\",%3,\"%4\",%5,%6,0,0)")
                 .arg(QString::number(id), date, from, title, QString::number(active), QString::number(readGroup)));
    }
    // `main` is written to `hlavni`: 1 marks the main category, 0 a secondary one.
    void link(int event, int category, int main) {
        exec(QString("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(%1,%2,%3)").arg(event).arg(category).arg(main));
    }
    QList<int> keys(const QString &categories, bool mainMode, bool inactive) {
        QStringList rows;
        // Always asks for one day (`day` to `day`) without grouping, so only events 1 to 6 can
        // come back.
        db.SelectList(EventQuery("ku.ku_id", categories, false, mainMode, day, day, inactive), false, rows, "\t");
        QList<int> k;
        for (const QString &r : rows)
            k << r.toInt();
        // Sorting removes the query's own `CAS_OD,NAZEV` order from the comparison, so the
        // expected lists can be written in key order.
        std::sort(k.begin(), k.end());
        return k;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        // Group 1 is what turns the read filter into `f_cist in (1)`: event 3 (`f_cist` 1) stays
        // readable, event 6 (`f_cist` 99) never shows.
        Session::setGroups({1});
        for (int c : {3, 5, 7})
            exec(QString("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(%1,\"K%1\",%2)").arg(c).arg(c * 100));
        // Seed: 1 has no category, 2 has main 3 and a 9:00 start, 3 has main 5 and secondary 3 and
        // needs group 1, 4 has only a secondary 5, 5 is inactive, 6 belongs to group 99, and 7 is
        // on 2 January.
        event(1, "bez kategorie", "1.1.2024");
        event(2, "hlavní 3", "1.1.2024", 1, 0, "\"1.1.2024 9:00\"");
        link(2, 3, 1);
        event(3, "hlavní 5, vedlejší 3", "1.1.2024", 1, 1);
        link(3, 5, 1);
        link(3, 3, 0);
        event(4, "jen vedlejší 5", "1.1.2024");
        link(4, 5, 0);
        event(5, "neaktivní", "1.1.2024", 0);
        event(6, "cizí skupina", "1.1.2024", 1, 99);
        event(7, "jiný den", "2.1.2024");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    void goldenText_data() {
        QTest::addColumn<bool>("mainMode");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("expected");
        // The read filter that follows from the session groups set in `initTestCase`; it appears
        // in every mode.
        const QString filter = " and ((ku.f_cist is null) or (ku.f_cist=0) or (ku.f_cist in (1)))";
        // Main mode joins only the link marked `hlavni=1`. A single day becomes a `datum=`
        // equality, and hidden inactive events add `aktivni=1` before the ordering.
        QTest::newRow("main mode, one day, inactive hidden")
            << true << day << false << false
            << "Select ku.ku_id from ku left join ku_kat on (ku.ku_id=ku_kat.ku_id) and (ku_kat.hlavni=1) left join ku_c_kat on "
               "(ku_kat.ku_c_kat_id=ku_c_kat.ku_c_kat_id) where  (ku.datum=\"1.1.2024\")  and ((ku_c_kat.ku_c_kat_id is null) or "
               "(ku_c_kat.ku_c_kat_id in (3,7))) " + filter + "  and (ku.aktivni=1) order by CAS_OD,NAZEV;";
        // Any-category mode joins `ku_kat` twice: `ku_kat1` carries the category filter over every
        // link, and `ku_kat2` reaches the main category. `distinct` removes the repeats, and
        // grouping replaces the ordering with `group by DATUM`.
        QTest::newRow("any mode, range, inactive shown, by day")
            << false << day + 30 << true << true
            << "Select distinct ku.ku_id from ku left join ku_kat ku_kat1 on (ku.ku_id=ku_kat1.ku_id) left join ku_kat ku_kat2 on "
               "(ku.ku_id=ku_kat2.ku_id) and (ku_kat2.hlavni=1) left join ku_c_kat on (ku_kat2.ku_c_kat_id=ku_c_kat.ku_c_kat_id) where "
               " ((ku.datum>=\"1.1.2024\") and  (ku.datum<=\"31.1.2024\"))  and ((ku_kat1.ku_c_kat_id is null) or "
               "(ku_kat1.ku_c_kat_id in (3,7))) " + filter + "  group by DATUM;";
        QTest::newRow("main mode, range, inactive shown")
            << true << day + 1 << true << false
            << "Select ku.ku_id from ku left join ku_kat on (ku.ku_id=ku_kat.ku_id) and (ku_kat.hlavni=1) left join ku_c_kat on "
               "(ku_kat.ku_c_kat_id=ku_c_kat.ku_c_kat_id) where  ((ku.datum>=\"1.1.2024\") and  (ku.datum<=\"2.1.2024\"))  and "
               "((ku_c_kat.ku_c_kat_id is null) or (ku_c_kat.ku_c_kat_id in (3,7))) " + filter + "  order by CAS_OD,NAZEV;";
        QTest::newRow("any mode, one day, inactive hidden")
            << false << day << false << false
            << "Select distinct ku.ku_id from ku left join ku_kat ku_kat1 on (ku.ku_id=ku_kat1.ku_id) left join ku_kat ku_kat2 on "
               "(ku.ku_id=ku_kat2.ku_id) and (ku_kat2.hlavni=1) left join ku_c_kat on (ku_kat2.ku_c_kat_id=ku_c_kat.ku_c_kat_id) where "
               " (ku.datum=\"1.1.2024\")  and ((ku_kat1.ku_c_kat_id is null) or (ku_kat1.ku_c_kat_id in (3,7))) " + filter
               + "  and (ku.aktivni=1) order by CAS_OD,NAZEV;";
    }
    void goldenText() {
        QFETCH(bool, mainMode);
        QFETCH(double, to);
        QFETCH(bool, inactive);
        QFETCH(bool, group);
        QFETCH(QString, expected);
        // A list from a stored text may carry blanks and rubbish; only whole numbers go in.
        const QString sql = EventQuery("ku.ku_id", " 3, 7,x;1,", group, mainMode, day, to, inactive);
        // The list " 3, 7,x;1," ends as (3,7). The piece "x;1" is not a whole number and the empty
        // piece after the last comma adds nothing.
        QCOMPARE(sql, expected);
        QStringList rows;
        // A grouped query must select the grouped column, so that case runs a `DATUM` query
        // instead of the golden text. A non-empty result shows the text is valid SQL that finds
        // the seeded day.
        db.SelectList(group ? EventQuery("DATUM", "3,7", true, mainMode, day, to, inactive) : sql, false, rows);
        QVERIFY(!rows.isEmpty());
    }

    // Every filter on a real database: events without categories always show; the read filter
    // and the activity condition hold in both modes.
    void selection_data() {
        QTest::addColumn<QString>("categories");
        QTest::addColumn<bool>("mainMode");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<QList<int>>("expected");
        // Main 3,7: 1 has no main link, 2 is main 3, and 4 has no main link so its joined category
        // is null; 3 (main 5) drops out. Event 5 drops because it is inactive, 6 because it is
        // unreadable and 7 because it is on another day.
        QTest::newRow("main 3,7") << "3,7" << true << false << QList<int>{1, 2, 4};
        // Any 3,7: event 3 enters through its secondary 3, while 4, whose only link is 5, drops
        // out.
        QTest::newRow("any 3,7") << "3,7" << false << false << QList<int>{1, 2, 3};
        QTest::newRow("main 5") << "5" << true << false << QList<int>{1, 3, 4};
        QTest::newRow("any 5") << "5" << false << false << QList<int>{1, 3, 4};
        // No category has key 0, so only events with a null main category remain: 1 with no links
        // and 4 with only a secondary link.
        QTest::newRow("main none selected") << "0" << true << false << QList<int>{1, 4};
        // In any-category mode a secondary link counts, so 4 is filtered out and only the
        // link-less event 1 remains.
        QTest::newRow("any none selected") << "0" << false << false << QList<int>{1};
        QTest::newRow("main no filter") << "" << true << false << QList<int>{1, 2, 3, 4};
        // With no filter and inactive events shown, 5 joins, but 6 (unreadable) and 7 (other day)
        // still never appear.
        QTest::newRow("any no filter, inactive shown") << "" << false << true << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("main 3, inactive shown") << "3" << true << true << QList<int>{1, 2, 4, 5};
    }
    void selection() {
        QFETCH(QString, categories);
        QFETCH(bool, mainMode);
        QFETCH(bool, inactive);
        QFETCH(QList<int>, expected);
        QCOMPARE(keys(categories, mainMode, inactive), expected);
    }

    void eventsOfDayLines() {
        // The title carries a broken bar, the same character that separates the fields of a
        // listing line.
        exec("update ku set nazev=\"a¦b\" where ku_id=4");
        QStringList lines;
        EventsOfDay(db, lines, "3,5", true, day, false);
        // Restored before the comparison so later tests see the seeded title even if the check
        // fails.
        exec("update ku set nazev=\"jen vedlejší 5\" where ku_id=4");
        // Ordered by start (no start first) and title; a bar in a title cannot split the line.
        QCOMPARE(lines, QStringList({"4 ¦  ¦  ¦ a|b ¦  ¦ 0 ¦ 0 ¦ 1", "1 ¦  ¦  ¦ bez kategorie ¦  ¦ 0 ¦ 0 ¦ 1",
                                     "3 ¦ 500 ¦ K5 ¦ hlavní 5, vedlejší 3 ¦  ¦ 0 ¦ 0 ¦ 1",
                                     "2 ¦ 300 ¦ K3 ¦ hlavní 3 ¦ 1.1.2024 9:00:00 ¦ 0 ¦ 0 ¦ 1"}));
    }

    void countsPerDay() {
        // Inactive events count, events the user may not read do not, and no category filter applies.
        QCOMPARE(CountEventsOnDay(db, day), 5);
        // The count skips the category joins, so it has no duplicates and no category condition,
        // only the date and the read filter.
        QCOMPARE(CountEventsOnDayQuery(day),
                 QString("Select count(*) from KU where datum=\"1.1.2024\"  and ((ku.f_cist is null) or (ku.f_cist=0) or (ku.f_cist in (1)));"));
        // Event 3 has two selected categories: the joins of any-category mode list it twice.
        QStringList any, main;
        // With "3,5", main mode counts 1, 2, 3 and 4 on the first day, since 4 has no main link
        // and passes as uncategorised, and counts event 7 on the second. The any-mode count also
        // comes to 4, so the doubled row of event 3 is not counted twice.
        db.SelectList(EventQuery(EventCountColumns(false), "3,5", true, false, day, day + 1, false), false, any, "\t");
        db.SelectList(EventQuery(EventCountColumns(true), "3,5", true, true, day, day + 1, false), false, main, "\t");
        QCOMPARE(any, QStringList({"1.1.2024\t4", "2.1.2024\t1"}));
        QCOMPARE(main, QStringList({"1.1.2024\t4", "2.1.2024\t1"}));
    }

    void dayColour() {
        // No `ku_barva` row exists for the day yet, so there is no colour at all.
        QCOMPARE(DayColour(db, day, 1), std::nullopt);
        // A row with `adresar_zakl_id` 0 applies whatever the third argument is.
        exec("insert into ku_barva(ku_barva_id,datum,adresar_zakl_id,barva) values(1,\"1.1.2024\",0,111)");
        QCOMPARE(DayColour(db, day, 1), std::optional<int>(111));
        exec("insert into ku_barva(ku_barva_id,datum,adresar_zakl_id,barva) values(2,\"1.1.2024\",1,222)");
        exec("insert into ku_barva(ku_barva_id,datum,adresar_zakl_id,barva) values(3,\"1.1.2024\",2,333)");
        // A row matching the third argument exactly wins over the 0 row; the row for 2 never
        // matches 1 or 4.
        QCOMPARE(DayColour(db, day, 1), std::optional<int>(222));
        // With no row of its own, 4 falls back to the 0 row's 111.
        QCOMPARE(DayColour(db, day, 4), std::optional<int>(111));
    }
};

QTEST_GUILESS_MAIN(TestEventQuery)
#include "tst_eventquery.moc"
