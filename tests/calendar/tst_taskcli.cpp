/*
 * Runs zorva-cli's category, task, event and alarm sub-commands on one database made by "db
 * create". The slots depend on each other in declaration order. addListAndRing creates categories
 * 1 and 2, tasks 1 and 2, and event 1 with an alarm. chyba12485 adds task 3 and then switches the
 * other alarms off. Unlike the overview CLI test, no TZ is set.
 */
#include "tests/support/tempdatabase.h"

#include <QProcess>
#include <QtTest>

// The task and alarm sub-commands of zorva-cli on one database made by "db create", in the order
// a user would run them.
class TestTaskCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString db;

    // Returns -1 if the process has not finished within 60 s, and otherwise its exit code.
    // Standard error is read only when err is given.
    int run(const QStringList &args, QString *out, QString *err = nullptr) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, QStringList{"--db", db} + args);
        if (!p.waitForFinished(60000))
            return -1;
        *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    // On failure it returns "exit N" rather than the output and logs standard error, so a QCOMPARE
    // shows the exit code.
    QString ok(const QStringList &args) {
        QString out, err;
        const int rc = run(args, &out, &err);
        if (rc != 0)
            qWarning() << args << rc << err;
        return rc == 0 ? out : QString("exit %1").arg(rc);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        db = dir.filePath("ukoly.fdb");
        QString out, err;
        QProcess p;
        p.start(ZORVA_CLI_PATH, {"db", "create", db});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
    }

    void addListAndRing() {
        // Categories get keys 1 and 2 in the order they are added.
        QCOMPARE(ok({"category", "add", "Práce", "--colour", "FF0000"}), QString("1\n"));
        QCOMPARE(ok({"category", "add", "Doma", "--colour", "00FF00"}), QString("2\n"));
        // Task 1 belongs to categories 2 and 1, with --main after them. The listings then show
        // "Práce" (key 1) for it. "50%1" checks that the title passes through unchanged.
        QCOMPARE(ok({"task", "add", "--user", "1", "--title", "Výkaz 50%1", "--due", "5.3.2024 16:00", "--alarm", "5.3.2024 15:30",
                     "--category", "2", "--category", "1", "--main"}),
                 QString("1\n"));
        // Task 2 is inactive. Its alarm must never fire.
        QCOMPARE(ok({"task", "add", "--user", "1", "--title", "Spí", "--date", "4.3.2024", "--alarm", "5.3.2024 8:00", "--inactive"}),
                 QString("2\n"));
        QCOMPARE(ok({"event", "add", "--user", "1", "--date", "5.3.2024", "--from", "15:30", "--title", "Porada"}), QString("1\n"));
        // The event's alarm is set by plain SQL, at the same moment as task 1's alarm.
        QCOMPARE(ok({"sql", "update ku set alarm=1, alarm_datum=\"5.3.2024\", alarm_cas=\"5.3.2024 15:30\" where ku_id=1"}).startsWith("exit"),
                 false);

        // Tab-separated output, with task 2 (4.3.2024) listed before task 1 (5.3.2024). Task 2 has
        // no due time and no category, so those fields are empty.
        QCOMPARE(ok({"tasks", "--user", "1"}), QString("2\t4.3.2024\t\t0\t\tSpí\n1\t5.3.2024\t16:00:00\t1\tPráce\tVýkaz 50%1\n"));
        // With --main-only, task 1 drops out because its main category is 1, not 2. Task 2, which
        // has no category, is still listed.
        QCOMPARE(ok({"tasks", "--user", "1", "--categories", "2", "--main-only"}), QString("2\t4.3.2024\t\t0\t\tSpí\n"));
        QCOMPARE(ok({"tasks", "--user", "1", "--categories", "2"}), QString("2\t4.3.2024\t\t0\t\tSpí\n1\t5.3.2024\t16:00:00\t1\tPráce\tVýkaz 50%1\n"));

        // The event's window first at a shared moment; the inactive task never.
        QCOMPARE(ok({"alarms", "--user", "1", "--last", "1.3.2024 0:00:00", "--now", "6.3.2024 0:00:00"}),
                 QString("5.3.2024 15:30:00\tku\t1\tPorada\n5.3.2024 15:30:00\tukoly\t1\tVýkaz 50%1\n"));
        // A --last equal to the alarm time lists nothing. A --now one second before it also lists
        // nothing, and an empty --last is accepted.
        QCOMPARE(ok({"alarms", "--user", "1", "--last", "5.3.2024 15:30:00", "--now", "6.3.2024 0:00:00"}), QString());
        QCOMPARE(ok({"alarms", "--user", "1", "--last", "", "--now", "5.3.2024 15:29:59"}), QString());
    }

    // Task 3 gets key 3 and an alarm at 30.12.1899 0:00. While other alarms exist, the listing
    // passes over it.
    void chyba12485() {
        QCOMPARE(ok({"task", "add", "--user", "1", "--title", "Nultý", "--date", "30.12.1899", "--alarm", "30.12.1899 0:00"}), QString("3\n"));
        // Passed over while a usable alarm follows.
        QCOMPARE(ok({"alarms", "--user", "1", "--last", "", "--now", "5.3.2024 15:30:00"}),
                 QString("5.3.2024 15:30:00\tku\t1\tPorada\n5.3.2024 15:30:00\tukoly\t1\tVýkaz 50%1\n"));
        // Switching off every alarm except task 3's leaves it as the only one.
        QVERIFY(!ok({"sql", "update ku set alarm=0"}).startsWith("exit"));
        QVERIFY(!ok({"sql", "update ukoly set alarm=0 where ukoly_id<>3"}).startsWith("exit"));
        QString out, err;
        // With only task 3's alarm left, the command exits 1, writes "Chyba 12485" to standard
        // error and nothing to standard output.
        QCOMPARE(run({"alarms", "--user", "1", "--last", "", "--now", "1.1.2024 0:00:00"}, &out, &err), 1);
        QCOMPARE(err, QString("Chyba 12485\n"));
        QVERIFY(out.isEmpty());
    }

    // Malformed or inconsistent arguments exit 2: a missing title or date, 31.2., different days
    // for --date and --due, --main with no category, and a non-numeric category or time. An
    // unknown user exits 1.
    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no title") << QStringList{"task", "add", "--user", "1", "--date", "1.1.2024"} << 2;
        QTest::newRow("no date") << QStringList{"task", "add", "--user", "1", "--title", "x"} << 2;
        QTest::newRow("bad due") << QStringList{"task", "add", "--user", "1", "--title", "x", "--due", "31.2.2024"} << 2;
        QTest::newRow("days differ") << QStringList{"task", "add", "--user", "1", "--title", "x", "--date", "1.1.2024", "--due", "2.1.2024"} << 2;
        QTest::newRow("main alone") << QStringList{"task", "add", "--user", "1", "--title", "x", "--date", "1.1.2024", "--main"} << 2;
        QTest::newRow("no user") << QStringList{"task", "add", "--user", "9", "--title", "x", "--date", "1.1.2024"} << 1;
        QTest::newRow("bad categories") << QStringList{"tasks", "--user", "1", "--categories", "1,x"} << 2;
        QTest::newRow("bad now") << QStringList{"alarms", "--user", "1", "--last", "", "--now", "zítra"} << 2;
    }
    // Besides the exit code, each case must leave standard output empty.
    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QString out;
        QCOMPARE(run(args, &out), exitCode);
        QVERIFY(out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTaskCli)
#include "tst_taskcli.moc"
