// Validation, sweep and mend through the engine's service manager, on a real database (embedded,
// or through the server when ZORVA_TEST_FB_SERVER is set), directly and through zorva-cli.
#include "data/maintenance.h"
#include "data/schema.h"
#include "data/sqldata.h"
#include "tests/support/tempdatabase.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

class TestMaintenance : public QObject {
    Q_OBJECT
    TempDatabase tdb;

    DatabaseMaintenance::Login login() const { return {tdb.user(), tdb.password()}; }

    int runCli(const QStringList &args, QStringList *lines) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, QStringList{"--db", tdb.connectionString(), "--db-user", tdb.user(), "--db-password", tdb.password()} + args);
        if (!p.waitForFinished(120000))
            return -1;
        *lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        return p.exitCode();
    }

    // Overwrites the records of the first data page that holds the marker: what a disk that
    // lost a write leaves behind.
    bool damageDataPage(const QByteArray &marker) {
        QFile f(tdb.filePath());
        if (!f.open(QIODevice::ReadWrite))
            return false;
        constexpr qint64 page = 8192;
        for (qint64 at = 0; at + page <= f.size(); at += page) {
            f.seek(at);
            const QByteArray bytes = f.read(page);
            if (bytes.at(0) == 5 && bytes.contains(marker)) {
                f.seek(at + 100);
                f.write(QByteArray(3000, '\x55'));
                return true;
            }
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase() {
        if (tdb.viaServer() && !tdb.create()) {
            if (qEnvironmentVariableIsSet("ZORVA_REQUIRE_FB_SERVER"))
                QFAIL(qPrintable("No Firebird server: " + tdb.error()));
            QSKIP(qPrintable("No Firebird server: " + tdb.error()));
        }
        if (!tdb.viaServer())
            QVERIFY2(tdb.create(), qPrintable(tdb.error()));
        TSQLDATA db;
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        QCOMPARE(db.ExecSQL("create table KNIHA (ID integer not null primary key, TEXT varchar(200))"), QString());
        QCOMPARE(db.ExecSQL("execute block as declare i integer = 0; begin while (i < 2000) do begin "
                            "insert into KNIHA values(:i, 'ZAZNAM-KNIHY-' || :i); i = i + 1; end end"),
                 QString());
        // Old versions for the sweep to remove.
        QCOMPARE(db.ExecSQL("update KNIHA set TEXT = TEXT || '-upraveno' where ID < 1000"), QString());
    }

    // A sound database validates clean, sweeps, and the command says so in its last line.
    void soundDatabase() {
        const DatabaseMaintenance::Report v = DatabaseMaintenance::validate(tdb.connectionString(), login());
        QVERIFY2(v.clean(), qPrintable(v.summary() + '\n' + v.findings.join('\n')));
        const DatabaseMaintenance::Report s = DatabaseMaintenance::sweep(tdb.connectionString(), login());
        QVERIFY2(s.failure.isEmpty(), qPrintable(s.failure));
        QStringList lines;
        QCOMPARE(runCli({"db", "validate"}, &lines), 0);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.last().contains("Chyb: 0, varování: 0"), qPrintable(lines.join('\n')));
        QCOMPARE(runCli({"db", "sweep"}, &lines), 0);
    }

    // Work that cannot be done at all is a failure, never a clean result.
    void missingDatabase() {
        const QString missing = QString(tdb.connectionString()).replace("test.fdb", "chybi.fdb");
        const DatabaseMaintenance::Report r = DatabaseMaintenance::validate(missing, login());
        QVERIFY(!r.failure.isEmpty());
        QVERIFY(!r.clean());
        QVERIFY(r.summary().startsWith("Chyba: "));
        const DatabaseMaintenance::Report wrong = DatabaseMaintenance::validate(tdb.connectionString(), {tdb.user(), "spatne-heslo"});
        if (tdb.viaServer())
            QVERIFY(!wrong.failure.isEmpty());
    }

    // A damaged page is reported as errors (exit 1, a line for each); the mend leaves a database
    // that validates clean and still reads.
    void damagedPageIsFoundAndMended() {
        if (tdb.viaServer())
            return;  // the server's file belongs to the server; the embedded run damages its own
        QVERIFY(damageDataPage("ZAZNAM-KNIHY-"));
        const DatabaseMaintenance::Report v = DatabaseMaintenance::validate(tdb.connectionString(), login());
        QVERIFY(v.failure.isEmpty());
        QVERIFY2(v.errors > 0, qPrintable(v.summary()));
        QVERIFY(!v.findings.isEmpty());
        QStringList lines;
        QCOMPARE(runCli({"db", "validate"}, &lines), 1);
        QVERIFY(lines.size() >= 2);
        QVERIFY(lines.last().startsWith("Chyb: "));
        QCOMPARE(runCli({"db", "mend"}, &lines), 0);
        const DatabaseMaintenance::Report after = DatabaseMaintenance::validate(tdb.connectionString(), login());
        QVERIFY2(after.clean(), qPrintable(after.summary() + '\n' + after.findings.join('\n')));
        TSQLDATA db;
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        QVERIFY(db.SelectInt("select count(*) from KNIHA") > 0);
    }

    // The program's own databases write synchronously; a database being filled does not.
    void forcedWrites() {
        QCOMPARE(TDataModuleIb::SetForcedWrites(tdb.connectionString(), tdb.user(), tdb.password(), false), QString());
        QCOMPARE(DatabaseMaintenance::forcedWrites(tdb.connectionString(), login()), 0);
        TempDatabase other(TempDatabase::serverFromEnvironment());
        const QString e = CreateSchemaDatabase(other.connectionString(), other.user(), other.password());
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QString error;
        QCOMPARE(DatabaseMaintenance::forcedWrites(other.connectionString(), {other.user(), other.password()}, &error), 1);
        TDataModuleIb::DropDatabase(other.connectionString(), other.user(), other.password());
    }

    // The engine's log holds entries of every database it serves; only this one's count.
    void logFindings_data() {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<QList<int>>("counts");
        const QByteArray start = "\nvm\tSun Dec 13 05:48:31 2026\n\tDatabase: /d/kniha.fdb\n\tValidation started\n\n";
        QTest::newRow("errors") << start + "vm\tSun\n\tDatabase: /d/kniha.fdb\n\tError: Data page 150 {sequence 2}, line 19 is bad in table KNIHA (128)\n\n"
                                           "vm\tSun\n\tDatabase: /d/kniha.fdb\n\tValidation finished: 1 errors, 0 warnings, 0 fixed\n"
                                << QStringList{"Error: Data page 150 {sequence 2}, line 19 is bad in table KNIHA (128)"} << QList<int>{1, 0, 0};
        QTest::newRow("orphan of another database") << start + "vm\tSun\n\tDatabase: /d/jina.fdb\n\tWarning: Page 673 is an orphan\n\n"
                                                               "vm\tSun\n\tDatabase: /d/kniha.fdb\n\tValidation finished: 0 errors, 0 warnings, 0 fixed\n"
                                                    << QStringList{} << QList<int>{0, 0, 0};
        QTest::newRow("orphan fixed") << start + "vm\tSun\n\tDatabase: /d/kniha.fdb\n\tWarning: Page 673 is an orphan\n\n"
                                                 "vm\tSun\n\tDatabase: /d/kniha.fdb\n\tValidation finished: 0 errors, 1 warnings, 1 fixed\n"
                                      << QStringList{"Warning: Page 673 is an orphan"} << QList<int>{0, 1, 1};
    }
    void logFindings() {
        QFETCH(QByteArray, log);
        QFETCH(QStringList, findings);
        QFETCH(QList<int>, counts);
        DatabaseMaintenance::Report r;
        DatabaseMaintenance::readLogFindings(log, "/d/kniha.fdb", r);
        QCOMPARE(r.findings, findings);
        QCOMPARE((QList<int>{r.errors, r.warnings, r.fixed}), counts);
        QVERIFY(r.detailed);
    }
};

QTEST_GUILESS_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
