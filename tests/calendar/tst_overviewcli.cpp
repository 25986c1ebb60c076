/*
 * Runs the zorva-cli binary against one database file created by "db create" in initTestCase. Qt
 * Test runs the slots in declaration order, and each slot depends on the last: freeSlotsAndCsv
 * adds event 1, and icsExportAndImport exports and then reimports it. Every run sets TZ to
 * Europe/Prague, so local times convert to UTC the same way on any machine. Usage errors are
 * checked in a data-driven slot at the end.
 */
#include <QProcess>
#include <QtTest>

// The free slots, the organiser CSV and the iCalendar export and import through zorva-cli, on one
// database made by "db create", in the order a user would run them.
class TestOverviewCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Path of the database file inside the temporary directory. It is passed as "--db" before
    // every sub-command.
    QString db;

    // Returns -1 if the process has not finished within 60 s, and otherwise its exit code.
    // Standard output is always captured, and standard error only when err is given.
    int run(const QStringList &args, QString *out, QString *err = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Fixes the zone for the UTC conversions checked in the iCalendar export.
        env.insert("TZ", "Europe/Prague");
        p.setProcessEnvironment(env);
        p.start(ZORVA_CLI_PATH, QStringList{"--db", db} + args);
        if (!p.waitForFinished(60000))
            return -1;
        *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    // On failure it returns "exit N" rather than the output, so a QCOMPARE shows the exit code,
    // and standard error goes to the log.
    QString ok(const QStringList &args) {
        QString out, err;
        const int rc = run(args, &out, &err);
        if (rc != 0)
            qWarning() << args << rc << err;
        return rc == 0 ? out : QString("exit %1").arg(rc);
    }

private Q_SLOTS:
    // "db create" takes the file as an argument and no --db. It gets a longer 120 s limit than the
    // other commands.
    void initTestCase() {
        QVERIFY(dir.isValid());
        db = dir.filePath("prehled.fdb");
        QProcess p;
        p.start(ZORVA_CLI_PATH, {"db", "create", db});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
    }

    void freeSlotsAndCsv() {
        // The add prints the new key, here 1, as the first event in the fresh database.
        QCOMPARE(ok({"event", "add", "--user", "1", "--date", "2.3.2027", "--from", "9:00", "--to", "10:00", "--title", "Porada \"A\""}),
                 QString("1\n"));
        // An empty day such as 3.3.2027 gives 36 slots. The 9:00–10:00 event removes 9:00 and
        // 9:30, leaving 34, while 10:00 stays free.
        const QStringList slots = ok({"freeslots", "2.3.2027", "--user", "1"}).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(slots.size(), 34);
        QVERIFY(!slots.contains("9:00") && !slots.contains("9:30") && slots.contains("10:00"));
        QCOMPARE(slots.first(), QString("0:00"));
        QCOMPARE(slots.last(), QString("22:00"));
        QCOMPARE(ok({"freeslots", "3.3.2027", "--user", "1"}).count('\n'), 36);
        // The CSV shows the date as 2027-03-02, doubles the quotes inside the title, and ends the
        // line with CRLF. A month with no events prints nothing at all.
        QCOMPARE(ok({"events-csv", "1.3.2027", "31.3.2027"}),
                 QString("1,2027-03-02,9:00:00,10:00:00,,,\"Porada \"\"A\"\"\",0,0,0,,,,,,,,,,,,,,0,0\r\n"));
        QCOMPARE(ok({"events-csv", "1.4.2027", "30.4.2027"}), QString());
    }

    // The export prints how many events it wrote, here 1.
    void icsExportAndImport() {
        const QString file = dir.filePath("tyden.ics");
        QCOMPARE(ok({"ics", "export", "1.3.2027", "7.3.2027", file, "--user", "1"}), QString("1\n"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("SUMMARY:Porada \"A\"\r\n"));
        // 9:00 local time in Prague in March is UTC+1, so DTSTART is written as 08:00 UTC.
        QVERIFY(text.contains("DTSTART:20270302T080000Z\r\n"));

        // A weekly rule over a chosen range becomes single events with new keys.
        const QString weekly = QFINDTESTDATA("../fixtures/icalendar/recurrence.ics");
        // The fixture's weekly rule gives two dates within 1.3.–10.3.2027, each stored as its own
        // row with new keys 2 and 3 at 15:00.
        QCOMPARE(ok({"ics", "import", weekly, "--user", "1", "--from", "1.3.2027", "--to", "10.3.2027"}), QString("2\n3\n"));
        QCOMPARE(ok({"sql", "select datum, cas_od from ku where ku_id>1 order by ku_id"}),
                 QString("DATUM,CAS_OD\n2.3.2027,\"2.3.2027 15:00:00\"\n9.3.2027,\"9.3.2027 15:00:00\"\n"));
        // Importing our own export again, replacing: the event gets a new key.
        QCOMPARE(ok({"ics", "import", file, "--user", "1", "--existing", "replace"}), QString("4\n"));
        QCOMPARE(ok({"sql", "select ku_id from ku where nazev=\"Porada \"\"A\"\"\""}), QString("KU_ID\n4\n"));
    }

    // Arguments that fail to parse or validate (a missing --user, 30.2., a reversed range, no
    // file, an unknown mode) exit with 2. Well-formed arguments naming a missing file or an
    // unknown user exit with 1.
    void wrongArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("freeslots without user") << QStringList{"freeslots", "2.3.2027"} << 2;
        QTest::newRow("freeslots bad day") << QStringList{"freeslots", "30.2.2027", "--user", "1"} << 2;
        QTest::newRow("csv reversed") << QStringList{"events-csv", "2.3.2027", "1.3.2027"} << 2;
        QTest::newRow("export no file") << QStringList{"ics", "export", "1.3.2027", "2.3.2027", "--user", "1"} << 2;
        QTest::newRow("import bad mode") << QStringList{"ics", "import", "x.ics", "--user", "1", "--existing", "merge"} << 2;
        QTest::newRow("import missing file") << QStringList{"ics", "import", "/nonexistent/x.ics", "--user", "1"} << 1;
        QTest::newRow("no such user") << QStringList{"freeslots", "2.3.2027", "--user", "77"} << 1;
    }
    // Besides the exit code, each case must leave standard output empty.
    void wrongArguments() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QString out;
        QCOMPARE(run(args, &out), exitCode);
        QVERIFY(out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOverviewCli)
#include "tst_overviewcli.moc"
