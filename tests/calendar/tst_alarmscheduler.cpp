#include "calendar/alarmscheduler.h"
#include "calendar/eventstore.h"
#include "calendar/taskstore.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/fakealarm.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/schemadatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The alarm scheduler on a real database with a clock that stands still where the test puts it
// and sinks that record what would be shown, played and opened.
class TestAlarmScheduler : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;
    FakeSystemClock clock;
    FakeSoundPlayer sound;
    FakeNotifier notifier;
    FakeDesktopShell shell;
    RecordingAlarmSink sink;
    QTemporaryDir dir;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    void setNow(const QString &text) {
        const QDateTime local = QDateTime::fromString(text, "d.M.yyyy H:mm:ss");
        QVERIFY2(local.isValid(), qPrintable(text));
        clock.nowNs = local.toMSecsSinceEpoch() * 1000000;
    }
    int event(const QString &title, const QString &date, const QString &time, int action = 0, const QString &file = {}, bool active = true,
              int alarmGroup = 0) {
        EventData e;
        e.date = date;
        e.title = title;
        e.active = active;
        e.alarm = true;
        e.alarmDate = date;
        e.alarmTime = time;
        e.alarmType = action;
        e.alarmFile = file;
        e.alarmGroup = alarmGroup;
        const EventWriteResult r = SaveEvent(db, e, true);
        if (!r.ok)
            qWarning() << r.error;
        return r.key;
    }
    int task(const QString &title, const QString &date, const QString &time, bool active = true, int alarmGroup = 0) {
        TaskData t;
        t.date = date;
        t.title = title;
        t.active = active;
        t.alarm = true;
        t.alarmDate = date;
        t.alarmTime = time;
        t.alarmGroup = alarmGroup;
        const EventWriteResult r = SaveTask(db, t, true);
        if (!r.ok)
            qWarning() << r.error;
        return r.key;
    }
    std::unique_ptr<AlarmScheduler> scheduler(const QString &lastDate = "01.03.2024", const QString &lastTime = "0:00:00") {
        auto s = std::make_unique<AlarmScheduler>(db, clock, sink, sound, notifier, shell);
        s->SetProgramPath(dir.filePath("zorva"));
        s->SetLastFired(lastDate, lastTime);
        return s;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        exec("insert into uzivskupina(uzivskupina_id,popis) values(2,\"Vedení\")");
    }
    void init() {
        exec("delete from ku");
        exec("delete from ukoly");
        sink.clear();
        sound.played.clear();
        sound.works = true;
        notifier.shown.clear();
        shell.opened.clear();
        QFile::remove(dir.filePath("zorva.WAV"));
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // The task's moment wins the tie, and both fire: the event's window first.
    void eventAndTaskAtOneMoment() {
        const int t = task("Zavolat", "5.3.2024", "9:00");
        const int e = event("Porada", "5.3.2024", "9:00");
        auto s = scheduler();
        setNow("5.3.2024 8:59:59");
        s->Reschedule();
        QVERIFY(s->Pending());
        QCOMPARE(s->NextMoment().toString("d.M.yyyy H:mm:ss"), QString("5.3.2024 9:00:00"));
        s->Tick();
        QVERIFY(sink.windows.isEmpty());
        setNow("5.3.2024 9:00:00");
        s->Tick();
        QCOMPARE(sink.windows, QStringList({QString("ku %1").arg(e), QString("ukoly %1").arg(t)}));
        QCOMPARE(notifier.shown.size(), 2);
        QVERIFY(notifier.shown.at(0).startsWith("Zorva - Alarm\n5.3.2024 9:00:00\nPorada"));
        s->Tick();
        QCOMPARE(sink.windows.size(), 2);  // each moment once
        QVERIFY(!s->Pending());
    }

    // Missed alarms fire in their order on one tick; the moment in memory ends at the last one and
    // is what closing the window stores for the user.
    void overdueAlarmsInOrderOnOneTick() {
        const int a = event("První", "5.3.2024", "8:00");
        const int b = task("Druhý", "5.3.2024", "10:30");
        const int c = event("Třetí", "6.3.2024", "7:15");
        event("Zítra", "8.3.2024", "7:00");
        auto s = scheduler();
        setNow("7.3.2024 12:00:00");
        s->Reschedule();
        s->Tick();
        QCOMPARE(sink.firedKeys, QStringList({QString("ku %1").arg(a), QString("ukoly %1").arg(b), QString("ku %1").arg(c)}));
        QCOMPARE(s->LastFiredDate(), QString("06.03.2024"));
        QCOMPARE(s->LastFiredTime(), QString("7:15:00"));
        QVERIFY(s->Pending());
        QCOMPARE(s->NextMoment().toString("d.M.yyyy H:mm"), QString("8.3.2024 7:00"));
        QCOMPARE(AlarmScheduler::StoreLastFiredStatement("06.03.2024", "7:15:00", 1),
                 QString("update uzivatel set ALARM_POSL_CAS=\"7:15:00\", ALARM_POSL_DATUM=\"06.03.2024\" where uzivatel_id=1"));
        QCOMPARE(s->StoreLastFired(1), QString());
        // After a restart the stored moment holds: nothing fires twice.
        auto again = scheduler("", "");
        again->LoadLastFired(1);
        QCOMPARE(again->LastFiredDate(), QString("06.03.2024"));
        sink.clear();
        again->Reschedule();
        again->Tick();
        QVERIFY(sink.firedKeys.isEmpty());
        exec("update uzivatel set ALARM_POSL_CAS=NULL, ALARM_POSL_DATUM=NULL where uzivatel_id=1");
    }

    // Who gets an alarm: inactive events ring, inactive tasks do not; an alarm group the user is
    // not in never rings for him; a user in no group gets every alarm.
    void whoseAlarmsRing_data() {
        QTest::addColumn<bool>("isTask");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("alarmGroup");
        QTest::addColumn<QList<int>>("userGroups");
        QTest::addColumn<bool>("rings");
        QTest::newRow("inactive event") << false << false << 0 << QList<int>{1} << true;
        QTest::newRow("inactive task") << true << false << 0 << QList<int>{1} << false;
        QTest::newRow("active task") << true << true << 0 << QList<int>{1} << true;
        QTest::newRow("event, other group") << false << true << 2 << QList<int>{1} << false;
        QTest::newRow("task, other group") << true << true << 2 << QList<int>{1} << false;
        QTest::newRow("event, own group") << false << true << 1 << QList<int>{1, 2} << true;
        QTest::newRow("user in no group") << false << true << 2 << QList<int>{} << true;
    }
    void whoseAlarmsRing() {
        QFETCH(bool, isTask);
        QFETCH(bool, active);
        QFETCH(int, alarmGroup);
        QFETCH(QList<int>, userGroups);
        QFETCH(bool, rings);
        isTask ? task("Alarm", "5.3.2024", "9:00", active, alarmGroup) : event("Alarm", "5.3.2024", "9:00", 0, {}, active, alarmGroup);
        Session::setGroups(userGroups);
        auto s = scheduler();
        setNow("5.3.2024 9:00:00");
        s->Reschedule();
        s->Tick();
        Session::setGroups({1});
        QCOMPARE(sink.windows.size(), rings ? 1 : 0);
        QCOMPARE(s->Pending(), false);
    }

    // A user who never closed an alarm window has no stored moment: every past alarm rings.
    void newUserGetsEveryPastAlarm() {
        exec("insert into uzivatel(uzivatel_id,login,popis) values(7,\"novy\",\"Nový\")");
        event("Loni", "5.3.2023", "9:00");
        event("Letos", "5.1.2024", "9:00");
        auto s = std::make_unique<AlarmScheduler>(db, clock, sink, sound, notifier, shell);
        s->LoadLastFired(7);
        QCOMPARE(s->LastFiredDate(), QString("01.01.0001"));
        setNow("1.3.2024 0:00:00");
        s->Reschedule();
        s->Tick();
        QCOMPARE(sink.windows.size(), 2);
        exec("delete from uzivatel where uzivatel_id=7");
    }

    // The sound of an alarm: its file; without it the program's ".WAV"; without that, silence,
    // and the user is told once.
    void soundFallback() {
        QFile wav(dir.filePath("zvonek.wav"));
        QVERIFY(wav.open(QIODevice::WriteOnly));
        wav.close();
        event("Vlastní zvuk", "5.3.2024", "9:00", 1, wav.fileName());
        event("Chybí soubor", "5.3.2024", "9:01", 2, dir.filePath("neni.wav"));
        event("Bez souboru", "5.3.2024", "9:02", 2);
        auto s = scheduler();
        setNow("5.3.2024 9:00:00");
        s->Reschedule();
        s->Tick();
        QCOMPARE(sound.played, QStringList({wav.fileName()}));
        QCOMPARE(sink.windows.size(), 1);

        QFile program(dir.filePath("zorva.WAV"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        setNow("5.3.2024 9:01:00");
        s->Tick();
        QCOMPARE(sound.played.last(), program.fileName());
        QCOMPARE(sink.windows.size(), 1);  // sound only: no window
        QVERIFY(sink.reports.isEmpty());

        QFile::remove(program.fileName());
        setNow("5.3.2024 9:02:00");
        s->Tick();
        QCOMPARE(sound.played.size(), 2);
        QCOMPARE(sink.reports.size(), 1);
        QVERIFY2(sink.reports.at(0).contains("bez zvuku"), qPrintable(sink.reports.at(0)));

        // A player that cannot play says why, once.
        sound.works = false;
        event("Bez výstupu", "5.3.2024", "9:03", 1, wav.fileName());
        event("Bez výstupu 2", "5.3.2024", "9:04", 1, wav.fileName());
        setNow("5.3.2024 9:05:00");
        s->Reschedule();
        s->Tick();
        QCOMPARE(sink.reports.size(), 2);
        QVERIFY(sink.reports.at(1).contains("no sound output"));
    }

    // "Spustit soubor" hands the file to the desktop's opener.
    void openAction() {
        event("Otevřít", "5.3.2024", "9:00", 3, "/home/u/výkaz.ods");
        auto s = scheduler();
        setNow("5.3.2024 9:00:00");
        s->Reschedule();
        s->Tick();
        QCOMPARE(shell.opened, QStringList({"/home/u/výkaz.ods"}));
        QVERIFY(sink.windows.isEmpty());
    }

    // A row whose alarm date and alarm time disagree: its moment lies behind the last fired one.
    // Taken again and again it would hold the timer for ever; it is reported once and the later
    // alarm still rings.
    void disagreeingRowDoesNotHang() {
        const int ok = event("V pořádku", "5.3.2024", "12:00");
        const int bad = event("Nesoulad", "5.3.2024", "10:00");
        exec(QString("update ku set alarm_cas=\"6.3.2024 10:00\" where ku_id=%1").arg(bad));
        const int later = task("Později", "7.3.2024", "8:00");
        auto s = scheduler();
        setNow("7.3.2024 9:00:00");
        s->Reschedule();
        s->Tick();
        QCOMPARE(sink.firedKeys, QStringList({QString("ku %1").arg(ok), QString("ukoly %1").arg(later)}));
        QCOMPARE(sink.reports.size(), 1);
        QVERIFY2(sink.reports.at(0).contains("Nesoulad"), qPrintable(sink.reports.at(0)));
        s->Reschedule();
        s->Tick();
        QCOMPARE(sink.reports.size(), 1);
        QVERIFY(!s->Pending());
    }

    // A row without a usable moment is passed over while a later alarm exists; alone it shows
    // "Chyba 12485" once and leaves nothing pending, instead of a message every two seconds.
    void error12485Once() {
        event("Nultý den", "30.12.1899", "0:00");
        const int later = task("Později", "5.3.2024", "8:00");
        {
            auto s = scheduler("01.01.0001", "00:00");
            setNow("5.3.2024 9:00:00");
            s->Reschedule();
            s->Tick();
            QCOMPARE(sink.firedKeys, QStringList({QString("ukoly %1").arg(later)}));
            QVERIFY(sink.reports.isEmpty());
        }
        exec("delete from ukoly");
        sink.clear();
        auto s = scheduler("01.01.0001", "00:00");
        setNow("5.3.2024 9:00:00");
        s->Reschedule();
        QVERIFY(!s->Pending());
        for (int i = 0; i < 3; ++i) {
            s->Tick();
            s->Reschedule();
        }
        QCOMPARE(sink.reports, QStringList({"Chyba 12485"}));
        QVERIFY(sink.windows.isEmpty());
    }

    // The clock set back: nothing fires again and the schedule waits; set forward: what is due
    // fires once, in order.
    void clockJumps() {
        const int a = event("Ráno", "5.3.2024", "8:00");
        const int b = event("Poledne", "5.3.2024", "12:00");
        auto s = scheduler();
        setNow("5.3.2024 8:30:00");
        s->Reschedule();
        s->Tick();
        QCOMPARE(sink.firedKeys, QStringList({QString("ku %1").arg(a)}));
        setNow("4.3.2024 7:00:00");
        s->Reschedule();
        s->Tick();
        QCOMPARE(sink.firedKeys.size(), 1);
        QCOMPARE(s->NextMoment().toString("H:mm"), QString("12:00"));
        setNow("6.3.2024 7:00:00");
        s->Reschedule();
        s->Tick();
        QCOMPARE(sink.firedKeys, QStringList({QString("ku %1").arg(a), QString("ku %1").arg(b)}));
    }

    void alarmWindowDetails() {
        EventData e;
        e.date = "5.3.2024";
        e.timeFrom = "9:30";
        e.title = "Porada";
        e.alarm = true;
        e.alarmDate = "5.3.2024";
        e.alarmTime = "9:00";
        const int ek = SaveEvent(db, e, true).key;
        const int tk = task("Úkol", "6.3.2024", "14:00");
        exec(QString("update ukoly set cas_do=\"6.3.2024 15:00\" where ukoly_id=%1").arg(tk));
        AlarmDetails d = ReadAlarmDetails(db, "ku", ek);
        QVERIFY(d.found);
        QCOMPARE(d.date + "|" + d.time + "|" + d.title + "|" + d.alarm, QString("5.3.2024|9:30:00|Porada|5.3.2024 9:00:00"));
        d = ReadAlarmDetails(db, "ukoly", tk);
        QCOMPARE(d.date + "|" + d.time + "|" + d.title + "|" + d.alarm, QString("6.3.2024|15:00:00|Úkol|6.3.2024 14:00:00"));
        QVERIFY(!ReadAlarmDetails(db, "ukoly", 9999).found);
    }
};

QTEST_GUILESS_MAIN(TestAlarmScheduler)
#include "tst_alarmscheduler.moc"
