/*
 * Tests EventEditorCore, the non-window part of the event editor, against a database built from
 * the schema. Load takes a key (0 for a new event), a date, a time and a lock mode, and sets up
 * the event, the category list, the order codes and the state queries such as ReadOnly, MayDelete
 * and the enabled inputs. Save inserts the event the first time and updates the same key
 * afterwards, and JuKind and JuText describe the last save. Delete asks through a callback before
 * removing anything. The remembered alarm type is shared between editors, so it is reset at the
 * start. TitleWithShortNames builds a title from short names and asks through a callback when the
 * title already contains a dash.
 */
#include "calendar/eventeditor.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "tests/support/schemadatabase.h"

#include <QtTest>

// The rules of the event editor on a real database, without its window.
class TestEventEditor : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }

private Q_SLOTS:
    // Rows that Load reads: two categories with colours and two order codes whose ids run opposite
    // to their text.
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(3,\"Práce\",255)");
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(7,\"Doma\",65280)");
        exec("insert into zakazky(zakazky_id,zakazka) values(1,\"Z-2\")");
        exec("insert into zakazky(zakazky_id,zakazka) values(2,\"Z-1\")");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // A new event: defaults, the alarm switch, two saves of one record, the JU notice.
    void newEventLifecycle() {
        // The alarm type of the last save is remembered across editors, so it is reset to make the
        // defaults below predictable.
        EventEditorCore::ResetLastAlarmType();
        EventEditorCore ed;
        QString error;
        // Key 0 opens a new event on 5.3.2024 at 9:00 with lock mode 0.
        QVERIFY(ed.Load(db, 0, "5.3.2024", "9:00:00", 0, &error));
        // Order codes come sorted by text, not by id.
        QCOMPARE(ed.orderCodes, QStringList({"Z-1", "Z-2"}));
        QCOMPARE(ed.categories.Entries().size(), 2);
        // A new event has nothing stored yet to delete.
        QVERIFY(!ed.ReadOnly() && !ed.MayDelete() && ed.RightsBoxEnabled());
        // The read group starts from the session's default group.
        QCOMPARE(ed.event.readGroup, 1);
        QVERIFY(!ed.AsksOnClose(false));
        QVERIFY(ed.TimesEnabled());
        ed.event.wholeDay = true;
        QVERIFY(!ed.TimesEnabled());
        ed.event.wholeDay = false;

        // Turning the alarm on fills its date and time from the event's.
        ed.SetAlarm(true);
        QCOMPARE(ed.event.alarmDate, QString("5.3.2024"));
        QCOMPARE(ed.event.alarmTime, QString("9:00:00"));
        QCOMPARE(ed.event.alarmType, 0);
        // The file input is enabled for alarm type 2 but not for type 0.
        QVERIFY(ed.AlarmInputsEnabled() && !ed.AlarmFileEnabled());
        ed.event.alarmType = 2;
        QVERIFY(ed.AlarmFileEnabled());
        ed.event.title = "Porada";
        ed.event.timeTo = "10:00";
        // A double click on entry 1, "Doma" (category 7), makes it the main category, as the check
        // after saving shows.
        ed.categories.DoubleClick(1);
        ed.MarkChanged();
        QVERIFY(ed.AsksOnClose(false));

        EventWriteResult r = ed.Save(db);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(!ed.AsksOnClose(false));
        // Kind 5 follows the first save, an insert. The text joins date, time from, time to and
        // title.
        QCOMPARE(ed.JuKind(), 5);
        QCOMPARE(ed.JuText(), QString("5.3.2024 9:00:00-10:00 Porada"));
        const int key = r.key;
        ed.event.title = "Porada 2";
        r = ed.Save(db);
        QVERIFY(r.ok);
        QCOMPARE(r.key, key);
        // The second save updates the same record and gives kind 6.
        QCOMPARE(ed.JuKind(), 6);
        QCOMPARE(db.SelectInt("select count(*) from ku"), 1);
        QCOMPARE(db.SelectRow(QString("select ku_c_kat_id,hlavni from ku_kat where ku_id=%1").arg(key), ","), QString("7,1"));

        // The next new event offers the alarm type of the last save.
        EventEditorCore next;
        QVERIFY(next.Load(db, 0, "6.3.2024", "", 0, &error));
        next.SetAlarm(true);
        // The new editor offers type 2, the type of the last save.
        QCOMPARE(next.event.alarmType, 2);

        // Loaded again: the category list shows the saved main category.
        EventEditorCore again;
        QVERIFY(again.Load(db, key, "", "", 0, &error));
        // The main category is shown with a ">" in front of its name.
        QCOMPARE(again.categories.DisplayText(1), QString(">Doma"));
        QVERIFY(again.MayDelete());
        QStringList asked;
        // Deleting asks with message 1026, and a no leaves the event in place.
        QVERIFY(!again.Delete(db, [&](const QString &t) { asked << t; return false; }).ok);
        QCOMPARE(asked, QStringList{LangText(1026)});
        QVERIFY(again.Delete(db, [](const QString &) { return true; }).ok);
        QCOMPARE(db.SelectInt("select count(*) from ku"), 0);
        // The deleted event can no longer be loaded.
        QVERIFY(!again.Load(db, key, "", "", 0, &error));
        QCOMPARE(error, LangText(1050));
    }

    void rightsAndLocks() {
        // Event 50 has 99 in its edit, delete and administer columns, and event 51 has 1, the
        // session's only group, in edit and delete.
        exec("insert into ku(ku_id,datum,nazev,f_cist,f_editovat,f_smazat,f_administrovat) values(50,\"1.3.2024\",\"Cizí\",0,99,99,99)");
        exec("insert into ku(ku_id,datum,nazev,f_cist,f_editovat,f_smazat,f_administrovat) values(51,\"1.3.2024\",\"Moje\",0,1,1,99)");
        EventEditorCore ed;
        QString error;
        QVERIFY(ed.Load(db, 50, "", "", 0, &error));
        QVERIFY(ed.ReadOnly() && !ed.MayDelete() && !ed.RightsBoxEnabled());
        EventWriteResult r = ed.Save(db);
        // A read-only event is refused on save with message 1023 and on delete with message 1025.
        QCOMPARE(r.error, LangText(1023));
        r = ed.Delete(db, [](const QString &) { return true; });
        QCOMPARE(r.error, LangText(1025));
        ed.Unlocked();
        QVERIFY(ed.ReadOnly());  // unlocking gives no change right

        QVERIFY(ed.Load(db, 51, "", "", 1, &error));
        QVERIFY(ed.ReadOnly() && !ed.RightsBoxEnabled());  // lock mode 1 starts read-only; no administer right
        ed.Unlocked();
        QVERIFY(!ed.ReadOnly() && ed.MayDelete());
    }

    void titleFromShortNames_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asks");
        // Without a dash in the title, the names are joined by commas and put before it with a
        // dash, and nothing is asked.
        QTest::newRow("plain title") << "Porada" << QStringList{"ABC", "XYZ"} << 0 << "ABC,XYZ-Porada" << false;
        // Yes drops the text up to the first dash only, so "OLD-Porada - 2" keeps "Porada - 2".
        QTest::newRow("dash, yes drops the old names") << "OLD-Porada - 2" << QStringList{"ABC"} << 1 << "ABC-Porada - 2" << true;
        QTest::newRow("dash, no keeps them") << "OLD-Porada" << QStringList{"ABC"} << 0 << "ABC-OLD-Porada" << true;
        // An answer of -1 leaves the title unchanged.
        QTest::newRow("dash, cancel changes nothing") << "OLD-Porada" << QStringList{"ABC"} << -1 << "OLD-Porada" << true;
        QTest::newRow("no linked addresses") << "Porada" << QStringList{} << 0 << "Porada" << false;
    }
    void titleFromShortNames() {
        QFETCH(QString, title);
        QFETCH(QStringList, names);
        QFETCH(int, answer);
        QFETCH(QString, expected);
        QFETCH(bool, asks);
        QStringList asked;
        // The callback records each question and gives the row's answer: 1 for yes, 0 for no, -1
        // for cancel.
        QCOMPARE(TitleWithShortNames(title, names, [&](const QString &t) { asked << t; return answer; }), expected);
        QCOMPARE(asked.size(), asks ? 1 : 0);
        if (asks)
            QVERIFY(asked.first().contains("\nChcete původní název odstranit ?"));
    }
};

QTEST_GUILESS_MAIN(TestEventEditor)
#include "tst_eventeditor.moc"
