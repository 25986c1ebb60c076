/*
 * Runs the alarm scheduler against a temporary schema database and fake clock, sound, notifier,
 * shell and prompt, then inspects the AlarmWindows it fills. An event and a task are saved with
 * alarms at 9:00. Once the fake clock is set past that, a single Tick opens a window for each, and
 * clicking each button shows whether it calls the storeLastFired hook, the openItem hook, or both.
 * A second test checks that a report reaches the prompt only after control returns to the event
 * loop.
 */
#include "calendar/alarmscheduler.h"
#include "calendar/eventstore.h"
#include "calendar/taskstore.h"
#include "calendar/widgets/alarmwindow.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/fakealarm.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The alarm windows the scheduler opens, and what their three buttons do.
class TestAlarmWindow : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;
    // Read by the scheduler in nanoseconds since the epoch, so tests set nowNs before Reschedule
    // and Tick.
    FakeSystemClock clock;
    FakeSoundPlayer sound;
    FakeNotifier notifier;
    FakeDesktopShell shell;
    // Collects the messages that reportsComeAfterTheTick checks; as a member it lives through
    // every test.
    FakePrompt prompt;

private Q_SLOTS:
    // The schema must exist and the connection be open before the global SQLDATA points at db;
    // user 1 and group 1 are the owner the saves use and the row StoreLastFired(1) writes.
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
    }
    // Clears the global before db and tdb are destroyed with the test object.
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // One window per due item; "Zavřít" stores the moment for the user, "Z&avřít a ukázat
    // událost" stores it and asks for the editor, "Ukázat událost" only asks.
    void windowsAndButtons() {
        EventData e;
        e.date = "5.3.2024";
        e.timeFrom = "9:30";
        e.title = "Porada";
        e.alarm = true;
        e.alarmDate = "5.3.2024";
        e.alarmTime = "9:00";
        // The key is kept because openItem must report it as "ku <key>".
        const int ek = SaveEvent(db, e, true).key;
        TaskData t;
        t.date = "5.3.2024";
        t.timeTo = "12:00";
        t.title = "Zavolat";
        t.active = true;
        t.alarm = true;
        t.alarmDate = "5.3.2024";
        t.alarmTime = "9:00";
        const int tk = SaveTask(db, t, true).key;

        AlarmWindows windows(db);
        AlarmScheduler scheduler(db, clock, windows, sound, notifier, shell);
        QStringList opened;
        int stores = 0;
        // Counts the calls and forwards them to the scheduler, so the user row checked below is
        // really written.
        windows.storeLastFired = [&] {
            ++stores;
            scheduler.StoreLastFired(1);
        };
        windows.openItem = [&](const QString &table, int key) { opened << table + " " + QString::number(key); };
        // The last fired moment of 1 March lies before the 9:00 alarms of 5 March, so both count
        // as due.
        scheduler.SetLastFired("01.03.2024", "0:00:00");
        // Milliseconds times 1,000,000 gives nanoseconds; 9:00:30 is 30 seconds past both alarms.
        clock.nowNs = QDateTime(QDate(2024, 3, 5), QTime(9, 0, 30)).toMSecsSinceEpoch() * 1000000;
        scheduler.Reschedule();
        scheduler.Tick();

        QList<TForm_ALARM *> shown = windows.Windows();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0)->windowTitle(), QString("Zorva - Alarm"));
        QCOMPARE(shown.at(0)->Label_Nazev->text(), QString("Porada"));
        // The event shows its start time with seconds, while the task below shows its end time,
        // 12:00.
        QCOMPARE(shown.at(0)->Label_Cas->text(), QString("9:30:00"));
        QCOMPARE(shown.at(1)->Label_Nazev->text(), QString("Zavolat"));
        QCOMPARE(shown.at(1)->Label_Cas->text(), QString("12:00:00"));
        QCOMPARE(shown.at(1)->Label_Alarm->text(), QString("5.3.2024 9:00:00"));
        QVERIFY(shown.at(0)->isVisible() && !shown.at(0)->isModal());

        // Showing alone must neither store the moment nor close the window; tasks come from the
        // table "ukoly".
        shown.at(1)->BitBtn_Ukazat->click();
        QCOMPARE(opened, QStringList({QString("ukoly %1").arg(tk)}));
        QCOMPARE(stores, 0);
        QVERIFY(shown.at(1)->isVisible());

        shown.at(0)->BitBtn_ZavritUkazat->click();
        QCOMPARE(opened.last(), QString("ku %1").arg(ek));
        QCOMPARE(stores, 1);
        // The stored moment is the alarm's 9:00:00, not the clock's 9:00:30, and the day is
        // written with two digits.
        QCOMPARE(db.SelectStr("select alarm_posl_datum||\" \"||alarm_posl_cas from uzivatel where uzivatel_id=1"), QString("05.03.2024 9:00:00"));

        shown.at(1)->BitBtn_Zavrit->click();
        QCOMPARE(stores, 2);
        // QTRY_COMPARE processes events while polling, so freeing may happen after the click
        // returns.
        QTRY_COMPARE(windows.Windows().size(), 0);  // closed windows are freed
    }

    // Reports wait until the timer's work is done, then show as messages.
    void reportsComeAfterTheTick() {
        AlarmWindows windows(db);
        windows.report(AlarmReport::Error12485, "Chyba 12485");
        // Right after the call nothing has been shown yet.
        QVERIFY(prompt.messages.isEmpty());
        QTRY_COMPARE(prompt.messages, QStringList({"Chyba 12485"}));
    }
};

QTEST_MAIN(TestAlarmWindow)
#include "tst_alarmwindow.moc"
