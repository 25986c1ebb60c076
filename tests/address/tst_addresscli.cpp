/*
 * Runs the zorva-cli executable as a separate process on a database it creates, and checks the
 * exit codes, standard output and standard error of the address sub-commands. The slots depend on
 * their order: category 4 comes from initTestCase, addresses 1 and 2 from addFirmAndPerson, and
 * later slots use them. In these cases exit code 2 marks malformed arguments, 1 a missing or
 * refused target, and 0 success.
 */
#include "data/sqldata.h"
#include "tests/support/tempdatabase.h"

#include <QProcess>
#include <QtTest>

// The address sub-commands of zorva-cli on one database made by "db create", in the order a
// user would run them.
class TestAddressCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Set in initTestCase and passed as --db before every sub-command.
    QString db;

    // Returns -1 when the process runs longer than 60 seconds. Standard output is always stored;
    // standard error only when err is given.
    int run(const QStringList &args, QByteArray *out, QString *err = nullptr) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, QStringList{"--db", db} + args);
        if (!p.waitForFinished(60000))
            return -1;
        *out = p.readAllStandardOutput();
        const QString e = QString::fromUtf8(p.readAllStandardError());
        if (err)
            *err = e;
        return p.exitCode();
    }
    // On failure it returns "exit N" instead of the output and logs the arguments, so a comparison
    // fails showing the code.
    QString ok(const QStringList &args) {
        QByteArray out;
        QString err;
        const int rc = run(args, &out, &err);
        if (rc != 0)
            qWarning() << args << rc << err;
        return rc == 0 ? QString::fromUtf8(out) : QString("exit %1").arg(rc);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        db = dir.filePath("adresy.fdb");
        QProcess p;
        p.start(ZORVA_CLI_PATH, {"db", "create", db});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // Checks that the insert printed nothing: any output would make its first four characters
        // non-empty.
        QCOMPARE(ok({"sql", "insert into adresar_c_kat(adresar_c_kat_id,adresar_c_kat_nazev) values(4,\"Dodavatelé\")"}).left(4), QString(""));
    }

    void addChecksItsArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        // Each row must be refused without writing. Malformed arguments give 2, and an unknown
        // user number gives 1.
        QTest::newRow("not a column") << QStringList{"--user", "1", "NAZEV=Firma", "ULICE_X=Hlavní"} << 2;
        QTest::newRow("key is the save's") << QStringList{"--user", "1", "ADRESAR_ZAKL_ID=5"} << 2;
        QTest::newRow("no =") << QStringList{"--user", "1", "NAZEV"} << 2;
        QTest::newRow("no user") << QStringList{"NAZEV=Firma"} << 2;
        QTest::newRow("rights not a number") << QStringList{"--user", "1", "F_CIST=všichni"} << 2;
        QTest::newRow("unknown user") << QStringList{"--user", "99", "NAZEV=Firma"} << 1;
    }
    void addChecksItsArguments() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QByteArray out;
        QCOMPARE(run(QStringList{"address", "add"} + args, &out), exitCode);
        // After every row the table is still empty: the last character of the trimmed count is 0.
        QCOMPARE(ok({"sql", "select count(*) from adresar_zakl"}).trimmed().right(1), QString("0"));
    }

    void addFirmAndPerson() {
        QString err;
        QByteArray out;
        QCOMPARE(run({"address", "add", "--user", "1", "NAZEV=Pekárna \"U Nováků\"", "nazev_zkraceny=Pekárna", "ICO=25596641",
                      "DIC=CZ25596641", "BU_UCET=19-123", "BU_BANKA=0100", "ULICE=Hlavní 1, dvůr", "MESTO=Brno", "PSC=602 00",
                      "EMAIL1=pekarna@example.cz", "TELEFON1=+420 5 4321", "POZNAMKA={\\rtf1\\ansi\\ansicpg1250 Čerstvé; rohlíky}", "--category", "4", "--main"},
                     &out, &err),
                 0);
        // The new key is printed on its own line.
        QCOMPARE(out, QByteArray("1\n"));
        QCOMPARE(err, QString());  // valid identifiers
        QCOMPARE(run({"address", "add", "--user", "1", "JMENO=Jiří", "PRIJMENI=Šťastný", "ICO=12345678", "F_CIST=0"}, &out, &err), 0);
        QCOMPARE(out, QByteArray("2\n"));
        // The invalid IČO only causes a warning on standard error; the record gets key 2 all the
        // same.
        QCOMPARE(err, QString("ICO is not valid\n"));  // shown, and saved all the same
        // The sql output is CSV with a header first, which mid(1, 2) skips. Inner quotes are
        // doubled and empty values stay empty. Rights that were not given come out as 1 here.
        QCOMPARE(ok({"sql", "select nazev,ulice,ico,f_cist,f_editovat from adresar_zakl order by adresar_zakl_id"}).split('\n').mid(1, 2),
                 QStringList({"\"Pekárna \"\"U Nováků\"\"\",\"Hlavní 1, dvůr\",25596641,1,1", ",,12345678,0,1"}));
        // --category 4 with --main gives a link row to category 4 with hlavni 1.
        QCOMPARE(ok({"sql", "select adresar_c_kat_id,hlavni from adresar_zakl_kat where adresar_zakl_id=1"}).split('\n').value(1),
                 QString("4,1"));
    }

    void vcard() {
        QByteArray out;
        QCOMPARE(run({"address", "vcard", "1"}, &out), 0);
        // In the vCard, diacritics are removed, ';' and ',' are escaped with a backslash, the RTF
        // note is reduced to its text, and every line ends with CRLF.
        QCOMPARE(out, QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nORG:Pekarna \"U Novaku\"\r\nTITLE:\r\nN:;\r\nNOTE:Cerstve\\; rohliky\r\n"
                                 "TEL;CELL:\r\nTEL;WORK:+420 5 4321\r\nTEL;HOME:\r\nTEL;FAX:\r\nEMAIL:pekarna@example.cz\r\n"
                                 "ADR;HOME:;;Hlavni 1\\, dvur;Brno;;602 00;\r\nEND:VCARD\r\n"));
        QString err;
        // An unknown key gives exit 1 with a message; the non-numeric key below gives 2.
        QCOMPARE(run({"address", "vcard", "77"}, &out, &err), 1);
        QVERIFY(!err.isEmpty());
        QCOMPARE(run({"address", "vcard", "x"}, &out), 2);
    }

    void link() {
        QCOMPARE(ok({"event", "add", "--user", "1", "--date", "1.1.2024", "--title", "Porada"}), QString("1\n"));
        // The output lists the linked addresses. Address 2 has no short name and is listed first.
        QCOMPARE(ok({"address", "link", "KU", "1", "2", "1"}),
                 QString("2\t,,,Jiří,Šťastný,,,,,,12345678,,,\n"  // no short name: first
                         "1\tPekárna,Pekárna \"U Nováků\",,,,,Hlavní 1, dvůr,602 00,Brno,,25596641,CZ25596641,,\n"));
        QByteArray out;
        QString err;
        // The table name is accepted in lower case. Linking an address that is already linked
        // fails with exit 1 and the message shown.
        QCOMPARE(run({"address", "link", "ku", "1", "2"}, &out, &err), 1);  // already linked: nothing written
        QVERIFY2(err.contains("Tato adresa již tam je"), qPrintable(err));
        QCOMPARE(run({"address", "link", "KU", "1", "9"}, &out, &err), 1);
        QCOMPARE(run({"address", "link", "UKOLY", "1", "1"}, &out, &err), 1);  // no such task
        // ADRESAR is not accepted as a target and a missing address number is an argument error,
        // both exit 2.
        QCOMPARE(run({"address", "link", "ADRESAR", "1", "1"}, &out), 2);
        QCOMPARE(run({"address", "link", "KU", "1"}, &out), 2);
        // --remove drops address 1 and prints what is still linked, and one link row remains.
        QCOMPARE(ok({"address", "link", "KU", "1", "1", "--remove"}), QString("2\t,,,Jiří,Šťastný,,,,,,12345678,,,\n"));
        QCOMPARE(ok({"sql", "select count(*) from spoj_adresar_zakl_ku"}).split('\n').value(1).trimmed(), QString("1"));
    }

    void templateFilling() {
        QFile f(dir.filePath("dopis.rtf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The ",2" field takes the second comma-separated part of ULICE, giving " dvůr". A
        // placeholder name that contains an RTF escape is matched too.
        f.write("{\\rtf1\\ansi \\\\#n-NAZEV;\\par \\\\#n-ULICE,2; \\\\#p-PS\\'c8;}");
        f.close();
        QByteArray out;
        QCOMPARE(run({"address", "template", "1", f.fileName()}, &out), 0);
        // Non-ASCII letters are written as RTF hex escapes.
        QCOMPARE(out, QByteArray("{\\rtf1\\ansi Pek\\'e1rna \"U Nov\\'e1k\\'f9\"\\par  dv\\'f9r 602 00}"));
        QString err;
        // A missing file gives 1 with the message, a non-RTF name gives 2, and an unknown address
        // 1.
        QCOMPARE(run({"address", "template", "1", dir.filePath("chybi.rtf")}, &out, &err), 1);
        QCOMPARE(err, QString("Dokument nebyl nalezen.\n"));
        QCOMPARE(run({"address", "template", "1", dir.filePath("dopis.txt")}, &out), 2);
        QCOMPARE(run({"address", "template", "88", f.fileName()}, &out), 1);
    }

    void assignMailFiles() {
        QFile f(dir.filePath("dotaz.eml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("From: pekarna@example.cz\r\nTo: nikdo@example.cz\r\n\r\nCc: pekarna@example.cz\r\n");
        f.close();
        // The output lists the e-mail addresses found in the file.
        QCOMPARE(ok({"address", "assign", f.fileName(), "--user", "1"}),
                 f.fileName() + ": V souboru byly nalezeny adresy: pekarna@example.cz,nikdo@example.cz,\n");
        QCOMPARE(ok({"address", "assign", f.fileName(), "--user", "1"}).isEmpty(), false);
        // After two assignments of the same file, soubor holds a single row, pointing at address
        // 1.
        QCOMPARE(ok({"sql", "select cil_id from soubor"}).split('\n').mid(1).join('|'), QString("1|"));
        QByteArray out;
        QCOMPARE(run({"address", "assign", dir.filePath("chybi.eml"), "--user", "1"}, &out), 1);
    }
};

QTEST_GUILESS_MAIN(TestAddressCli)
#include "tst_addresscli.moc"
