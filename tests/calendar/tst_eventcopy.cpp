/*
 * Tests copying and moving an event with CopyEvent on a database built from the schema.
 * initTestCase connects, points the global SQLDATA at this connection and makes user 1 with group
 * 1 current. Each test first calls source(), which empties the event tables and inserts event 500
 * with its links, so tests do not depend on each other's rows. The EventCopyQuestions callbacks
 * stand in for the user's answers to prompts. The tests cover target days, what a copy carries,
 * moves, alarm warnings, refused ranges, quick copies, locks in network mode and a failure in the
 * middle of a batch.
 */
#include "calendar/calendardates.h"
#include "calendar/eventcopy.h"
#include "calendar/eventstore.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "tests/support/schemadatabase.h"
#include "text/win1250.h"

#include <QtTest>

// Copies and moves of an event on a real database.
class TestEventCopy : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;
    // Win-1250 bytes of an RTF note; each copy must carry exactly these bytes.
    const QByteArray note = Win1250::encode("{\\rtf1 Přinést klíče}");

    // Fails the check with the statement and the server's error text.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    int count(const QString &sql) { return db.SelectInt(sql); }
    // A source on Monday 1 January 2024, 9:00-10:00, alarm at 8:00 on the alarmDay, with two
    // categories, two address links, a note, an order code and an entry kind.
    int source(const QString &alarmDay = "1.1.2024") {
        // Clears the event, category-link and address-link tables so that 500 is the only event;
        // the lock table mista is not touched here.
        exec("delete from ku");
        exec("delete from ku_kat");
        exec("delete from spoj_adresar_zakl_ku");
        // alarmDay is used both for the alarm date and for the date part of the alarm time. The
        // creator 7 differs from the current user 1, so a copy's creator can be told apart from
        // the source's.
        exec(QString("insert into ku(ku_id,datum,cas_od,cas_do,cely_den,nazev,alarm,alarm_datum,alarm_cas,alarm_typ_akce,alarm_akce,"
                     "f_cist,f_editovat,f_smazat,f_alarm,f_administrovat,vytvoril_kdo,editoval_kdo,aktivni,zakazka,ku_typ) "
                     "values(500,\"1.1.2024\",\"1.1.2024 9:00\",\"1.1.2024 10:00\",\"0\",\"Směna\",\"1\",\"%1\",\"%1 8:00\",1,\"a.wav\","
                     "1,1,1,1,1,7,7,\"1\",\"ZAK-9\",3)")
                 .arg(alarmDay));
        exec("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(500,3,0)");
        exec("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(500,7,1)");
        exec("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(21,500)");
        exec("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(22,500)");
        // The note is written as a blob through the named statement; a failure is only logged.
        const QString e = db.SaveBlob("UPDATE_KU_POZNAMKA", 500, note);
        if (!e.isEmpty())
            qWarning() << e;
        return 500;
    }
    // Builds a range request for event 500. keep true asks for copies, keep false drops the source
    // after copying.
    static EventCopyRequest range(double first, double last, WeekdaySet days, bool keep = true) {
        EventCopyRequest r;
        r.sourceId = 500;
        r.rangeMode = true;
        r.keepSource = keep;
        r.firstDay = first;
        r.lastDay = last;
        r.weekdays = days;
        return r;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        // Code that reaches the database through the global SQLDATA uses this connection.
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        // Categories 3 and 7 are the ones source() links to event 500.
        for (int c : {3, 7})
            exec(QString("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev) values(%1,\"K%1\")").arg(c));
    }
    void cleanupTestCase() {
        // Clears the global so that nothing points at the connection after the tests end.
        SQLDATA = nullptr;
        Session::clear();
    }

    void targetDays_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("weekdays");
        QTest::addColumn<QList<int>>("days");  // days of the month
        // 1.1.2024 is a Monday, so digits 1 and 3 pick Mondays and Wednesdays: 1, 3, 8 and 10.
        QTest::newRow("Monday and Wednesday of two weeks") << QDate(2024, 1, 1) << QDate(2024, 1, 14) << "13" << QList<int>{1, 3, 8, 10};
        // 7.1.2024 is a Sunday, digit 7.
        QTest::newRow("one day, its weekday chosen") << QDate(2024, 1, 7) << QDate(2024, 1, 7) << "7" << QList<int>{7};
        QTest::newRow("one day, its weekday not chosen") << QDate(2024, 1, 7) << QDate(2024, 1, 7) << "123456" << QList<int>{};
        // 2024 is a leap year, so 29 February is among the days.
        QTest::newRow("over the end of February in a leap year") << QDate(2024, 2, 27) << QDate(2024, 3, 2) << "1234567"
                                                                 << QList<int>{27, 28, 29, 1, 2};
    }
    void targetDays() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, weekdays);
        QFETCH(QList<int>, days);
        WeekdaySet set{};
        for (QChar c : weekdays)
            set[size_t(c.digitValue() - 1)] = true;
        QList<int> got;
        // The target days come back as serial days and are turned into days of the month for
        // comparison.
        for (double d : CopyTargetDays(dateToSerial(first), dateToSerial(last), set))
            got << serialToDate(d).day();
        QCOMPARE(got, days);
    }

    // Every copy carries what the source has, on its own day, as a new event of the current user.
    void rangeCopyCarriesEverything() {
        source();
        // Monday and Wednesday over two weeks give 4 copies, the source's own day included.
        const EventCopyResult r = CopyEvent(db, range(dateToSerial(2024, 1, 1), dateToSerial(2024, 1, 14), {true, false, true, false, false, false, false}));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.newKeys.size(), 4);
        // keepSource leaves the source in place.
        QCOMPARE(count("select count(*) from ku where ku_id=500"), 1);
        const QStringList days{"1.1.2024", "3.1.2024", "8.1.2024", "10.1.2024"};
        for (int i = 0; i < 4; ++i) {
            const int k = r.newKeys.at(i);
            EventData e;
            QString error;
            QVERIFY(LoadEvent(db, k, e, &error));
            QCOMPARE(e.date, days.at(i));
            QCOMPARE(e.timeFrom, QString("9:00:00"));
            QCOMPARE(e.timeTo, QString("10:00:00"));
            QVERIFY(e.alarm);
            // The source's alarm was on its own day, so each copy's alarm follows it to the copy's
            // day.
            QCOMPARE(e.alarmDate, days.at(i));
            QCOMPARE(e.alarmTime, QString("8:00:00"));
            QCOMPARE(e.title, QString("Směna"));
            QCOMPARE(e.orderCode, QString("ZAK-9"));
            QCOMPARE(e.kind, 3);
            QCOMPARE(e.alarmFile, QString("a.wav"));
            // Both categories are kept, with category 7 still the main one.
            QCOMPARE(e.categories, QList<EventCategoryLink>({{3, false}, {7, true}}));
            QCOMPARE(e.addressLinks, QList<int>({21, 22}));
            QCOMPARE(e.note, note);
            // The creator of each copy is the current user 1, not the source's 7.
            QCOMPARE(db.SelectStr(QString("select vytvoril_kdo from ku where ku_id=%1").arg(k)), QString("1"));
        }
    }

    void moveTakesTheSourceAway() {
        source();
        // Without rangeMode, a single copy is made on firstDay.
        EventCopyRequest r;
        r.sourceId = 500;
        r.keepSource = false;
        r.firstDay = dateToSerial(2024, 1, 2);
        const EventCopyResult moved = CopyEvent(db, r);
        QVERIFY2(moved.ok, qPrintable(moved.error));
        QCOMPARE(moved.newKeys.size(), 1);
        // The single remaining row is the copy; the source and its category and address links are
        // gone.
        QCOMPARE(count("select count(*) from ku"), 1);
        QCOMPARE(count("select count(*) from ku_kat where ku_id=500") + count("select count(*) from spoj_adresar_zakl_ku where ku_id=500"), 0);
        QCOMPARE(db.SelectStr(QString("select nazev from ku where ku_id=%1 and datum=\"2.1.2024\"").arg(moved.newKeys.first())), QString("Směna"));
    }

    void alarmOnAnotherDay() {
        // The alarm is on 31.12.2023, a day before the event.
        source("31.12.2023");
        EventCopyRequest r;
        r.sourceId = 500;
        r.keepSource = false;
        r.firstDay = dateToSerial(2024, 1, 5);
        QStringList asked;
        EventCopyQuestions q;
        // The callback records the question and answers no.
        q.alarmTurnedOff = [&](const QString &t) { asked << t; return false; };
        EventCopyResult result = CopyEvent(db, r, q);
        // A refused question cancels the move and writes nothing.
        QVERIFY(result.cancelled && !result.ok);
        QCOMPARE(asked, QStringList{LangText(1056).replace("%s", "\n")});
        QCOMPARE(count("select count(*) from ku"), 1);
        // When the user accepts, the move goes on with the alarm switched off.
        q.alarmTurnedOff = [](const QString &) { return true; };
        result = CopyEvent(db, r, q);
        QVERIFY(result.ok);
        QCOMPARE(db.SelectStr(QString("select alarm from ku where ku_id=%1").arg(result.newKeys.first())), QString("0"));
    }

    void refusedRangesWriteNothing() {
        source();
        // A first day after the last day is refused with message 1057 before anything is asked.
        EventCopyResult r = CopyEvent(db, range(dateToSerial(2024, 1, 14), dateToSerial(2024, 1, 1), {true, true, true, true, true, true, true}));
        QCOMPARE(r.error, LangText(1057));
        int asked = 0;
        EventCopyQuestions q;
        q.manyCopies = [&](int n) { asked = n; return false; };
        // 1.1.2024 to 1.1.2024 + 1000 is 1001 days, all weekdays chosen, so manyCopies is asked
        // with 1001 and its no cancels the copy.
        r = CopyEvent(db, range(dateToSerial(2024, 1, 1), dateToSerial(2024, 1, 1) + 1000, {true, true, true, true, true, true, true}), q);
        QVERIFY(r.cancelled);
        QCOMPARE(asked, 1001);
        // Exactly a thousand goes on without asking.
        QCOMPARE(CopyTargetDays(dateToSerial(2024, 1, 1), dateToSerial(2024, 1, 1) + 999, {true, true, true, true, true, true, true}).size(), 1000);
        // Neither refused request wrote an event.
        QCOMPARE(count("select count(*) from ku"), 1);
    }

    // The dialog's source and a quick button: a copy on the previous day.
    void prepareAndQuickButton() {
        // The alarm on a different day makes PrepareEventCopy fill in a warning with the same text
        // as the move's question.
        source("31.12.2023");
        EventCopySource src;
        QString error;
        QVERIFY(PrepareEventCopy(db, 500, &src, &error));
        QCOMPARE(src.title, QString("Směna"));
        QCOMPARE(src.date, QString("1.1.2024"));
        QCOMPARE(src.warning, LangText(1056).replace("%s", "\n"));
        // With the alarm on the event's own day, no warning is given.
        exec("update ku set alarm_datum=\"1.1.2024\" where ku_id=500");
        QVERIFY(PrepareEventCopy(db, 500, &src, &error));
        QVERIFY(src.warning.isEmpty());
        // An offset of -1 puts the copy on the day before, 31.12.2023.
        const EventCopyResult r = CopyEvent(db, QuickCopyRequest(src, -1, false));
        QVERIFY(r.ok);
        // value(0) gives 0 instead of failing when no key came back.
        QCOMPARE(db.SelectStr(QString("select datum from ku where ku_id=%1").arg(r.newKeys.value(0))), QString("31.12.2023"));
        // A missing event is refused with message 1050.
        QVERIFY(!PrepareEventCopy(db, 501, &src, &error));
        QCOMPARE(error, LangText(1050));
    }

    // In network mode a move locks its source and lets that lock go afterwards; the lock of
    // another event (open in an editor of the same user) stays.
    void moveReleasesOnlyItsOwnLock() {
        source();
        // Network mode 2 makes the move take record locks, which are kept as rows of the mista
        // table.
        db.SetNetMode(2);
        // A lock on another event, 123, which has to stay.
        QVERIFY(db.LockRecord("KU", 123, 2));
        EventCopyRequest r;
        r.sourceId = 500;
        r.keepSource = false;
        r.firstDay = dateToSerial(2024, 1, 3);
        const EventCopyResult moved = CopyEvent(db, r);
        // Network mode is reset before the checks, so a failed check cannot leave it on for later
        // tests.
        db.SetNetMode(0);
        QVERIFY2(moved.ok, qPrintable(moved.error));
        QCOMPARE(count("select count(*) from mista where misto='KU' and zaznam='123'"), 1);
        QCOMPARE(count("select count(*) from mista where misto='KU' and zaznam='500'"), 0);
        // Removes the remaining lock so that later tests start without locks.
        exec("delete from mista");
    }

    // The server refuses an address link of the first copy: no copy, no note, and the source that
    // was to be dropped stays.
    void failedBatchStops() {
        source();
        // The trigger refuses any address link whose event is not 500, so the links of every copy
        // fail while those of the source could still be written.
        exec("CREATE EXCEPTION E_TEST_KOPIE 'odmítnuto'");
        exec("CREATE TRIGGER T_TEST_KOPIE FOR SPOJ_ADRESAR_ZAKL_KU BEFORE INSERT AS BEGIN IF (NEW.KU_ID<>500) THEN EXCEPTION E_TEST_KOPIE; END");
        // A move over 7 days, so the source would be dropped if the batch succeeded.
        EventCopyResult r = CopyEvent(db, range(dateToSerial(2024, 1, 1), dateToSerial(2024, 1, 7), {true, true, true, true, true, true, true}, false));
        // The trigger is dropped before the checks so that it cannot affect later tests.
        exec("DROP TRIGGER T_TEST_KOPIE");
        QVERIFY(!r.ok);
        // The error starts with the refused statement and includes the server's message.
        QVERIFY2(r.error.startsWith("insert into spoj_adresar_zakl_ku") && r.error.contains("odmítnuto"), qPrintable(r.error));
        QCOMPARE(count("select count(*) from ku"), 1);
        QCOMPARE(count("select count(*) from ku_kat"), 2);
        // Only the source is left, with its 2 category links and its note; the first copy's row
        // was not kept either.
        QCOMPARE(count("select count(*) from ku where poznamka is not null"), 1);
    }
};

QTEST_GUILESS_MAIN(TestEventCopy)
#include "tst_eventcopy.moc"
