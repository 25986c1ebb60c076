/*
 * Drives the zorva-cli JU sub-commands send, due and generate as separate processes against one
 * temporary database, and checks their output, exit codes and rows through this test's own
 * TSQLDATA connection. run builds each command line with --db pointing at the same database, so
 * every process and this test see the same rows. ok wraps run and turns a failure into an "exit N:
 * ..." string, so comparisons show the reason. initTestCase must create the schema and run
 * PrepareJuDatabase before any test, and init empties JU before each one. The last two tests mix
 * this process's JuDelivery with CLI processes to check that each JU is delivered only once.
 */
#include "data/sqldata.h"
#include "platform/notification.h"
#include "records/ju/judelivery.h"
#include "tests/support/fakeclock.h"
#include "tests/support/schemadatabase.h"
#include "jufixture.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

// The JU sub-commands of zorva-cli, and two stations on one database file: this test process
// with its own connection is one, the command-line processes are the others.
class TestJuCli : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // This process's own connection, opened in initTestCase; it seeds and inspects the rows the
    // CLI processes write, and in the last two tests it is the connection of the in-process
    // station.
    TSQLDATA db;

    // Puts --db and the temporary database's connection string before every argument list, so each
    // CLI process opens the same database as this test.
    QStringList cli(const QStringList &args) const { return QStringList{"--db", tdb.connectionString()} + args; }
    int run(const QStringList &args, QString *out, QString *err = nullptr) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, cli(args));
        // A process still running after 60 s yields -1, which no test expects, and *out and *err
        // are left untouched.
        if (!p.waitForFinished(60000))
            return -1;
        *out = QString::fromUtf8(p.readAllStandardOutput());
        // Standard error is read only when the caller asks for it; badArguments needs it to check
        // that an explanation was printed.
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    QString ok(const QStringList &args) {
        QString out, err;
        const int rc = run(args, &out, &err);
        if (rc != 0)
            qWarning() << args << rc << err;
        // On failure the text returned is "exit <code>: <stderr>", so a QCOMPARE against expected
        // output prints the cause, and sendAndDue's startsWith("exit") check tells success from
        // failure.
        return rc == 0 ? out : QString("exit %1: %2").arg(rc).arg(err);
    }
    int count() { return db.SelectInt("select count(*) from JU"); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        const QString error = PrepareJuDatabase(db);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // Runs before every test, so counts, due lists and the uniqueness checks see only the JUs that
    // test created.
    void init() { QVERIFY(db.ExecSQL("delete from JU").isEmpty()); }

    void sendAndDue() {
        // The text carries quotes and "%1" to check that the CLI stores and prints it verbatim;
        // send prints only the new key and a newline.
        const QString one = ok({"ju", "send", "--user", "1", "--to", "2", "--text", "Ahoj \"Evo\" 50%1", "--at", "5.3.2024 9:00"});
        QVERIFY2(QRegularExpression("^\\d+\n$").match(one).hasMatch(), qPrintable(one));
        const QString group = ok({"ju", "send", "--user", "2", "--group", "2", "--text", "Porada v 10", "--at", "5.3.2024 9:30"});
        // User 2 sending to group 2 writes one row for each other member, so two keys are printed
        // and the rows go to users 1 and 3.
        QCOMPARE(group.split('\n', Qt::SkipEmptyParts).size(), 2);
        QCOMPARE(db.SelectColumn("select uzivatel_id from JU where nazev=\"Porada v 10\" order by uzivatel_id", ","), QString("1,3"));

        // User 2's JU is due at 9:00. One second earlier nothing is listed. At 9:00 it is listed
        // as key, sender and text separated by tabs. At 23:00 nothing is listed, because the 9:00
        // listing already delivered it.
        QCOMPARE(ok({"ju", "due", "--user", "2", "--now", "5.3.2024 8:59:59"}), QString());
        QCOMPARE(ok({"ju", "due", "--user", "2", "--now", "5.3.2024 9:00:00"}), one.trimmed() + "\t1\tAhoj \"Evo\" 50%1\n");
        QCOMPARE(ok({"ju", "due", "--user", "2", "--now", "5.3.2024 23:00:00"}), QString());
        // User 3's copy of the group message is the second key that send printed.
        QCOMPARE(ok({"ju", "due", "--user", "3", "--now", "5.3.2024 10:00:00"}), group.split('\n').at(1) + "\t2\tPorada v 10\n");
        // Due in the order of the moments, a message without --at at once.
        QVERIFY(!ok({"ju", "send", "--user", "3", "--to", "1", "--text", "Hned"}).startsWith("exit"));
        // Without --at the message takes the current time, so the real clock plus 5 s is a --now
        // that includes it; the 9:30 group copy is due earlier and must come first.
        const QString later = QDateTime::currentDateTime().addSecs(5).toString("d.M.yyyy H:mm:ss");
        const QStringList shown = ok({"ju", "due", "--user", "1", "--now", later}).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.at(0).endsWith("\t2\tPorada v 10"));
        QVERIFY(shown.at(1).endsWith("\t3\tHned"));
    }

    void generate() {
        QVERIFY(db.ExecSQL("delete from JU_ZADANI").isEmpty());
        // Two JU_ZADANI definitions valid through March: one for user 2 with den 15, and one for
        // user 1 with a cas of 9:00.
        QVERIFY(db.ExecSQL("insert into JU_ZADANI(platnost_od,platnost_do,nazev,uzivatel_id,den) values(\"1.3.2024\",\"31.3.2024\",\"Patnáctého\",2,15)").isEmpty());
        QVERIFY(db.ExecSQL("insert into JU_ZADANI(platnost_od,platnost_do,cas,nazev,uzivatel_id) values(\"1.3.2024\",\"31.3.2024\",\"1.3.2024 9:00\",\"Ráno\",1)").isEmpty());
        // Generating for the morning of 15.3.2024 creates 6 rows. A later run that day for user 2
        // adds 1, and 5 of all these rows are marked pracovni=1.
        QCOMPARE(ok({"ju", "generate", "--now", "15.3.2024 8:00:00"}), QString("6\n"));
        QCOMPARE(ok({"ju", "generate", "--now", "15.3.2024 10:00:00", "--user", "2"}), QString("1\n"));
        QCOMPARE(db.SelectInt("select count(*) from JU where pracovni=1"), 5);
        // The next day yields 3 rows; section('\t', 1) drops the generated key, which differs per
        // run, and keeps sender and text.
        QCOMPARE(ok({"ju", "generate", "--now", "16.3.2024 8:00:00"}), QString("3\n"));
        QCOMPARE(ok({"ju", "due", "--user", "2", "--now", "16.3.2024 9:00:00"}).section('\t', 1), QString("2\tRáno\n"));
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        // Exit code 2 is expected for malformed, missing or conflicting arguments, including the
        // impossible dates 30 February and month 13. Exit code 1 is expected for well-formed
        // arguments that name a user who does not exist or a group holding only the sender.
        QTest::newRow("both --to and --group") << QStringList{"ju", "send", "--user", "1", "--to", "2", "--group", "2", "--text", "x"} << 2;
        QTest::newRow("neither") << QStringList{"ju", "send", "--user", "1", "--text", "x"} << 2;
        QTest::newRow("no text") << QStringList{"ju", "send", "--user", "1", "--to", "2"} << 2;
        QTest::newRow("empty text") << QStringList{"ju", "send", "--user", "1", "--to", "2", "--text", "  "} << 2;
        QTest::newRow("bad --at") << QStringList{"ju", "send", "--user", "1", "--to", "2", "--text", "x", "--at", "30.2.2024 9:00"} << 2;
        QTest::newRow("unknown option") << QStringList{"ju", "send", "--user", "1", "--to", "2", "--text", "x", "--kind", "5"} << 2;
        QTest::newRow("no such addressee") << QStringList{"ju", "send", "--user", "1", "--to", "9", "--text", "x"} << 1;
        QTest::newRow("no such sender") << QStringList{"ju", "send", "--user", "9", "--to", "1", "--text", "x"} << 1;
        QTest::newRow("group of the sender alone") << QStringList{"ju", "send", "--user", "1", "--group", "3", "--text", "x"} << 1;
        QTest::newRow("due without --now") << QStringList{"ju", "due", "--user", "1"} << 2;
        QTest::newRow("due, bad --now") << QStringList{"ju", "due", "--user", "1", "--now", "zítra"} << 2;
        QTest::newRow("generate, bad --now") << QStringList{"ju", "generate", "--now", "15.13.2024 8:00:00"} << 2;
        QTest::newRow("generate, no such user") << QStringList{"ju", "generate", "--now", "15.3.2024 8:00:00", "--user", "9"} << 1;
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QString out, err;
        // Every rejection must print nothing on stdout, explain itself on stderr and leave JU
        // empty, so no failed command writes a partial row.
        QCOMPARE(run(args, &out, &err), exitCode);
        QVERIFY(out.isEmpty());
        QVERIFY(!err.isEmpty());
        QCOMPARE(count(), 0);
    }

    // A message sent on one station is delivered on the other, once, to the running copy whose
    // connection was open all along.
    void sentOnOneStationShownOnTheOther() {
        FakeSystemClock clock;
        RecordingJuWindow window;
        NoDesktopNotifier notifier;
        JuDelivery station(db, clock, window, notifier);
        // The station's clock reads 9:00 on 5.3.2024, so the message sent below for 8:55 is
        // already due for it.
        SetClock(clock, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        // Nothing is due yet, so this station is connected and polling before the other station
        // writes.
        QCOMPARE(station.DeliverDueJU(1).shown, 0);
        const QString key = ok({"ju", "send", "--user", "2", "--to", "1", "--text", "Přijdu později", "--at", "5.3.2024 8:55"}).trimmed();
        QCOMPARE(station.DeliverDueJU(1).shown, 1);
        // The window receives the key the CLI printed, sender 2 and the heading "Zpráva".
        QCOMPARE(window.shown.first().key, key.toInt());
        QCOMPARE(window.shown.first().sender, 2);
        QCOMPARE(window.shown.first().heading, QString("Zpráva"));
        // A second delivery here and a CLI due for the same user both find nothing, so the JU was
        // delivered exactly once.
        QCOMPARE(station.DeliverDueJU(1).shown, 0);
        QCOMPARE(ok({"ju", "due", "--user", "1", "--now", "5.3.2024 9:00:00"}), QString());
    }

    // Three copies of one user's program deliver at the same moment (two command-line processes
    // and this one): every JU is shown exactly once among them.
    void deliveredOnceAmongStations() {
        QStringList batch;
        // 300 undelivered JUs for user 3 at minutes 8:00 to 8:59 (i % 60, zero padded), all due by
        // 9:00.
        for (int i = 0; i < 300; ++i)
            batch << QString("insert into JU(datum,cas,nazev,uzivatel_id,vytvoril_kdo,odkud,odkud_id,priorita,vyreseno,pracovni) "
                             "values(\"5.3.2024\",\"5.3.2024 8:%1\",\"Zpráva %2\",3,1,2,0,0,0,0)")
                         .arg(i % 60, 2, 10, QChar('0'))
                         .arg(i);
        QVERIFY(db.ExecSQLList(batch).isEmpty());
        QProcess a, b;
        // Both processes deliver for user 3 at the same moment and run concurrently.
        a.start(ZORVA_CLI_PATH, cli({"ju", "due", "--user", "3", "--now", "5.3.2024 9:00:00"}));
        b.start(ZORVA_CLI_PATH, cli({"ju", "due", "--user", "3", "--now", "5.3.2024 9:00:00"}));
        QVERIFY(a.waitForStarted() && b.waitForStarted());
        // This copy joins once the other two are delivering, so that all three overlap.
        QTRY_VERIFY_WITH_TIMEOUT(db.SelectInt("select count(*) from JU where vyreseno=1") > 0 || a.state() == QProcess::NotRunning, 60000);
        FakeSystemClock clock;
        RecordingJuWindow window;
        NoDesktopNotifier notifier;
        JuDelivery station(db, clock, window, notifier);
        SetClock(clock, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        const JuDelivery::Result here = station.DeliverDueJU(3);
        QVERIFY2(here.error.isEmpty(), qPrintable(here.error));
        QVERIFY(a.waitForFinished(120000) && b.waitForFinished(120000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QStringList keys;
        for (QProcess *p : {&a, &b}) {
            for (const QString &line : QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
                keys << line.section('\t', 0, 0);
        }
        for (const JuShown &j : window.shown)
            keys << QString::number(j.key);
        // The keys from both outputs and this window must number exactly 300 with no duplicates,
        // and no JU may remain undelivered: none lost, none shown twice.
        QCOMPARE(keys.size(), 300);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 300);
        QCOMPARE(db.SelectInt("select count(*) from JU where vyreseno=0"), 0);
    }
};

QTEST_GUILESS_MAIN(TestJuCli)
#include "tst_jucli.moc"
