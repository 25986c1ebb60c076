/*
 * Exercises task storage and the windowless editor core against one temporary database, into which
 * initTestCase inserts categories 3, 5 and 7. The test functions share that database and run in
 * declaration order, so state carries over between them. saveLoadDelete deletes its task again,
 * refusedSaves expects an empty ukoly table, and filterOnTheEngine empties the table first.
 * saveBatchText and queryText only compare generated SQL text. The other tests write through
 * SaveTask, DeleteTask or TaskEditorCore and read the rows back with LoadTask or direct selects.
 */
#include "calendar/taskeditor.h"
#include "calendar/taskquery.h"
#include "calendar/taskstore.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "tests/support/schemadatabase.h"
#include "text/win1250.h"

#include <QtTest>

// Tasks on a real database: the editor's batch and what it loads back, deleting, the list's
// statement in both category modes, and the editor's rules without its window.
class TestTasks : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // The expected batches keep the title's double quotes doubled and "%1" as written; two
    // categories with only 7 as main, two address links and a Win1250-encoded RTF note give every
    // part of the batch something to write.
    static TaskData sample() {
        TaskData t;
        t.date = "5.3.2024";
        t.timeTo = "16:00";
        t.orderCode = "Z-1";
        t.active = true;
        t.title = "Odevzdat \"výkaz\" 100%1";
        t.alarm = true;
        t.alarmDate = "5.3.2024";
        t.alarmTime = "15:30";
        t.alarmType = 1;
        t.alarmFile = "zvon.wav";
        SetDefaultRights(t, 1);
        t.categories = {{3, false}, {7, true}};
        t.addressLinks = {11, 12};
        t.note = Win1250::encode("{\\rtf1 Příliš žluťoučký kůň}");
        return t;
    }
    // The titles stay unsorted, so callers also check the order that TaskQuery's order by gives:
    // date, due time, then title.
    QStringList listed(const QString &categories, bool mainMode) {
        QStringList rows;
        db.SelectList(TaskQuery("ukoly.NAZEV,ukoly.DATUM,ukoly.CAS_DO", categories, mainMode), false, rows, "\t");
        for (QString &r : rows)
            r = r.section('\t', 0, 0);
        return rows;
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
            exec(QString("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(%1,\"K%1\",%1)").arg(c));
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    void saveBatchText() {
        TaskData t = sample();
        t.timeTo.clear();
        t.categories = {{3, true}, {7, true}};  // a second main mark is not written
        // Key 40 and user 2: with timeTo empty, cas_do holds the date alone; author and editor are
        // both 2; then one ukoly_kat row per category, with HLAVNI 1 only for the first main mark,
        // category 3; then one link row per address.
        QCOMPARE(TaskSaveBatch(t, 40, 2),
                 QStringList({"insert into ukoly(UKOLY_ID,ZAKAZKA,datum,cas_do,AKTIVNI,NAZEV,ALARM,ALARM_DATUM,ALARM_CAS,ALARM_TYP_AKCE,"
                              "ALARM_AKCE,vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy,F_CIST,F_EDITOVAT,F_SMAZAT,F_ALARM,"
                              "F_ADMINISTROVAT)  values(40,\"Z-1\",\"5.3.2024\",\"5.3.2024\",\"1\",\"Odevzdat \"\"výkaz\"\" 100%1\",\"1\","
                              "\"5.3.2024\",\"5.3.2024 15:30\",1,\"zvon.wav\",2,CURRENT_TIMESTAMP,2,CURRENT_TIMESTAMP,1,1,1,1,1);",
                              "Insert into ukoly_kat(UKOLY_ID,KU_C_KAT_ID,HLAVNI) values(40,3,1);",
                              "Insert into ukoly_kat(UKOLY_ID,KU_C_KAT_ID,HLAVNI) values(40,7,0);",
                              "insert into spoj_adresar_zakl_ukoly(adresar_zakl_id,ukoly_id) values(11,40);",
                              "insert into spoj_adresar_zakl_ukoly(adresar_zakl_id,ukoly_id) values(12,40);"}));
        t = sample();
        t.id = 9;
        t.active = false;
        t.alarm = false;
        t.alarmDate.clear();
        t.alarmTime.clear();
        t.categories.clear();
        t.addressLinks = {11};
        // Id 9 turns the batch into an update of that row and leaves key 40 unused. The cleared
        // alarm date and time become NULL, while cas_do joins date and time. The old category and
        // link rows are deleted, then only the one remaining link is inserted; the empty category
        // list adds no insert.
        QCOMPARE(TaskSaveBatch(t, 40, 2),
                 QStringList({"update ukoly set ZAKAZKA=\"Z-1\",datum=\"5.3.2024\",cas_do=\"5.3.2024 16:00\",aktivni=\"0\","
                              "NAZEV=\"Odevzdat \"\"výkaz\"\" 100%1\",ALARM=\"0\",ALARM_DATUM=NULL,ALARM_CAS=NULL,ALARM_TYP_AKCE=1,"
                              "ALARM_AKCE=\"zvon.wav\",editoval_kdo=2,editoval_kdy=CURRENT_TIMESTAMP,F_CIST=1,F_EDITOVAT=1,F_SMAZAT=1,"
                              "F_ALARM=1,F_ADMINISTROVAT=1 where UKOLY_ID=9",
                              "Delete from UKOLY_KAT where UKOLY_ID=9", "delete from spoj_adresar_zakl_ukoly where ukoly_id=9;",
                              "insert into spoj_adresar_zakl_ukoly(adresar_zakl_id,ukoly_id) values(11,9);"}));
    }

    // New, changed, deleted: what is loaded back is what was saved, categories and links replaced,
    // the note byte for byte; deleting takes the links and category rows along.
    void saveLoadDelete() {
        const TaskData t = sample();
        const EventWriteResult added = SaveTask(db, t, true);
        QVERIFY2(added.ok, qPrintable(added.error));
        TaskData loaded;
        QString error;
        QVERIFY(LoadTask(db, added.key, loaded, &error));
        QCOMPARE(loaded.date, QString("5.3.2024"));
        // Times load with seconds added, so 16:00 comes back as 16:00:00, and the alarm time
        // likewise.
        QCOMPARE(loaded.timeTo, QString("16:00:00"));
        QCOMPARE(loaded.orderCode, t.orderCode);
        QCOMPARE(loaded.title, t.title);
        QVERIFY(loaded.alarm && loaded.active);
        QCOMPARE(loaded.alarmDate, QString("5.3.2024"));
        QCOMPARE(loaded.alarmTime, QString("15:30:00"));
        QCOMPARE(loaded.alarmType, 1);
        QCOMPARE(loaded.alarmFile, t.alarmFile);
        // Both categories come back with their main flags as saved, 7 being the main one.
        QCOMPARE(loaded.categories, QList<EventCategoryLink>({{3, false}, {7, true}}));
        QCOMPARE(loaded.addressLinks, QList<int>({11, 12}));
        QCOMPARE(loaded.note, t.note);
        // The created label ends with a dash and the description of user 1, the session user,
        // taken from uzivatel.
        QVERIFY(loaded.createdLabel.endsWith("-" + db.SelectStr("select popis from uzivatel where uzivatel_id=1")));

        loaded.active = false;
        loaded.categories = {{5, true}};
        loaded.addressLinks.clear();
        loaded.note = "{\\rtf1 nic}";
        loaded.noteModified = true;
        // Saving the loaded task again replaces its category and link rows; the reload below shows
        // only category 5 as main and no links.
        QVERIFY(SaveTask(db, loaded, true).ok);
        TaskData again;
        QVERIFY(LoadTask(db, added.key, again, &error));
        QVERIFY(!again.active);
        QCOMPARE(again.categories, QList<EventCategoryLink>({{5, true}}));
        QVERIFY(again.addressLinks.isEmpty());
        QCOMPARE(again.note, QByteArray("{\\rtf1 nic}"));

        // With false the delete is refused with LangText(1025) and the task stays, so the call
        // with true still finds it.
        QCOMPARE(DeleteTask(db, added.key, false).error, LangText(1025));
        QVERIFY(DeleteTask(db, added.key, true).ok);
        QVERIFY(!LoadTask(db, added.key, again, &error));
        // LoadTask reports LangText(1050) through the error pointer for the deleted key, and its
        // ukoly_kat rows are gone as well.
        QCOMPARE(error, LangText(1050));
        QCOMPARE(db.SelectInt(QString("select count(*) from ukoly_kat where ukoly_id=%1").arg(added.key)), 0);
    }

    void refusedSaves() {
        TaskData t = sample();
        // A save with false as third argument is refused with LangText(1023) before the data is
        // checked.
        QCOMPARE(SaveTask(db, t, false).error, LangText(1023));
        t.date.clear();
        QCOMPARE(SaveTask(db, t, true).error, LangText(1024));
        t = sample();
        t.alarmTime = "25:00";
        // Hour 25 is refused with the same message as a missing date.
        QCOMPARE(SaveTask(db, t, true).error, LangText(1024));
        // Zero rows means no refused save wrote anything; this relies on saveLoadDelete having
        // deleted its own task.
        QCOMPARE(db.SelectInt("select count(*) from ukoly"), 0);
    }

    // Only conditions that exist are joined: no "where  and" without categories.
    void queryText_data() {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("categories");
        QTest::addColumn<bool>("mainMode");
        QTest::addColumn<QString>("sql");
        // The read condition lets a task through when f_cist is null, 0 or in (1).
        const QString rights = "((ukoly.f_cist is null) or (ukoly.f_cist=0) or (ukoly.f_cist in (1)))";
        const QString mainJoin = " left join ukoly_kat on (ukoly.ukoly_id=ukoly_kat.ukoly_id) and (ukoly_kat.hlavni=1) left join ku_c_kat on "
                                 "(ukoly_kat.ku_c_kat_id=ku_c_kat.ku_c_kat_id)";
        // Any mode joins ukoly_kat twice: alias 1 over every category row for the filter, alias 2
        // limited to hlavni=1 to reach ku_c_kat; because alias 1 can repeat a task, the select
        // uses distinct.
        const QString anyJoin = " left join ukoly_kat ukoly_kat1 on (ukoly.ukoly_id=ukoly_kat1.ukoly_id) left join ukoly_kat ukoly_kat2 on "
                                "(ukoly.ukoly_id=ukoly_kat2.ukoly_id) and (ukoly_kat2.hlavni=1) left join ku_c_kat on "
                                "(ukoly_kat2.ku_c_kat_id=ku_c_kat.ku_c_kat_id)";
        const QString order = " order by ukoly.DATUM,ukoly.CAS_DO,ukoly.NAZEV;";
        QTest::newRow("main, categories") << "ukoly.NAZEV" << "3,7" << true
                                          << "Select ukoly.NAZEV from ukoly " + mainJoin
                                                 + " where ((ku_c_kat.ku_c_kat_id is null) or (ku_c_kat.ku_c_kat_id in (3,7))) and " + rights + order;
        QTest::newRow("main, none") << "ukoly.NAZEV" << "" << true << "Select ukoly.NAZEV from ukoly " + mainJoin + " where " + rights + order;
        QTest::newRow("any, categories") << "ukoly.NAZEV" << "3" << false
                                         << "Select distinct ukoly.NAZEV from ukoly " + anyJoin
                                                + " where ((ukoly_kat1.ku_c_kat_id is null) or (ukoly_kat1.ku_c_kat_id in (3))) and " + rights + order;
        // Without columns there is neither a select clause nor an order by, only the joins and the
        // where; " , x" adds no category condition, the same as an empty string.
        QTest::newRow("any, none, no columns") << "" << " , x" << false << anyJoin + " where " + rights;
    }
    void queryText() {
        QFETCH(QString, columns);
        QFETCH(QString, categories);
        QFETCH(bool, mainMode);
        QFETCH(QString, sql);
        QCOMPARE(TaskQuery(columns, categories, mainMode), sql);
    }

    // A filter that no task carries still lists the tasks without a main category (main mode) or
    // without any category (any mode).
    void filterOnTheEngine() {
        // Removes the tasks left by earlier tests so that only the four added here are counted.
        exec("delete from ukoly");
        auto add = [&](const QString &title, const QString &date, QList<EventCategoryLink> cats) {
            TaskData t;
            t.title = title;
            t.date = date;
            t.categories = cats;
            SetDefaultRights(t, 1);
            QVERIFY(SaveTask(db, t, true).ok);
        };
        add("Bez kategorie", "1.3.2024", {});
        add("Hlavní 3", "2.3.2024", {{3, true}, {5, false}});
        add("Vedlejší 3", "3.3.2024", {{3, false}});
        add("Jen 7", "4.3.2024", {{7, true}});
        // Main mode on 3: "Vedlejší 3" has only a side category, so its main join finds nothing
        // and it passes the null test along with "Bez kategorie".
        QCOMPARE(listed("3", true), QStringList({"Bez kategorie", "Hlavní 3", "Vedlejší 3"}));
        // Main mode on 5: "Hlavní 3" holds 5 only as a side category and its main is 3, so it
        // drops out; "Jen 7" has main 7.
        QCOMPARE(listed("5", true), QStringList({"Bez kategorie", "Vedlejší 3"}));
        // Any mode on 5: any category row counts, so "Hlavní 3" matches through its side 5, while
        // "Vedlejší 3" has a row and no 5, so it drops out.
        QCOMPARE(listed("5", false), QStringList({"Bez kategorie", "Hlavní 3"}));
        QCOMPARE(listed("3", false), QStringList({"Bez kategorie", "Hlavní 3", "Vedlejší 3"}));
        QCOMPARE(listed("99", false), QStringList({"Bez kategorie"}));
        QCOMPARE(listed("", false).size(), 4);
        QCOMPARE(listed("", true).size(), 4);
        // f_cist=2 is outside in (1), so the read condition hides that task even without a
        // category filter.
        exec("update ukoly set f_cist=2 where nazev=\"Jen 7\"");
        QCOMPARE(listed("", true).size(), 3);
    }

    // The editor without its window: a new task is empty and inactive, and says that it will not
    // ring; the alarm switch fills in from the due date and time; no change right, no save.
    void editorRules() {
        // Reset first, so that the new task's alarm type does not depend on earlier saves; after
        // Save, LastAlarmType returns 2, the type that was saved.
        TaskEditorCore::ResetLastAlarmType();
        TaskEditorCore core;
        QString error;
        // Key 0 loads an empty new task with group 1 as its read group.
        QVERIFY(core.Load(db, 0, 0, &error));
        QVERIFY(core.IsNew() && !core.task.active && !core.task.alarm);
        QVERIFY(core.task.title.isEmpty() && core.task.date.isEmpty());
        QCOMPARE(core.task.readGroup, 1);
        // One entry for each category inserted in initTestCase.
        QCOMPARE(core.categories.Entries().size(), 3);
        QCOMPARE(core.InactiveNotice(), QString("Úkol není aktivní."));
        core.task.date = "8.3.2024";
        core.task.timeTo = "10:00";
        core.task.title = "Nový";
        // Switching the alarm on copies the due date and time into the alarm date and time.
        core.SetAlarm(true);
        QCOMPARE(core.task.alarmDate + " " + core.task.alarmTime, QString("8.3.2024 10:00"));
        QCOMPARE(core.task.alarmType, 0);
        QVERIFY(core.AlarmSilenced());
        QCOMPARE(core.InactiveNotice(), QString("Úkol není aktivní: jeho alarm nezazvoní."));
        core.task.alarmType = 2;
        // Double-clicking entry 1 makes category 5 the main one, as the reopened task shows.
        core.categories.DoubleClick(1);
        core.MarkChanged();
        // MarkChanged makes closing ask, and a successful Save clears that.
        QVERIFY(core.AsksOnClose(false));
        const EventWriteResult saved = core.Save(db);
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QVERIFY(!core.AsksOnClose(false));
        // JuKind is 7 after saving a new task and 8 after saving a loaded one; JuText joins date,
        // due time and title.
        QCOMPARE(core.JuKind(), 7);
        QCOMPARE(core.JuText(), QString("8.3.2024 10:00 Nový"));
        QCOMPARE(TaskEditorCore::LastAlarmType(), 2);

        TaskEditorCore reopened;
        QVERIFY(reopened.Load(db, saved.key, 0, &error));
        QVERIFY(!reopened.task.active);
        QCOMPARE(reopened.task.categories, QList<EventCategoryLink>({{5, true}}));
        QVERIFY(reopened.MayDelete() && !reopened.ReadOnly() && reopened.AddressLinksEnabled());
        reopened.task.active = true;
        QVERIFY(reopened.InactiveNotice().isEmpty());
        QVERIFY(reopened.Save(db).ok);
        QCOMPARE(reopened.JuKind(), 8);
        // Delete asks through the callback: a false answer cancels it, and the second callback
        // agrees only to the question LangText(1026).
        QVERIFY(!reopened.Delete(db, [](const QString &) { return false; }).ok);
        QVERIFY(reopened.Delete(db, [](const QString &q) { return q == LangText(1026); }).ok);

        // Edit, delete and admin rights are set to group 2, outside the session's groups, and
        // f_cist is left null, so the task loads but is read-only.
        exec("insert into ukoly(ukoly_id,datum,nazev,f_editovat,f_smazat,f_administrovat) values(500,\"1.3.2024\",\"Cizí\",2,2,2)");
        TaskEditorCore foreign;
        QVERIFY(foreign.Load(db, 500, 0, &error));
        QVERIFY(foreign.ReadOnly() && !foreign.MayDelete() && !foreign.AddressLinksEnabled());
        QCOMPARE(foreign.Save(db).error, LangText(1023));
        // Key 501 does not exist, so Load fails.
        QVERIFY(!foreign.Load(db, 501, 0, &error));
    }
};

QTEST_GUILESS_MAIN(TestTasks)
#include "tst_tasks.moc"
