/*
 * Exercises DatabaseBackup::backup and restore and the ScriptFile encoder, both in-process and
 * through the command-line program at ZORVA_CLI_PATH. initTestCase fills KNIHA with 1000 rows, and
 * backupWhileAnotherProcessWrites adds 5000 more through the CLI. Later slots expect 6000 rows and
 * reuse the kniha.fbk it leaves in dir, so the slots rely on running in declared order. Every
 * check opens its own connection through count, which returns either a value or an error text, so
 * one string comparison shows both. The script tests use IDs from 7000 upwards and clear them
 * before each run.
 */
#include "data/backup.h"
#include "data/scriptfile.h"
#include "data/sqldata.h"
#include "tests/support/tempdatabase.h"

#include <QProcess>
#include <QtTest>

// Backup and restore through the engine's backup program, and the encoded script files the
// administrator sends to offices; all on real databases.
class TestBackup : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Shared by all slots: files one test leaves here, such as kniha.fbk, are inputs of later
    // ones.
    QTemporaryDir dir;

    // Runs any statement on a fresh connection. Non-select text goes to ExecSQL and its error text
    // is returned; a select returns the first column of the first row. Connection and read
    // failures also come back as messages, so callers compare a single string.
    static QString count(const QString &connection, const QString &user, const QString &password, const QString &sql) {
        TSQLDATA c;
        c.SetListenOnConnect(false);
        if (!c.ConnectQuiet(connection, user, password))
            return QStringLiteral("no connection: ") + c.LastConnectError();
        if (!sql.startsWith(QLatin1String("select")))
            return c.ExecSQL(sql);
        QString value;
        try {
            c.Query(sql, {}, [&value](const QList<FieldText> &row) {
                // isNull keeps the first row's value and ignores any later rows.
                if (value.isNull() && !row.isEmpty())
                    value = row.first().text;
            });
        } catch (const SqlReadError &e) {
            return e.message();
        }
        return value;
    }
    QString live(const QString &sql) { return count(db.connectionString(), db.user(), db.password(), sql); }
    DatabaseBackup::Login login() const { return {db.user(), db.password()}; }

    // A missing file reads as empty, which differs from every content the refusals test expects.
    static QByteArray readAll(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // On failure QVERIFY returns only from this helper; the caller goes on.
    static void write(const QString &path, const QByteArray &bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private Q_SLOTS:
    void initTestCase() {
        PrepareTestFirebird();
        QVERIFY2(db.create(), qPrintable(db.error()));
        QVERIFY(dir.isValid());
        TSQLDATA c;
        c.SetListenOnConnect(false);
        QVERIFY(c.ConnectQuiet(db.connectionString(), db.user(), db.password()));
        // The text column holds Czech letters, so restores and scripts also show whether the
        // encoding came through intact.
        QCOMPARE(c.ExecSQL("create table KNIHA (ID integer not null primary key, TEXT varchar(60))"), QString());
        QStringList rows;
        for (int i = 1; i <= 1000; ++i)
            rows << QStringLiteral("insert into KNIHA values (%1, 'Řádek číslo %1 – žluťoučký kůň')").arg(i);
        // IDs 1 to 1000 are the committed rows that every restore must contain.
        QCOMPARE(c.ExecSQLList(rows), QString());
    }

    // A writer that commits 5,000 rows in one transaction runs beside the backup: the restored
    // database has every row committed before, and the writer's rows all or none.
    void backupWhileAnotherProcessWrites() {
        // 5000 inserts with IDs 1001 to 6000 go into a script the CLI runs as a separate process,
        // so the backup runs beside a foreign transaction.
        const QString script = dir.filePath("writer.sql");
        QByteArray sql;
        for (int i = 1001; i <= 6000; ++i)
            sql += "insert into KNIHA values (" + QByteArray::number(i) + ", 'souběžný zápis')\n";
        write(script, sql);
        QProcess writer;
        writer.start(ZORVA_CLI_PATH, {"--db", db.connectionString(), "--db-user", db.user(), "--db-password", db.password(),
                                      "script", script});
        QVERIFY(writer.waitForStarted());
        QStringList lines;
        const QString file = dir.filePath("kniha.fbk");
        // The progress callback collects each report line and returns true to go on;
        // cancelLeavesNothing shows that returning false stops the backup.
        const QString error = DatabaseBackup::backup(db.connectionString(), login(), file, true, [&lines](const QString &l) {
            lines << l;
            return true;
        });
        // The test waits for the writer only after the backup returns, so the two overlap; both
        // are bounded by 120 seconds.
        QVERIFY2(writer.waitForFinished(120000), "writer");
        QCOMPARE(writer.exitCode(), 0);
        QCOMPARE(error, QString());
        QVERIFY(!lines.isEmpty());  // the program's report reaches the progress
        QCOMPARE(live("select count(*) from KNIHA"), QString("6000"));
        // The backup file must not be readable by group or others.
        QCOMPARE(QFile(file).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFileDevice::Permissions());

        const QString restored = dir.filePath("obnovena.fdb");
        QCOMPARE(DatabaseBackup::restore(file, restored, login()), QString());
        const QString n = count(restored, db.user(), db.password(), "select count(*) from KNIHA");
        // The backup may see the database before or after the writer's commit but never in
        // between, so only 1000 or 6000 rows are acceptable.
        QVERIFY2(n == "1000" || n == "6000", qPrintable(n));
        QCOMPARE(count(restored, db.user(), db.password(), "select count(*) from KNIHA where ID <= 1000 and TEXT like 'Řádek číslo % kůň'"),
                 QString("1000"));
        // No file of the work is left behind.
        QCOMPARE(QDir(dir.path()).entryList({"*.part", ".zorva-overeni-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }

    // Each case names one call that must be refused; the checks after the call are the same for
    // all five.
    void refusals_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("restore over an existing database") << "restore-existing";
        QTest::newRow("restore over the live database") << "restore-live";
        QTest::newRow("backup over the database itself") << "backup-self";
        QTest::newRow("backup of a missing database keeps the old backup") << "backup-missing";
        QTest::newRow("damaged backup is not restored") << "restore-damaged";
    }
    void refusals() {
        QFETCH(QString, what);
        // Decoy files are rewritten on each run: an old backup and a file at a restore target, and
        // both must keep their bytes.
        const QString old = dir.filePath("stara.fbk");
        write(old, "an earlier backup");
        const QString existing = dir.filePath("existujici.fdb");
        write(existing, "some file");
        QString error;
        if (what == "restore-existing")
            error = DatabaseBackup::restore(dir.filePath("kniha.fbk"), existing, login());
        else if (what == "restore-live")
            error = DatabaseBackup::restore(dir.filePath("kniha.fbk"), db.connectionString(), login());
        else if (what == "backup-self")
            error = DatabaseBackup::backup(db.connectionString(), login(), db.filePath(), false);
        else if (what == "backup-missing")
            error = DatabaseBackup::backup(dir.filePath("neni.fdb"), login(), old, false);
        else
            error = DatabaseBackup::restore(old, dir.filePath("nova.fdb"), login());
        // Every refusal returns a message. Afterwards neither decoy has changed, nova.fdb does not
        // exist and the live database still has its 6000 rows.
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(existing), QByteArray("some file"));
        QCOMPARE(readAll(old), QByteArray("an earlier backup"));
        QVERIFY(!QFile::exists(dir.filePath("nova.fdb")));
        QCOMPARE(live("select count(*) from KNIHA"), QString("6000"));
    }

    // A callback that refuses its first report stops the backup with the fixed cancel message and
    // leaves neither the target nor a .part file.
    void cancelLeavesNothing() {
        const QString file = dir.filePath("zrusena.fbk");
        const QString error = DatabaseBackup::backup(db.connectionString(), login(), file, true, [](const QString &) { return false; });
        QCOMPARE(error, QString("Přerušeno uživatelem."));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(QDir(dir.path()).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
    }

    void cliBackupAndRestore() {
        // Login options shared by the three runs; the restore command takes no --db.
        const QStringList login{"--db-user", db.user(), "--db-password", db.password()};
        QProcess p;
        p.start(ZORVA_CLI_PATH, QStringList{"--db", db.connectionString()} + login + QStringList{"backup", dir.filePath("cli.fbk")});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // Restore writes a new database file from cli.fbk, which must then hold all 6000 rows.
        p.start(ZORVA_CLI_PATH, login + QStringList{"restore", dir.filePath("cli.fbk"), dir.filePath("cli.fdb")});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(count(dir.filePath("cli.fdb"), db.user(), db.password(), "select count(*) from KNIHA"), QString("6000"));
        // A second restore to the same path must fail with exit code 1 and a stderr message saying
        // the file already exists.
        p.start(ZORVA_CLI_PATH, login + QStringList{"restore", dir.filePath("cli.fbk"), dir.filePath("cli.fdb")});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("už existuje"));
    }

    // Every Czech letter goes through an encoded file and back into the database. The key turns
    // "ý" and "ú" into CR and LF, so the reader splits only at CR LF.
    void encodedScriptRunsBack_data() {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("LF source") << QByteArray("\n");
        QTest::newRow("CR LF source") << QByteArray("\r\n");
    }
    void encodedScriptRunsBack() {
        QFETCH(QByteArray, lineEnd);
        const QString letters = QStringLiteral("áčďéěíňóřšťúůýž ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ ú ý");
        const QString source = dir.filePath("zdroj.sql");
        const QString encoded = dir.filePath("zakodovany.sql");
        // Removes rows left by earlier script tests, which all use IDs from 7000.
        live("delete from KNIHA where ID >= 7000");
        QByteArray text = "ZORVA SQL FILE STANDARD" + lineEnd;
        text += ("insert into KNIHA values (7001, '" + letters + "')").toUtf8() + lineEnd;
        text += "insert into KNIHA values (7002, 'ý a ú')" + lineEnd;
        write(source, text);
        // No extra header is passed because the source already begins with the standard header
        // line, which is counted among the 3 lines.
        const auto r = ScriptFile::encode(source, encoded, {}, ScriptFile::kConsoleKey);
        QCOMPARE(r.error, QString());
        QCOMPARE(r.lines, 3);
        const QByteArray bytes = readAll(encoded);
        QVERIFY(bytes.contains('\n') && bytes.count("\r\n") == 4);  // lone LFs inside lines, four line ends
        TSQLDATA c;
        c.SetListenOnConnect(false);
        QVERIFY(c.ConnectQuiet(db.connectionString(), db.user(), db.password()));
        // The run needs the same key and the standard header; an empty result means every line was
        // executed.
        QCOMPARE(c.ExecScriptFile(encoded, ScriptFile::kStandardHeader, true, ScriptFile::kConsoleKey), QString());
        QCOMPARE(live("select TEXT from KNIHA where ID = 7001"), letters);
        QCOMPARE(live("select TEXT from KNIHA where ID = 7002"), QString("ý a ú"));
    }

    // An empty header makes the source carry the standard header line itself; any other text is
    // passed to encode, with "-" meaning none at all. encodeError and runError are message
    // prefixes, and empty means success.
    void changedOrUnencodableScripts_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("changeAt");    // byte of the encoded file to change, -1 none
        QTest::addColumn<QString>("encodeError");
        QTest::addColumn<QString>("runError");
        // Byte 30 of the encoded file is raised by one; the run reports a CRC error and inserts
        // nothing.
        QTest::newRow("changed character") << "insert into KNIHA values (7100, 'a')" << "" << 30 << "" << "Error in CRC";
        QTest::newRow("ý followed by ú is CR LF") << "insert into KNIHA values (7100, 'mýú')" << "" << -1 << "Řádek 2" << "";
        QTest::newRow("character without a Windows-1250 byte") << "insert into KNIHA values (7100, '中')" << "" << -1 << "Řádek 2" << "";
        QTest::newRow("header added when asked") << "insert into KNIHA values (7100, 'a')" << "ZORVA SQL FILE STANDARD" << -1 << ""
                                                 << "";
        // Without any header the run fails with a header error.
        QTest::newRow("no header") << "insert into KNIHA values (7100, 'a')" << "-" << -1 << "" << "Error in Header";
    }
    void changedOrUnencodableScripts() {
        QFETCH(QString, line);
        QFETCH(QString, header);
        QFETCH(int, changeAt);
        QFETCH(QString, encodeError);
        QFETCH(QString, runError);
        live("delete from KNIHA where ID >= 7000");
        const QString source = dir.filePath("zdroj2.sql");
        const QString encoded = dir.filePath("zakodovany2.sql");
        QFile::remove(encoded);
        const QByteArray first = header.isEmpty() ? QByteArray("ZORVA SQL FILE STANDARD\n") : QByteArray();
        write(source, first + line.toUtf8() + "\n");
        const auto r = ScriptFile::encode(source, encoded, header == "-" ? QString() : header, ScriptFile::kConsoleKey);
        if (!encodeError.isEmpty()) {
            QVERIFY2(r.error.startsWith(encodeError), qPrintable(r.error));
            QVERIFY(!QFile::exists(encoded));
            return;
        }
        QCOMPARE(r.error, QString());
        if (changeAt >= 0) {
            QByteArray bytes = readAll(encoded);
            // Changes one byte so the content no longer matches its check.
            bytes[changeAt] = char(bytes[changeAt] + 1);
            write(encoded, bytes);
        }
        TSQLDATA c;
        c.SetListenOnConnect(false);
        QVERIFY(c.ConnectQuiet(db.connectionString(), db.user(), db.password()));
        const QString result = c.ExecScriptFile(encoded, ScriptFile::kStandardHeader, true, ScriptFile::kConsoleKey);
        QVERIFY2(runError.isEmpty() ? result.isEmpty() : result.startsWith(runError), qPrintable(result));
        // The row exists only after a successful run, so a failing script executed none of its
        // lines.
        QCOMPARE(live("select count(*) from KNIHA where ID = 7100"), QString(runError.isEmpty() ? "1" : "0"));
    }

    // The header and key given to the CLI encode command must be given again to the script
    // command, with --crc, for the row to arrive with its Czech letters.
    void cliEncodesWhatScriptRuns() {
        live("delete from KNIHA where ID >= 7000");
        const QString source = dir.filePath("cli.sql");
        write(source, "insert into KNIHA values (7200, 'Žďár')\n");
        QProcess p;
        p.start(ZORVA_CLI_PATH, {"script", "encode", source, dir.filePath("cli.enc"), "--header", "HLAVICKA", "--key", "klic"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        p.start(ZORVA_CLI_PATH, {"--db", db.connectionString(), "--db-user", db.user(), "--db-password", db.password(), "script",
                                 dir.filePath("cli.enc"), "--header", "HLAVICKA", "--key", "klic", "--crc"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(live("select TEXT from KNIHA where ID = 7200"), QString("Žďár"));
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
