/*
 * Runs the command-line program at ZORVA_CLI_PATH as a child process against one database file,
 * which initTestCase creates with "db create" in a temporary directory and fills with three
 * addresses. carsTripsAndTheBook adds cars and trips and checks the tab-separated log book.
 * refusals then feeds bad arguments and checks the exit code, the error text, an empty standard
 * output and unchanged row counts. The slots share one database and Qt Test runs them in
 * declaration order, so the expected keys and order numbers depend on that order.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The vehicle log's sub-commands of zorva-cli on one database made by "db create", in the order a
// user would run them.
class TestVehicleCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString db;

    // Prepends --db to the arguments. If the process has not finished within 60 s, it returns -1
    // and leaves out and err untouched; standard error is read only when err is given.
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
    // On exit code 0 returns standard output. Otherwise it logs the arguments, code and standard
    // error and returns "exit N", so any comparison with expected output fails and
    // startsWith("exit") detects the failure.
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
        db = dir.filePath("kniha.fdb");
        QProcess p;
        p.start(ZORVA_CLI_PATH, {"db", "create", db});
        // Creating the database gets 120 s, twice the time of an ordinary command.
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // Each "address add" prints the new key: 1, 2 and 3 in turn.
        QCOMPARE(ok({"address", "add", "--user", "1", "NAZEV=Sídlo \"A\"", "ULICE=Dlouhá 5", "PSC=11000", "MESTO=Praha"}), QString("1\n"));
        QCOMPARE(ok({"address", "add", "--user", "1", "JMENO=Jan", "PRIJMENI=Novák", "PSC=60200", "MESTO=Brno"}), QString("2\n"));
        QCOMPARE(ok({"address", "add", "--user", "1", "NAZEV=Sklad", "PSC=37001", "MESTO=České Budějovice"}), QString("3\n"));
    }

    void carsTripsAndTheBook() {
        QCOMPARE(ok({"car", "add", "--user", "1", "Octavia", "1A2 3456"}), QString("1\n"));
        QCOMPARE(ok({"car", "add", "--user", "1", "Fabia %1", "2B3 4567"}), QString("2\n"));
        // "%1" in the description is stored literally.
        QCOMPARE(ok({"sql", "select popis from kj_auto where kj_auto_id=2"}).contains("Fabia %1"), true);
        // Stored only as Brno → Praha: found the other way round too.
        QVERIFY(!ok({"sql", "insert into kj_vzdalenost(od_adresar_zakl_id,do_adresar_zakl_id,vzdalenost,vzdalenost_max) values(2,1,205,210)"})
                     .startsWith("exit"));
        // Porada becomes the usual reason of address 2.
        QVERIFY(!ok({"sql", "insert into kj_duvod(duvod,adresar_zakl_id) values(\"Porada\",2)"}).startsWith("exit"));
        // With no --km and no --reason, the distance 205 comes from the pair stored as 2→1 and the
        // reason Porada from destination 2; it is the first trip on the day, so its order is 1.
        QCOMPARE(ok({"trip", "add", "--user", "1", "--car", "1", "--date", "2.3.2026", "--from", "1", "--to", "2"}), QString("1\n"));
        // Another car on the same day continues the day's numbering with 2.
        QCOMPARE(ok({"trip", "add", "--user", "1", "--car", "2", "--date", "2.3.2026", "--from", "2", "--to", "3", "--km", "180",
                     "--reason", "Servis"}),
                 QString("2\n"));
        // "02.03.2026" is the same day, so the order is 3; the distance comes from the stored
        // pair.
        QCOMPARE(ok({"trip", "add", "--user", "1", "--car", "1", "--date", "02.03.2026", "--from", "2", "--to", "1", "--reason", "Servis"}),
                 QString("3\n"));
        // A new day starts again at order 1.
        QCOMPARE(ok({"trip", "add", "--user", "1", "--car", "1", "--date", "1.4.2026", "--from", "1", "--to", "3", "--km", "150",
                     "--reason", "Servis"}),
                 QString("4\n"));

        // March for car 1 holds trips 1 and 3, with odometer values 10000 + 205 = 10205 and 10205
        // + 205 = 10410. Servis totals 205 and Ostatní is 410 − 205 = 205.
        QCOMPARE(ok({"logbook", "--car", "1", "--from", "1.3.2026", "--to", "31.3.2026", "--odometer", "10000", "--reason", "Servis"}),
                 QString("2.3.2026\t1\t205\t10205\tPorada\tSídlo \"A\", Dlouhá 5, 11000, Praha\tJan, Novák, 60200, Brno\n"
                         "2.3.2026\t3\t205\t10410\tServis\tJan, Novák, 60200, Brno\tSídlo \"A\", Dlouhá 5, 11000, Praha\n"
                         "Servis\t205\n"
                         "Ostatní\t205\n"
                         "Celkem\t410\n"));
        // Without --odometer the running column starts from 0, so it shows 150. Without --reason
        // there are no reason lines.
        QCOMPARE(ok({"logbook", "--car", "1", "--from", "1.4.2026", "--to", "1.4.2026", "--user", "1"}),
                 QString("1.4.2026\t1\t150\t150\tServis\tSídlo \"A\", Dlouhá 5, 11000, Praha\tSklad, 37001, České Budějovice\nCelkem\t150\n"));
        // Car 2's book holds only its own trip, even though it shares a day with car 1.
        QCOMPARE(ok({"logbook", "--car", "2", "--from", "1.1.2026", "--to", "31.12.2026"}),
                 QString("2.3.2026\t2\t180\t180\tServis\tJan, Novák, 60200, Brno\tSklad, 37001, České Budějovice\nCelkem\t180\n"));
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // A trip with everything but --to; rows add the remaining options to it.
        const QStringList trip{"trip", "add", "--user", "1", "--car", "1", "--date", "3.3.2026", "--from", "1"};
        // Bad or missing arguments are expected to exit with 2; a missing user, car or address, a
        // missing distance or reason, and data refusals exit with 1.
        QTest::newRow("car without SPZ") << QStringList{"car", "add", "--user", "1", "Octavia"} << 2 << "";
        QTest::newRow("SPZ too long") << QStringList{"car", "add", "--user", "1", "Octavia", QString(21, 'X')} << 2 << "";
        QTest::newRow("car of no user") << QStringList{"car", "add", "--user", "9", "Octavia", "1A1"} << 1 << "no user 9";
        QTest::newRow("no destination") << trip << 2 << "--to";
        QTest::newRow("bad date") << QStringList{"trip", "add", "--user", "1", "--car", "1", "--date", "30.2.2026", "--from", "1", "--to", "2"}
                                  << 2 << "30.2.2026";
        QTest::newRow("no such car") << QStringList{"trip", "add", "--user", "1", "--car", "9", "--date", "3.3.2026", "--from", "1", "--to", "2"}
                                     << 1 << "no car 9";
        // --km and --reason are given, so the unknown address is the only fault.
        QTest::newRow("no such address") << trip + QStringList{"--to", "99", "--km", "5", "--reason", "X"} << 1 << "neexistuje";
        // There is no stored distance from 1 to 3, and no --km.
        QTest::newRow("no stored distance") << trip + QStringList{"--to", "3", "--reason", "X"} << 1 << "--km";
        // Address 3 has no usual reason, and none is given.
        QTest::newRow("no reason") << trip + QStringList{"--to", "3", "--km", "5"} << 1 << "Nejsou vyplněna požadovaná data";
        QTest::newRow("zero km") << trip + QStringList{"--to", "3", "--km", "0", "--reason", "X"} << 2 << "--km";
        QTest::newRow("logbook without period") << QStringList{"logbook", "--car", "1", "--from", "1.3.2026"} << 2 << "--to";
        QTest::newRow("logbook of no car") << QStringList{"logbook", "--car", "7", "--from", "1.3.2026", "--to", "2.3.2026"} << 1 << "no car 7";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        // The row counts of trips and cars before the refusal are concatenated for comparison
        // afterwards.
        const QString before = ok({"sql", "select count(*) from kj"}) + ok({"sql", "select count(*) from kj_auto"});
        QString out, err;
        QCOMPARE(run(args, &out, &err), exitCode);
        QVERIFY2(err.contains(error), qPrintable(err));
        // A refusal prints nothing on standard output.
        QVERIFY(out.isEmpty());
        QCOMPARE(ok({"sql", "select count(*) from kj"}) + ok({"sql", "select count(*) from kj_auto"}), before);
    }
};

QTEST_GUILESS_MAIN(TestVehicleCli)
#include "tst_vehiclecli.moc"
