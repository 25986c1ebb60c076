/*
 * Runs the command-line tool's item export and item import against a temporary schema database and
 * checks exit codes, printed keys and the resulting rows. initTestCase inserts an address and an
 * event, both with key 700, and links them. exportAndImport exports both to files in the temporary
 * directory, imports them singly and as a folder, and reads the results over its own connection.
 * In the refusals rows, argument errors exit with 2 and failures of the operation exit with 1;
 * part of the standard error text is checked as well.
 */
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// zorva-cli item export and item import, as scripts call them.
class TestItemCli : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Holds the exported files and the folder f for the life of the test object, so both slots
    // share it.
    QTemporaryDir dir;

    // Puts the connection options in front of every call and waits up to two minutes. It returns
    // the exit code; out and err receive the decoded output only when given.
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, QStringList{"--db", tdb.connectionString(), "--db-user", tdb.user(), "--db-password", tdb.password()} + args);
        p.waitForFinished(120000);
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        TSQLDATA db;
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        // The apostrophes in the name and title check that values reach the SQL quoted.
        QCOMPARE(db.ExecSQL("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,f_cist,f_editovat,f_smazat,f_administrovat) "
                            "values(700,\"OBR\",\"O'Brien\",1,1,1,1)"),
                 QString());
        QCOMPARE(db.ExecSQL("insert into ku(ku_id,datum,nazev,aktivni,f_cist,f_editovat,f_smazat,f_administrovat,f_alarm) "
                            "values(700,\"2.1.2027\",\"Porada s O'Brienem\",\"1\",1,1,1,1,1)"),
                 QString());
        // With this link, an imported event can be checked for bringing its address link along.
        QCOMPARE(db.ExecSQL("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(700,700)"), QString());
    }

    void exportAndImport() {
        QString out, err;
        QCOMPARE(run({"item", "export", "KU", "700", dir.filePath("ku.zorva")}, &out, &err), 0);
        QCOMPARE(run({"item", "export", "a", "700", dir.filePath("a.zorva")}, &out, &err), 0);
        // Import prints the new key on standard output; it must differ from 700 because that key
        // is already taken.
        QCOMPARE(run({"item", "import", dir.filePath("ku.zorva"), "--user", "1"}, &out, &err), 0);
        const int key = out.trimmed().toInt();
        QVERIFY2(key > 0 && key != 700, qPrintable(out + err));
        TSQLDATA db;
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        QCOMPARE(db.SelectStr(QString("select nazev from ku where ku_id=%1").arg(key)), QString("Porada s O'Brienem"));
        // The link points to the existing address 700, not to a new copy of it.
        QCOMPARE(db.SelectInt(QString("select adresar_zakl_id from spoj_adresar_zakl_ku where ku_id=%1").arg(key)), 700);

        // A folder: every item file, one key a line; other files are not touched.
        QDir(dir.path()).mkdir("f");
        QFile::copy(dir.filePath("ku.zorva"), dir.filePath("f/1.zorva"));
        QFile::copy(dir.filePath("a.zorva"), dir.filePath("f/2.zorva"));
        // The .txt copy holds a valid item file but is not imported, which is why exactly two keys
        // are printed.
        QFile::copy(dir.filePath("a.zorva"), dir.filePath("f/3.txt"));
        QCOMPARE(run({"item", "import", dir.filePath("f"), "--user", "1"}, &out, &err), 0);
        QCOMPARE(out.split('\n', Qt::SkipEmptyParts).size(), 2);
        // The original address plus the one from 2.zorva make two; the event file adds no address
        // row.
        QCOMPARE(db.SelectInt("select count(*) from adresar_zakl where nazev='O''Brien'"), 2);
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stderrHas");
        // stderrHas is a fragment that standard error must contain; an empty fragment accepts any
        // text.
        QTest::newRow("no user") << QStringList{"item", "import", "x.zorva"} << 2 << "--user";
        QTest::newRow("unknown kind") << QStringList{"item", "export", "X", "1", "x.zorva"} << 1 << "X";
        QTest::newRow("no such event") << QStringList{"item", "export", "KU", "99999", "x.zorva"} << 1 << "";
        QTest::newRow("definition without export") << QStringList{"item", "export", "12", "1", "x.zorva"} << 1 << "ZORVA";
        QTest::newRow("key no number") << QStringList{"item", "export", "A", "abc", "x.zorva"} << 2 << "KEY";
        QTest::newRow("missing file") << QStringList{"item", "import", "nic.zorva", "--user", "1"} << 1 << "nic.zorva";
        QTest::newRow("newer version") << QStringList{"item", "import", "new.zorva", "--user", "1"} << 1 << "verze";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, stderrHas);
        // new.zorva is rewritten before every row with file version 2; only the newer-version row
        // reads it.
        QFile f(dir.filePath("new.zorva"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[FILE]\r\ntype=2\r\n[DATATYPE]\r\ntype=KU\r\n");
        f.close();
        // Bare .zorva names become paths in the temporary directory, so the missing-file row
        // points at a file that really does not exist.
        for (QString &a : args)
            if (a.endsWith(".zorva"))
                a = dir.filePath(a);
        QString out, err;
        QCOMPARE(run(args, &out, &err), exitCode);
        QVERIFY2(err.contains(stderrHas), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(TestItemCli)
#include "tst_itemcli.moc"
