/*
 * Starts the real main window through Start(), with an ini file beside a program path in a
 * temporary folder that points at a temporary schema database. The fake prompt, clock, sound
 * player and notifier are installed first, and the slot then follows the alarm windows as they
 * open. The sound player and notifier are global hooks, so they are reset to null at the end,
 * before the fakes go out of scope.
 */
#include "app/core/startup.h"
#include "app/mainform.h"
#include "calendar/alarmscheduler.h"
#include "calendar/eventstore.h"
#include "calendar/widgets/alarmwindow.h"
#include "data/inifile.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "tests/support/fakealarm.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
class AcceptingLoginUi : public LoginUi {
public:
    // Answers the login as admin with an empty password, so Start() needs no interaction.
    bool askCredentials(const QString &, QString *name, QString *password) override {
        *name = QStringLiteral("admin");
        password->clear();
        return true;
    }
};
}  // namespace

// The alarms in the running main window: the user's stored moment is read at the start, Timer1
// rings what is due, a change notice brings a newly saved alarm in, and closing the window stores
// the moment for the next start.
class TestMainAlarms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alarmsRingInTheRunningWindow() {
        Session::clear();
        // A fresh session and default user settings, so the start reads only what this slot
        // stored.
        CurrentUserSettings() = UserSettings();
        FakePrompt prompt;
        FakeSystemInfo system;
        FakeSystemClock clock;
        FakeSoundPlayer sound;
        setSoundPlayer(&sound);
        FakeNotifier notifier;
        setDesktopNotifier(&notifier);
        // The fake clock counts nanoseconds since the epoch, hence milliseconds times 1000000.
        clock.nowNs = QDateTime(QDate(2024, 3, 5), QTime(9, 0, 30)).toMSecsSinceEpoch() * 1000000;
        TempDatabase tdb;
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema database");
        QTemporaryDir dir;
        {
            // Scoped so the IniFile object is gone before Start() reads the same file.
            IniFile ini(dir.filePath("zorva.ini"));
            ini.writeString("DB-IB", "pathname", tdb.connectionString());
            ini.writeString("DB-IB", "username", tdb.user());
            ini.writeString("DB-IB", "password", tdb.password());
        }
        {
            // A separate connection, closed before Start() opens its own.
            TSQLDATA db;
            QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
            // The stored moment lies before the fake clock, so alarms between the two are due at
            // start.
            db.ExecSQL("update uzivatel set alarm_posl_datum=\"04.03.2024\", alarm_posl_cas=\"12:00:00\" where uzivatel_id=1");
            db.ExecSQL("insert into ku(ku_id,datum,nazev,alarm,alarm_datum,alarm_cas,alarm_typ_akce) "
                       "values(1,\"5.3.2024\",\"Ráno\",1,\"5.3.2024\",\"5.3.2024 9:00\",1)");
            // Alarm 2 lies before the stored moment, so it counts as handled and never rings; only
            // alarm 1 opens a window.
            db.ExecSQL("insert into ku(ku_id,datum,nazev,alarm,alarm_datum,alarm_cas) values(2,\"4.3.2024\",\"Včera\",1,\"4.3.2024\",\"4.3.2024 11:00\")");
        }
        AcceptingLoginUi ui;
        FakeSingleInstance instance;
        Tmainform w;
        QVERIFY(w.Start(dir.filePath("zorva"), ParseCommandLine({}), ui, &instance));
        QVERIFY(w.Alarms());
        QVERIFY(w.Alarms()->Pending());
        // Timer1 fires asynchronously, so the slot waits up to 10 seconds for the first window.
        QTRY_COMPARE_WITH_TIMEOUT(w.AlarmWindowsSink()->Windows().size(), 1, 10000);
        TForm_ALARM *alarm = w.AlarmWindowsSink()->Windows().first();
        QCOMPARE(alarm->Label_Nazev->text(), QString("Ráno"));
        QCOMPARE(notifier.shown.size(), 1);
        // No "Ráno.WAV" beside the test program: the user is told there is no sound.
        QTRY_VERIFY(!prompt.messages.isEmpty());
        QVERIFY(prompt.messages.first().contains("bez zvuku"));

        // Saved meanwhile (here through the statement, the notice as any save sends it).
        SQLDATA->ExecSQL("insert into ku(ku_id,datum,nazev,alarm,alarm_datum,alarm_cas) values(3,\"5.3.2024\",\"Hned\",1,\"5.3.2024\",\"5.3.2024 9:00:20\")");
        // DbChanged() stands for the change notice; alarm 3, at 9:00:20, lies before the fake
        // clock's 9:00:30, so it rings at once.
        w.DbChanged();
        QTRY_COMPARE_WITH_TIMEOUT(w.AlarmWindowsSink()->Windows().size(), 2, 10000);

        // Closing an alarm window stores the latest alarm moment handled, alarm 3's 9:00:20, not
        // the clock's 9:00:30.
        alarm->BitBtn_Zavrit->click();
        QCOMPARE(SQLDATA->SelectStr("select alarm_posl_datum||\" \"||alarm_posl_cas from uzivatel where uzivatel_id=1"),
                 QString("05.03.2024 9:00:20"));
        for (TForm_ALARM *open : w.AlarmWindowsSink()->Windows())
            open->close();
        w.Shutdown();
        // The fakes end with this slot, so the global hooks must not keep pointing at them.
        setSoundPlayer(nullptr);
        setDesktopNotifier(nullptr);
    }
};

QTEST_MAIN(TestMainAlarms)
#include "tst_mainalarms.moc"
