/*
 * Checks the event editor's storage layer: the exact SQL batch a save builds, a save then load
 * round trip, saves refused before any write, and a batch rolled back by a server error. It also
 * covers deletion rights, category records with their colour parsing, and the in-memory category
 * list's main and check rules. `initTestCase` connects, sets user 1 with group 1 as both groups
 * and default, and inserts categories 3, 5 and 7. `sample()` builds one event with every field
 * filled, and each test starts from a copy of it.
 */
#include "calendar/eventcategorylist.h"
#include "calendar/eventstore.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "tests/support/schemadatabase.h"
#include "text/win1250.h"

#include <QtTest>

// The event editor's writes and reads on a real database, and the rules of its category list.
class TestEventStore : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Also stored in the global `SQLDATA` for code that reads the connection from there.
    TSQLDATA db;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Counts the rows of `table` that belong to event `key`; the table name is put into the SQL as
    // it stands.
    int count(const QString &table, int key) {
        return db.SelectInt(QString("select count(*) from %1 where ku_id=%2").arg(table).arg(key));
    }
    // The quoted title checks that quotes are doubled in the SQL, the Czech letters check the text
    // encodings, and the note is RTF bytes in Windows-1250. Category 7 is marked main and 3 is
    // not, and the event links addresses 11 and 12.
    static EventData sample() {
        EventData e;
        e.date = "5.3.2024";
        e.timeFrom = "9:00";
        e.timeTo = "10:30";
        e.orderCode = "Z-1";
        e.title = "Porada \"u Nováků\"";
        e.alarm = true;
        e.alarmDate = "4.3.2024";
        e.alarmTime = "18:00";
        e.alarmType = 1;
        e.alarmFile = "zvon.wav";
        // Rights for group 1; the batch text below shows all five right columns written as 1.
        SetDefaultRights(e, 1);
        e.categories = {{3, false}, {7, true}};
        e.addressLinks = {11, 12};
        e.note = Win1250::encode("{\\rtf1 Příliš žluťoučký kůň}");
        return e;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        for (int c : {3, 5, 7})
            exec(QString("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev) values(%1,\"K%1\")").arg(c));
        // Moves the category key generator past the fixed keys 3, 5 and 7 inserted above.
        exec("set generator ku_c_kat_id to 100");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    void saveBatchText() {
        EventData e = sample();
        e.wholeDay = true;
        e.timeFrom.clear();
        e.timeTo.clear();
        e.categories = {{3, true}, {7, true}};  // a second main mark is not written
        // Key 40 becomes `ku_id` and 2 becomes the creator and editor. A whole day writes the bare
        // date into both time columns, and the alarm time is joined to its date as "4.3.2024
        // 18:00". Category links are written before address links.
        QCOMPARE(EventSaveBatch(e, 40, 2),
                 QStringList({"insert into ku(ku_id,ZAKAZKA,datum,cas_od,cas_do,CELY_DEN,AKTIVNI,NAZEV,ALARM,ALARM_DATUM,ALARM_CAS,"
                              "ALARM_TYP_AKCE,ALARM_AKCE,vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy,F_CIST,F_EDITOVAT,F_SMAZAT,"
                              "F_ALARM,F_ADMINISTROVAT)  values(40,\"Z-1\",\"5.3.2024\",\"5.3.2024\",\"5.3.2024\",\"1\",\"1\","
                              "\"Porada \"\"u Nováků\"\"\",\"1\",\"4.3.2024\",\"4.3.2024 18:00\",1,\"zvon.wav\",2,CURRENT_TIMESTAMP,2,"
                              "CURRENT_TIMESTAMP,1,1,1,1,1);",
                              "Insert into ku_kat(KU_ID,KU_C_KAT_ID,HLAVNI) values(40,3,1);",
                              "Insert into ku_kat(KU_ID,KU_C_KAT_ID,HLAVNI) values(40,7,0);",
                              "insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(11,40);",
                              "insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(12,40);"}));
        e = sample();
        // A non-zero id turns the insert into an `update` that leaves the creator columns alone.
        e.id = 9;
        e.active = false;
        e.alarm = false;
        e.alarmDate.clear();
        e.alarmTime.clear();
        e.categories.clear();
        e.addressLinks = {11};
        // The cleared alarm date and time are written as `NULL`. An empty category list still
        // deletes the old links, and address links are deleted and written again.
        QCOMPARE(EventSaveBatch(e, 40, 2),
                 QStringList({"update ku set datum=\"5.3.2024\",ZAKAZKA=\"Z-1\",cas_od=\"5.3.2024 9:00\",cas_do=\"5.3.2024 10:30\","
                              "cely_den=\"0\",aktivni=\"0\",NAZEV=\"Porada \"\"u Nováků\"\"\",ALARM=\"0\",ALARM_DATUM=NULL,ALARM_CAS=NULL,"
                              "ALARM_TYP_AKCE=1,ALARM_AKCE=\"zvon.wav\",editoval_kdo=2,editoval_kdy=CURRENT_TIMESTAMP,F_CIST=1,"
                              "F_EDITOVAT=1,F_SMAZAT=1,F_ALARM=1,F_ADMINISTROVAT=1 where KU_ID=9",
                              "Delete from KU_KAT where KU_ID=9", "delete from spoj_adresar_zakl_ku where ku_id=9;",
                              "insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(11,9);"}));
    }

    // New, then changed: what the editor loads back is what it saved, categories and links
    // replaced, the note byte for byte.
    void saveAndLoad() {
        const EventData e = sample();
        // The third argument is the change right; `refusedSavesWriteNothing` shows `false` refused
        // with text 1023.
        const EventWriteResult added = SaveEvent(db, e, true);
        QVERIFY2(added.ok, qPrintable(added.error));
        EventData loaded;
        QString error;
        QVERIFY(LoadEvent(db, added.key, loaded, &error));
        QCOMPARE(loaded.date, QString("5.3.2024"));
        // Times come back with seconds: "9:00" is loaded as "9:00:00".
        QCOMPARE(loaded.timeFrom, QString("9:00:00"));
        QCOMPARE(loaded.timeTo, QString("10:30:00"));
        QCOMPARE(loaded.orderCode, e.orderCode);
        QCOMPARE(loaded.title, e.title);
        QVERIFY(loaded.alarm && loaded.active && !loaded.wholeDay);
        QCOMPARE(loaded.alarmDate, QString("4.3.2024"));
        QCOMPARE(loaded.alarmTime, QString("18:00:00"));
        QCOMPARE(loaded.alarmType, 1);
        QCOMPARE(loaded.alarmFile, e.alarmFile);
        QCOMPARE(loaded.categories, QList<EventCategoryLink>({{3, false}, {7, true}}));
        QCOMPARE(loaded.addressLinks, QList<int>({11, 12}));
        QCOMPARE(loaded.note, e.note);
        // The created label ends with "-" and the description of user 1 from `uzivatel`.
        QVERIFY(loaded.createdLabel.endsWith("-" + db.SelectStr("select popis from uzivatel where uzivatel_id=1")));

        loaded.title = "Jiný";
        loaded.categories = {{5, true}};
        loaded.addressLinks.clear();
        // `loaded` carries the key from the first save, so this save updates the same row.
        const EventWriteResult changed = SaveEvent(db, loaded, true);
        QVERIFY2(changed.ok, qPrintable(changed.error));
        QCOMPARE(changed.key, added.key);
        EventData again;
        QVERIFY(LoadEvent(db, added.key, again, &error));
        QCOMPARE(again.title, QString("Jiný"));
        QCOMPARE(again.categories, QList<EventCategoryLink>({{5, true}}));
        QVERIFY(again.addressLinks.isEmpty());
        QCOMPARE(again.note, e.note);  // an unmodified note is left as it is
    }

    void refusedSavesWriteNothing_data() {
        QTest::addColumn<bool>("mayChange");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("text");
        // Without the change right the save is refused with text 1023; every invalid date or time
        // gives 1024.
        QTest::newRow("no change right") << false << "5.3.2024" << "9:00" << 1023;
        QTest::newRow("no date") << true << "" << "9:00" << 1024;
        // 31 February does not exist; "25:00" in the next row is past the last hour.
        QTest::newRow("impossible date") << true << "31.2.2024" << "9:00" << 1024;
        QTest::newRow("impossible time") << true << "5.3.2024" << "25:00" << 1024;
    }
    void refusedSavesWriteNothing() {
        QFETCH(bool, mayChange);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(int, text);
        const int before = db.SelectInt("select count(*) from ku");
        EventData e = sample();
        e.date = date;
        e.timeFrom = time;
        const EventWriteResult r = SaveEvent(db, e, mayChange);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, LangText(text));
        // The row count of `ku` is unchanged, so a refused save leaves the table untouched.
        QCOMPARE(db.SelectInt("select count(*) from ku"), before);
    }

    // A batch the server refuses leaves no event, no categories and no note behind.
    void failedBatchWritesNoNote() {
        // A server exception and trigger that reject only address 666, so the batch fails on its
        // second link insert, after the event and its categories were written.
        exec("CREATE EXCEPTION E_TEST_ODMITNUTO 'odmítnuto'");
        exec("CREATE TRIGGER T_TEST_ODMITNI FOR SPOJ_ADRESAR_ZAKL_KU BEFORE INSERT AS BEGIN IF (NEW.ADRESAR_ZAKL_ID=666) THEN "
             "EXCEPTION E_TEST_ODMITNUTO; END");
        const int events = db.SelectInt("select count(*) from ku"), links = db.SelectInt("select count(*) from ku_kat");
        EventData e = sample();
        e.addressLinks = {11, 666};
        const EventWriteResult r = SaveEvent(db, e, true);
        // Dropped before the checks, so a failing check cannot leave the trigger to reject inserts
        // in later tests.
        exec("DROP TRIGGER T_TEST_ODMITNI");
        QVERIFY(!r.ok);
        // The error starts with the statement that failed, followed by the server's message.
        QVERIFY2(r.error.startsWith("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(666,"), qPrintable(r.error));
        QVERIFY(r.error.contains("odmítnuto"));
        QCOMPARE(db.SelectInt("select count(*) from ku"), events);
        // Both counts unchanged show the whole batch, event row and category links included, was
        // undone.
        QCOMPARE(db.SelectInt("select count(*) from ku_kat"), links);
    }

    void loadWithoutItsUsersOrWithoutTheEvent() {
        // Users 77 and 78 do not exist, so the created label cannot be given a name.
        exec("insert into ku(ku_id,datum,nazev,vytvoril_kdo,editoval_kdo,vytvoril_kdy,editoval_kdy) "
             "values(900,\"1.2.2024\",\"Sirotek\",77,78,\"1.2.2024 8:00\",\"2.2.2024 9:00\")");
        EventData e;
        QString error;
        QVERIFY(LoadEvent(db, 900, e, &error));
        QCOMPARE(e.title, QString("Sirotek"));
        // With no user found, the label keeps its date and time and the dash, with nothing after
        // it.
        QCOMPARE(e.createdLabel, QString("1.2.2024 8:00:00-"));
        QVERIFY(!LoadEvent(db, 901, e, &error));
        // A key that has no row makes `LoadEvent` fail with text 1050.
        QCOMPARE(error, LangText(1050));
    }

    void deleteTakesCategoriesAndLinks() {
        EventWriteResult r = SaveEvent(db, sample(), true);
        QVERIFY(r.ok);
        const int key = r.key;
        // With `false` as the right, the delete is refused with 1025 and the row stays.
        r = DeleteEvent(db, key, false);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, LangText(1025));
        QCOMPARE(count("ku", key), 1);
        r = DeleteEvent(db, key, true);
        QVERIFY2(r.ok, qPrintable(r.error));
        // A permitted delete also removes the event's category links and address links.
        QCOMPARE(count("ku", key) + count("ku_kat", key) + count("spoj_adresar_zakl_ku", key), 0);
    }

    void categories() {
        bool ok = false;
        // The hex digits read as red, green, blue and stored with red lowest: "FF8000" gives red
        // FF, green 80, blue 00, so 0x0080FF, which is 33023.
        QCOMPARE(ColourFromRgbText("FF8000", &ok), 0x0080FF);
        QVERIFY(ok);
        // Four digits are not a colour and `ok` turns false.
        ColourFromRgbText("FF80", &ok);
        QVERIFY(!ok);
        // Arguments after the name are the colour and the order; the quotes in the name are stored
        // unchanged.
        EventWriteResult r = AddCategory(db, "Škola \"A\"", 0x0080FF, 2);
        QVERIFY2(r.ok, qPrintable(r.error));
        const int key = r.key;
        QCOMPARE(db.SelectRow(QString("select ku_c_kat_nazev,ku_c_kat_barva,ku_c_kat_poradi from ku_c_kat where ku_c_kat_id=%1").arg(key), "|"),
                 QString("Škola \"A\"|33023|2"));
        r = SaveCategory(db, key, "Škola B", 255, 1);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(db.SelectRow(QString("select ku_c_kat_nazev,ku_c_kat_barva,ku_c_kat_poradi from ku_c_kat where ku_c_kat_id=%1").arg(key), "|"),
                 QString("Škola B|255|1"));
        // A task's link alone keeps the category.
        exec(QString("insert into ukoly_kat(ukoly_kat_id,ukoly_id,ku_c_kat_id) values(1,1,%1)").arg(key));
        // The task link in `ukoly_kat` alone blocks the delete with text 1033, just as an event
        // link in `ku_kat` does below.
        r = DeleteCategory(db, key);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, LangText(1033));
        exec("delete from ukoly_kat");
        exec(QString("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(1,%1,0)").arg(key));
        QVERIFY(!DeleteCategory(db, key).ok);
        exec(QString("delete from ku_kat where ku_c_kat_id=%1").arg(key));
        // Only with no task and no event link left does the category go.
        QVERIFY(DeleteCategory(db, key).ok);
        QCOMPARE(db.SelectInt(QString("select count(*) from ku_c_kat where ku_c_kat_id=%1").arg(key)), 0);
    }

    // The editor's list: a step of clicks and the main entry and check marks after it.
    void categoryListRules_data() {
        QTest::addColumn<QString>("steps");  // "d2" double-click entry 2, "u1" uncheck 1, "c0" check 0
        QTest::addColumn<QString>("expected");  // display texts, "+" before checked ones
        // C is the first checked entry and becomes main; checking B afterwards leaves main on C.
        QTest::newRow("check makes the first checked main") << "c2 c1" << " A|+ B|+>C";
        QTest::newRow("double-click moves main and checks") << "c0 d2" << "+ A| B|+>C";
        // A becomes main and C later takes it by double-click; unchecking C hands main back to the
        // first checked entry, A.
        QTest::newRow("unchecking main: first checked becomes main") << "c0 c2 d2 u2" << "+>A| B| C";
        QTest::newRow("unchecking a non-main keeps main") << "c0 c1 d1 u0" << " A|+>B| C";
        // Unchecking the only checked entry leaves no main, and every entry shows a blank instead
        // of ">".
        QTest::newRow("nothing checked, no main") << "c1 u1" << " A| B| C";
    }
    void categoryListRules() {
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        EventCategoryList list;
        // Each entry's key is its letter's code, so A is 65; the list positions used by the steps
        // are 0, 1 and 2.
        for (const QString &name : {"A", "B", "C"})
            list.Add({int(name.at(0).unicode()), name, 0, false, false});
        for (const QString &step : steps.split(' ')) {
            // The first character picks the action and the rest is the entry's position, so "d2"
            // double-clicks C.
            const int i = step.mid(1).toInt();
            if (step.startsWith('d'))
                list.DoubleClick(i);
            else
                list.SetChecked(i, step.startsWith('c'));
        }
        QStringList shown;
        for (int i = 0; i < list.Entries().size(); ++i)
            shown << (list.Entries().at(i).checked ? "+" : "") + list.DisplayText(i);
        QCOMPARE(shown.join('|'), expected);
        int mains = 0;
        for (const EventCategoryLink &l : list.Links())
            mains += l.main;
        // However the steps run, the links handed out never carry more than one main mark.
        QVERIFY(mains <= 1);
    }
};

QTEST_GUILESS_MAIN(TestEventStore)
#include "tst_eventstore.moc"
