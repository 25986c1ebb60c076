/*
 * Tests the DBF reader and the DBF import. The first slots use fixture files only and the later
 * ones use a freshly created schema database. Reader tests drive TYP_MKDBF through Open, GoTo and
 * FieldText and check Status after each step. Import tests call ImportDbfTable and
 * ImportViranAddresses and compare row counts before and after. Qt Test runs the slots in
 * declaration order. initDatabase must therefore come before the database slots, which each start
 * with QVERIFY(dbReady). cliImport disconnects the shared connection while the command-line tool
 * runs and reconnects afterwards.
 */
#include "data/session.h"
#include "data/sqldata.h"
#include "exchange/dbf/dbfimport.h"
#include "exchange/dbf/typ_mkdbf.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Every fixture path goes through this helper, so the tests find the same files from any working
// directory as long as the source-directory environment variable is set.
QString fixture(const QString &name) {
    return qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + QStringLiteral("/tests/fixtures/dbf/") + name;
}
// Returns an empty string when the file cannot be opened, so a missing .expected file makes the
// comparison fail against empty text instead of aborting; the content is decoded as UTF-8.
QString readText(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}

// Qt Test uses one instance for all slots, so the database, the connection and the ready flag
// persist from initDatabase to the last slot.
class TestDbf : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Connected in initDatabase and installed there as the global SQLDATA; the reader-only slots
    // never touch it.
    TSQLDATA db;
    // Only initDatabase sets this, so if schema creation or the connection failed, every later
    // database slot fails at its first line.
    bool dbReady = false;

    // Shorthand for any single-integer query; it is also used below to fetch a key, not only
    // counts.
    int count(const QString &sql) { return db.SelectInt(sql); }

private Q_SLOTS:
    // Each table written by python3-dbf reads as the text its generator expects.
    void readsWhatTheOtherToolWrote_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("codepage");
        // Each of these fixtures runs with the W choice and is compared with the .expected file of
        // the same base name.
        for (const char *n : {"types", "windows", "latin2", "kamenicky", "addresses", "events", "viran", "longvalue"})
            QTest::newRow(n) << QString::fromLatin1(n) << "W";
        // The unmarked file can only decode correctly when the chosen page is right, so this row
        // chooses L.
        QTest::newRow("no mark, Latin 2 chosen") << "nomark_latin2" << "L";
        // A marked file is converted by its mark alone, whatever the user chose.
        QTest::newRow("Kamenický mark, Kamenický chosen") << "kamenicky" << "K";
        // Mark and choice disagree here, yet the output is compared with the same latin2.expected
        // as the W row, so the choice must be ignored.
        QTest::newRow("Latin 2 mark, Kamenický chosen") << "latin2" << "K";
    }
    // Runs the tool's dbf subcommand on the fixture and compares its whole standard output,
    // decoded as UTF-8, with the expected file; standard error is not checked.
    void readsWhatTheOtherToolWrote() {
        QFETCH(QString, name);
        QFETCH(QString, codepage);
        QProcess p;
        p.start(ZORVA_CLI_PATH, {"dbf", fixture(name + ".dbf"), "--codepage", codepage});
        // A tool that hangs fails here after thirty seconds instead of blocking the suite.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), readText(fixture(name + ".expected")));
    }

    // Reopening the same object after SetDefaultCodePage shows that the chosen page is applied at
    // Open and that one instance can be reopened.
    void unmarkedFileTakesTheChosenCodePage() {
        TYP_MKDBF dbf;
        QVERIFY(dbf.Open(fixture("nomark_latin2.dbf")));
        // An empty mark is what lets the chosen default take over for this file.
        QCOMPARE(dbf.MarkedCodePage(), QString());
        // Before a page is chosen, the sample must not decode to the expected Czech text, so the
        // later match cannot come from whatever the default happens to be.
        QVERIFY(dbf.FieldText(1).trimmed() != QStringLiteral("Žluťoučký kůň Ďábelské Ódy"));
        dbf.SetDefaultCodePage("L");
        QVERIFY(dbf.Open(fixture("nomark_latin2.dbf")));
        QCOMPARE(dbf.FieldText(1).trimmed(), QStringLiteral("Žluťoučký kůň Ďábelské Ódy"));
    }

    void statusCodes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        // Each line of damaged.expected is a fixture base name and a status separated by one
        // space, e.g. "x 5" gives a row named x that opens x.dbf and expects status 5.
        for (const QString &line : readText(fixture("damaged.expected")).split('\n', Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(' ');
            QTest::newRow(qPrintable(parts.at(0))) << parts.at(0) << parts.at(1).toInt();
        }
        // Added by hand: -1 is neither 98 nor -6, so Open must also return false for a file that
        // does not exist.
        QTest::newRow("missing") << "no_such_file" << -1;
    }
    void statusCodes() {
        QFETCH(QString, name);
        QFETCH(int, status);
        TYP_MKDBF dbf;
        const bool opened = dbf.Open(fixture(name + ".dbf"));
        QCOMPARE(dbf.Status(), status);
        // Only an unknown type or a count that disagrees leaves the file readable.
        QCOMPARE(opened, status == 98 || status == -6);
        // A refused file must behave as closed: no records, GoTo fails, and the status changes
        // from the open error to NotOpen.
        if (!opened) {
            QCOMPARE(dbf.RecordCount(), 0);
            QVERIFY(!dbf.GoTo(1));
            QCOMPARE(dbf.Status(), int(TYP_MKDBF::NotOpen));
            return;
        }
        // Reads every field of every record, from index 0 up to one past the last field, so the
        // edge indices are exercised on damaged data; the returned text is ignored.
        for (int n = 1; n <= dbf.RecordCount(); ++n) {
            QVERIFY(dbf.GoTo(n));
            for (int i = 0; i <= dbf.FieldCount() + 1; ++i)
                dbf.FieldText(i);
        }
        // The header and the data disagree: HeaderRecordCount keeps the header's 2, while
        // RecordCount reports only the records the file really holds.
        if (status == -6) {
            QCOMPARE(dbf.HeaderRecordCount(), 2);
            QCOMPARE(dbf.RecordCount(), 1);  // the cut second record is not read
        }
        // The file stays open, but reading field 2 yields empty text and sets
        // FieldTypeNotAccepted, so this error is raised when the field is read, not at Open.
        if (status == 98) {
            QVERIFY(dbf.GoTo(1));
            QCOMPARE(dbf.FieldText(2), QString());
            QCOMPARE(dbf.Status(), int(TYP_MKDBF::FieldTypeNotAccepted));
        }
    }

    // Walks types.dbf through field lookup, navigation and the deletion flag.
    void fieldsAndRecords() {
        TYP_MKDBF dbf;
        QVERIFY(dbf.Open(fixture("types.dbf")));
        QCOMPARE(dbf.Status(), int(TYP_MKDBF::TypeNotAccepted));  // the F field
        QCOMPARE(dbf.FieldCount(), 5);
        // Field names come back padded with blanks to their stored width of ten characters.
        QCOMPARE(dbf.FieldName(1), QStringLiteral("NAZEV     "));
        // FieldIndex is 1-based and case-sensitive, and it returns 0 when nothing matches, so a
        // lower-case name is not found.
        QCOMPARE(dbf.FieldIndex("CASTKA"), 4);
        QCOMPARE(dbf.FieldIndex("castka"), 0);
        QCOMPARE(dbf.FieldIndex("NONE"), 0);
        QCOMPARE(dbf.RecordCount(), 3);
        // Open leaves the reader on record 1, so fields can be read without a GoTo.
        QCOMPARE(dbf.RecNo(), 1);
        // Field 0 is the record's deletion byte: a blank for a live record and an asterisk for a
        // deleted one, as record 3 shows below.
        QCOMPARE(dbf.FieldText(0), QStringLiteral(" "));
        // Index 6 is one past the five fields and gives an empty string rather than an error.
        QCOMPARE(dbf.FieldText(6), QString());
        QVERIFY(dbf.GoTo(3));
        QCOMPARE(dbf.FieldText(0), QStringLiteral("*"));
        QVERIFY(dbf.Deleted());
        QCOMPARE(dbf.FieldText(3), QStringLiteral("A"));
        // Going past the last record fails with BeyondRecords; after Close, any GoTo fails with
        // NotOpen instead.
        QVERIFY(!dbf.GoTo(4));
        QCOMPARE(dbf.Status(), int(TYP_MKDBF::BeyondRecords));
        dbf.Close();
        QVERIFY(!dbf.GoTo(1));
        QCOMPARE(dbf.Status(), int(TYP_MKDBF::NotOpen));
    }

    // Opens a read-only copy by its base name without the extension, then places an empty .KOD
    // file next to it and opens the copy again.
    void readOnlyAndPasswordFiles() {
        QTemporaryDir dir;
        const QString copy = dir.filePath("ADRESY.DBF");
        QVERIFY(QFile::copy(fixture("windows.dbf"), copy));
        // Only the owner-read permission is left, so any attempt to open the copy for writing
        // would fail.
        QFile::setPermissions(copy, QFile::ReadOwner);
        // FakePrompt collects the messages shown: the list must be empty after the first Open and
        // hold exactly one message after the second.
        FakePrompt p;
        TYP_MKDBF dbf;
        QVERIFY(dbf.Open(dir.filePath("ADRESY")));  // the reader never writes, so read-only is fine
        QCOMPARE(dbf.RecordCount(), 2);
        QVERIFY(p.messages.isEmpty());
        // An empty .KOD file is enough to trigger the message, so its existence matters and not
        // its content; Open still returns true.
        QFile kod(dir.filePath("ADRESY.KOD"));
        QVERIFY(kod.open(QIODevice::WriteOnly));
        kod.close();
        QVERIFY(dbf.Open(copy));
        QCOMPARE(p.messages, QStringList{"Nutno zjistit heslo !!! - vnitřní chyba programu"});
    }

    // literals() renders each SQL parameter that DbfRecordParams builds for the current record, so
    // quoting and NULLs can be compared as text.
    void valuesForTheImport() {
        TYP_MKDBF dbf;
        QVERIFY(dbf.Open(fixture("types.dbf")));
        auto literals = [&]() {
            QStringList l;
            for (const SqlParam &v : DbfRecordParams(dbf))
                l << v.toLiteral();
            return l;
        };
        // Record 1: semicolons and apostrophes stay inside the double quotes, the date keeps its
        // d.m.yyyy form, the logical field is T and the number is 12.50; the fifth field, the F
        // field, gives an empty string literal.
        QCOMPARE(literals(), (QStringList{"\"Praha; Smíchov 'U Nováků'\"", "\"01.05.2026\"", "\"T\"", "\"12.50\"", "\"\""}));
        QVERIFY(dbf.GoTo(2));
        // Record 2: the empty date and the empty number become NULL, while empty text stays an
        // empty string and the unset logical field reads as ?.
        QCOMPARE(literals(), (QStringList{"\"\"", "NULL", "\"?\"", "NULL", "\"\""}));
    }

    // --- on a real database ---
    void initDatabase() {
        // Returns an error text, which is empty on success.
        const QString e = CreateSchemaDatabase(tdb);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        // The import takes user 2 and group 5 from the session set here; genericImport checks them
        // in VYTVORIL_KDO and F_CIST.
        SQLDATA = &db;
        Session::setCurrentUserId(2);
        Session::setDefaultGroupId(5);
        dbReady = true;
    }

    void genericImport() {
        QVERIFY(dbReady);
        // Marked Latin 2 and imported through the "Windows" item: converted once, by the mark.
        const ImportResult r = ImportDbfTable(db, fixture("addresses.dbf"), "ADRESAR_ZAKL", "W");
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.rows, 3);  // the deleted record too
        // All three rows carry the session's group 5 and user 2.
        QCOMPARE(count("select count(*) from ADRESAR_ZAKL where F_CIST=5 and VYTVORIL_KDO=2"), 3);
        QCOMPARE(db.SelectStr("select NAZEV from ADRESAR_ZAKL where PSC='60200'"), QStringLiteral("Firma; s.r.o."));
        QCOMPARE(db.SelectStr("select NAZEV from ADRESAR_ZAKL where PSC='25001'"), QStringLiteral("Pekárna 'U Zlatého klasu'"));
        QCOMPARE(db.SelectStr("select MESTO from ADRESAR_ZAKL where PSC='25001'"), QStringLiteral("Kůň u Prahy"));

        const ImportResult ku = ImportDbfTable(db, fixture("events.dbf"), "KU", "W");
        QVERIFY2(ku.ok, qPrintable(ku.error));
        // An empty DBF date and an empty logical field both arrive as SQL NULL.
        QCOMPARE(count("select count(*) from KU where DATUM is null and NAZEV='Bez data' and CELY_DEN is null"), 1);
        QCOMPARE(count("select count(*) from KU where DATUM='1.6.2026' and CELY_DEN=1 and F_ALARM=5"), 1);
    }

    void refusedImportsChangeNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("error");
        // line is the record number the import reports, and 0 when the file is refused before any
        // record; error is a prefix of the reported text.
        QTest::newRow("value too long in record 2") << "longvalue.dbf" << "ADRESAR_ZAKL" << 2 << "Chyba na řádku: 2\r";
        QTest::newRow("field that is no column") << "badcolumn.dbf" << "ADRESAR_ZAKL" << 1 << "Chyba na řádku: 1\r";
        QTest::newRow("field of the other table") << "events.dbf" << "UKOLY" << 1 << "Chyba na řádku: 1\r";
        // Damage to the header or a truncated file is caught before any record is read, so line
        // stays 0.
        QTest::newRow("damaged header") << "damaged_reclen_short.dbf" << "KU" << 0 << "Soubor ";
        QTest::newRow("truncated file") << "damaged_truncated.dbf" << "KU" << 0 << "Soubor ";
        // events.dbf is refused as a whole for BU, so no record line is reported either.
        QTest::newRow("another table") << "events.dbf" << "BU" << 0 << "Do tabulky BU";
    }
    void refusedImportsChangeNothing() {
        QVERIFY(dbReady);
        QFETCH(QString, file);
        QFETCH(QString, table);
        // Sums the rows of the three target tables. A partial insert into any of them, such as
        // record 1 of longvalue.dbf before record 2 fails, would change the sum.
        const int before = count("select count(*) from ADRESAR_ZAKL") + count("select count(*) from KU") + count("select count(*) from UKOLY");
        const ImportResult r = ImportDbfTable(db, fixture(file), table, "W");
        QVERIFY(!r.ok);
        // QTEST compares r.line with the row's "line" column.
        QTEST(r.line, "line");
        QFETCH(QString, error);
        QVERIFY2(r.error.startsWith(error), qPrintable(r.error));
        QCOMPARE(count("select count(*) from ADRESAR_ZAKL") + count("select count(*) from KU") + count("select count(*) from UKOLY"), before);
    }

    // Sets up five categories and an existing address 900 with short name STAVBY in one category,
    // then imports viran.dbf twice: the first time the warning is refused, the second time it is
    // accepted.
    void viranImport() {
        QVERIFY(dbReady);
        for (const char *k : {"Firmy", "Subdodavatel", "Projektanti", "Dodavatelé", "Odběratelé"})
            QCOMPARE(db.ExecSQL(QStringLiteral("insert into ADRESAR_C_KAT(ADRESAR_C_KAT_NAZEV) values(\"%1\")").arg(QString::fromUtf8(k))), QString());
        QCOMPARE(db.ExecSQL("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,NAZEV_ZKRACENY,JMENO) values(900,\"Staré\",\"STAVBY\",\"Jan\")"), QString());
        QCOMPARE(db.ExecSQL("insert into ADRESAR_ZAKL_KAT(ADRESAR_ZAKL_ID,ADRESAR_C_KAT_ID,HLAVNI) values(900,(select ADRESAR_C_KAT_ID from ADRESAR_C_KAT where ADRESAR_C_KAT_NAZEV='Projektanti'),1)"), QString());
        const int addresses = count("select count(*) from ADRESAR_ZAKL");

        FakePrompt p;
        // The queued false answers the first import's only question, so that import reports
        // cancelled and the address count is unchanged.
        p.answers << false;
        QVERIFY(ImportViranAddresses(db, fixture("viran.dbf")).cancelled);
        QCOMPARE(p.questions, QStringList{ViranWarningText()});
        QCOMPARE(count("select count(*) from ADRESAR_ZAKL"), addresses);

        // The second answer, true, is consumed by the second import's question.
        p.answers << true;
        const ImportResult r = ImportViranAddresses(db, fixture("viran.dbf"));
        QVERIFY2(r.ok, qPrintable(r.error));
        // The existing short name is updated; its categories, short name and other columns stay.
        QCOMPARE(db.SelectRow("select NAZEV,NAZEV_ZKRACENY,PRIJMENI,JMENO,TELEFON1,DIC from ADRESAR_ZAKL where ADRESAR_ZAKL_ID=900", "|"),
                 QStringLiteral("Stavby Kůň a.s.|STAVBY|Novák|Jan|123 456 789 / 987 65|CZ12345678"));
        // The updated address keeps its single category link; no link is added to it.
        QCOMPARE(count("select count(*) from ADRESAR_ZAKL_KAT where ADRESAR_ZAKL_ID=900"), 1);
        // The short name that appears twice in the file is inserted once, then updated.
        QCOMPARE(count("select count(*) from ADRESAR_ZAKL"), addresses + 1);
        // count() fetches the new row's key here, since SelectInt returns any single integer.
        const int id = count("select ADRESAR_ZAKL_ID from ADRESAR_ZAKL where NAZEV_ZKRACENY='NOVAFIRMA'");
        QCOMPARE(db.SelectStr(QStringLiteral("select ULICE from ADRESAR_ZAKL where ADRESAR_ZAKL_ID=%1").arg(id)), QStringLiteral("Polní 3"));
        // The new address has two category links; coalesce shows a missing HLAVNI as 0, so only
        // Subdodavatel is marked main.
        QCOMPARE(db.SelectColumn(QStringLiteral("select k.ADRESAR_C_KAT_NAZEV || ':' || coalesce(z.HLAVNI,0) from ADRESAR_ZAKL_KAT z join ADRESAR_C_KAT k on "
                                                "k.ADRESAR_C_KAT_ID=z.ADRESAR_C_KAT_ID where z.ADRESAR_ZAKL_ID=%1 order by 1").arg(id), ","),
                 QStringLiteral("Odběratelé:0,Subdodavatel:1"));
    }

    void cliImport() {
        QVERIFY(dbReady);
        // The test's own connection is closed while the tool processes work on the database and
        // reopened before the checks.
        db.Disconnect();
        QProcess p;
        const QStringList base = {"--db", tdb.connectionString(), "--db-user", tdb.user(), "--db-password", tdb.password()};
        // User 3 is set only here, so VYTVORIL_KDO=3 singles out the rows of this run.
        p.start(ZORVA_CLI_PATH, base + QStringList{"import-dbf", fixture("windows.dbf"), "--table", "ADRESAR_ZAKL", "--user", "3"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // This run must fail on record 2 with exit code 1 and the error text on standard error.
        p.start(ZORVA_CLI_PATH, base + QStringList{"import-dbf", fixture("longvalue.dbf"), "--table", "ADRESAR_ZAKL"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).startsWith("Chyba na řádku: 2"));
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        QCOMPARE(count("select count(*) from ADRESAR_ZAKL where VYTVORIL_KDO=3 and MESTO='Čáslav'"), 1);
        // After the failed run no row named První may exist, so the failed import left nothing
        // behind.
        QCOMPARE(count("select count(*) from ADRESAR_ZAKL where NAZEV='První'"), 0);
    }
};

// No GUI application object is created; the moc include supplies the meta-object code for the
// slots declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDbf)
#include "tst_dbf.moc"
