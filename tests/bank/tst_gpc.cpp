/*
 * Checks a reader for GPC bank statement files and the import of their records into a database.
 * Fixture files are loaded into TBU_GPC objects, whose header (Souhrn_*) and per-record (Veta_*)
 * accessors are compared with known values; the static amount and date helpers are tested on their
 * own; and the command-line tool is run as a child process, with its output compared to stored
 * files. The database slots run in declaration order: initDatabase builds the schema, connects,
 * sets the global SQLDATA and user 4, and inserts two accounts. Each later slot checks dbReady and
 * counts rows on top of what earlier slots left, so running one alone or reordering them changes
 * the expected counts.
 */
#include "business/bank/bu_gpc.h"
#include "business/bank/gpcimport.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// An unset ZORVA_TEST_SOURCE_DIR gives an empty prefix, so the path starts at /tests and Load then
// fails to read it.
QString fixture(const QString &name) {
    return qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + QStringLiteral("/tests/fixtures/gpc/") + name;
}
// Aborts the whole run with qFatal on a missing fixture, because a helper that returns a value
// cannot use QVERIFY, which only returns from the current function.
TBU_GPC loaded(const QString &name) {
    TBU_GPC g;
    if (!g.Load(fixture(name)))
        qFatal("cannot read fixture %s", qPrintable(name));
    return g;
}
}

class TestGpc : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;
    // Set only as the last step of initDatabase, so that each database slot stops at
    // QVERIFY(dbReady) instead of querying a half-built database.
    bool dbReady = false;

    // Used with select count(*) queries; SelectInt gives the single value of the first row.
    int count(const QString &sql) { return db.SelectInt(sql); }

private Q_SLOTS:
    // An invalid file can still report records: wrong_type.gpc is expected to count 2, while
    // header_only.gpc counts 0.
    void validity_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("records");
        QTest::newRow("blank lines inside and at the end") << "statement.gpc" << true << 6;
        QTest::newRow("LF line ends") << "bank0100.gpc" << true << 1;
        QTest::newRow("header only") << "header_only.gpc" << false << 0;
        QTest::newRow("a line of another type") << "wrong_type.gpc" << false << 2;
    }
    void validity() {
        QFETCH(QString, file);
        QFETCH(bool, valid);
        QFETCH(int, records);
        const TBU_GPC g = loaded(file);
        QCOMPARE(g.SpravnaData(), valid);
        QCOMPARE(g.PocetVet(), records);
        // Once a file is invalid, the whole overview collapses to this one error text, and none of
        // its data is shown.
        if (!valid)
            QCOMPARE(g.PrehledDoHTML(), QStringLiteral("Error in file<br>"));
    }

    // The account name keeps its trailing blanks from its fixed-width column, and a negative new
    // balance keeps its sign.
    void header() {
        const TBU_GPC g = loaded("statement.gpc");
        QCOMPARE(g.Souhrn_CisloUctu(), QStringLiteral("0000001234567890"));
        QCOMPARE(g.Souhrn_NazevUctu(), QStringLiteral("Novák s.r.o.        "));
        QCOMPARE(g.Souhrn_DatumStarehoZustatku(), QDate(2026, 5, 1));
        QCOMPARE(g.Souhrn_StaryZustatek(), 12345.67);
        QCOMPARE(g.Souhrn_NovyZustatek(), -10000.0);
        QCOMPARE(g.Souhrn_ObratyDebet(), 2500.5);
        QCOMPARE(g.Souhrn_ObratyKredit(), 155.33);
        QCOMPARE(g.Souhrn_PoradoveCVypisu(), 7);
        QCOMPARE(g.Souhrn_DatumZuctovani(), QDate(2026, 5, 31));
        QCOMPARE(g.Souhrn_IBAN(), QStringLiteral("CZ650000"));
        QCOMPARE(g.Souhrn_KANAL(), QStringLiteral("01"));
        QCOMPARE(g.VratKodBanky(), QStringLiteral("0000"));
        // Holds the file line of the header and of each of the six records; 3 and 5 are missing
        // because blank lines are skipped and not counted. The extra parentheses keep the commas
        // of the list from splitting the macro's arguments.
        QCOMPARE(g.LineNumbers, (QList<int>{1, 2, 4, 6, 7, 8, 9}));
    }

    // i is the 1-based record index. Codes 1 and 4 are debits with a negative signed amount; codes
    // 2 and 5 are credits; code 3 is unknown, shown as "?", and gives zero in every amount column.
    // A symbol that is not a number reads as 0.
    void records_data() {
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("words");
        QTest::addColumn<double>("signedAmount");
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::addColumn<qint64>("vs");
        QTest::addColumn<QDate>("due");
        QTest::newRow("debit, ten-digit symbol") << 1 << 1 << "debet" << -1500.25 << 1500.25 << 0.0 << qint64(9876543210) << QDate(2026, 5, 15);
        QTest::newRow("credit") << 2 << 2 << "kredit" << 200.0 << 0.0 << 200.0 << qint64(1234) << QDate(2026, 5, 16);
        QTest::newRow("storno debit") << 3 << 4 << "storno debet" << -10.05 << 10.05 << 0.0 << qint64(0) << QDate(2026, 5, 17);
        QTest::newRow("storno credit, symbol not a number") << 4 << 5 << "storno kredit" << 3.3 << 0.0 << 3.3 << qint64(0) << QDate(2026, 5, 18);
        QTest::newRow("unknown code") << 5 << 3 << "?" << 0.0 << 0.0 << 0.0 << qint64(7) << QDate(2026, 5, 19);
        QTest::newRow("short line") << 6 << 2 << "kredit" << 50.0 << 0.0 << 50.0 << qint64(0) << QDate();
    }
    // QTEST compares each value with the column of that name in the current data row.
    void records() {
        QFETCH(int, i);
        const TBU_GPC g = loaded("statement.gpc");
        QTEST(g.Veta_KodUctovani(i), "code");
        QTEST(g.Veta_KodUctovaniSlovy(i), "words");
        QTEST(g.Veta_CastkaSeZnamenkem(i), "signedAmount");
        QTEST(g.Veta_CastkaDebet(i), "debit");
        QTEST(g.Veta_CastkaKredit(i), "credit");
        QTEST(g.Veta_VariabilniSymbolAsInteger(i), "vs");
        QTEST(g.Veta_DatumSplatnosti(i), "due");
    }

    // Record 6 ends early: the counter-account before the cut is still read, but every field past
    // the line end is a null QString, not blanks.
    void shortLineFieldsAreEmpty() {
        const TBU_GPC g = loaded("statement.gpc");
        QCOMPARE(g.Veta_CisloProtiuctu(6), QStringLiteral("0000000000001111"));
        QCOMPARE(g.Veta_VariabilniSymbol(6), QString());
        QCOMPARE(g.Veta_KonstantniSymbol(6), QString());
        QCOMPARE(g.Veta_DoplnujiciUdaj(6), QString());
        QCOMPARE(g.Veta_KodBanky(1), QStringLiteral("0800"));
        QCOMPARE(g.Veta_DoplnujiciUdaj(2), QStringLiteral("Úhrada \"FV 12\"      "));
    }

    // Two fixtures for contrast: a file whose bank code is 0100 has its account numbers
    // rearranged, and one reporting 0000 keeps the account as written and reads its own due date.
    void bank0100Rearrangement() {
        const TBU_GPC g = loaded("bank0100.gpc");
        QCOMPARE(g.VratKodBanky(), QStringLiteral("0100"));
        QCOMPARE(g.Souhrn_CisloUctu(), QStringLiteral("1234565678940231"));
        QCOMPARE(g.Veta_CisloUctuKlienta(1), QStringLiteral("1234565678940231"));
        // The due date of the record is not read: the statement's accounting date is.
        QCOMPARE(g.Veta_DatumSplatnosti(1), QDate(2026, 4, 30));
        QCOMPARE(g.Souhrn_NazevUctu(), QStringLiteral("Firma 0100          "));

        const TBU_GPC other = loaded("bank0100_other.gpc");
        QCOMPARE(other.VratKodBanky(), QStringLiteral("0000"));
        QCOMPARE(other.Souhrn_CisloUctu(), QStringLiteral("1234567890123456"));
        QCOMPARE(other.Veta_DatumSplatnosti(1), QDate(2001, 1, 1));
    }

    // One digit of hundredths counts as tens of hundredths ("12","5" gives 1250, i.e. 12.50). A
    // non-digit anywhere in the whole part makes the result 0, and twelve whole digits plus two
    // still fit in a qint64.
    void numbersAndDates_data() {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("hundredths");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "0000001500" << "25" << qint64(150025);
        QTest::newRow("one digit of hundredths") << "12" << "5" << qint64(1250);
        QTest::newRow("no hundredths") << "12" << "" << qint64(1200);
        QTest::newRow("empty") << "" << "" << qint64(0);
        QTest::newRow("not a number") << "12A4" << "00" << qint64(0);
        QTest::newRow("twelve digits") << "999999999999" << "99" << qint64(99999999999999);
    }
    void numbersAndDates() {
        QFETCH(QString, whole);
        QFETCH(QString, hundredths);
        QTEST(TBU_GPC::HundredthsFrom(whole, hundredths), "value");
        // Run once per data row. 29.2.24 exists and 29.2.23 does not, so DDMMYY is checked as a
        // real calendar date, and leading blanks give an invalid date.
        QCOMPARE(TBU_GPC::DateFromDDMMYY("290224"), QDate(2024, 2, 29));
        QVERIFY(!TBU_GPC::DateFromDDMMYY("290223").isValid());
        QVERIFY(!TBU_GPC::DateFromDDMMYY("  0101").isValid());
        // The sign is kept even when the whole part is 0.
        QCOMPARE(TBU_GPC::FormatHundredths(-5), QStringLiteral("-0.05"));
    }

    // Money is right-aligned in a 20-character field (12 blanks before "12345.67"), and the
    // statement number is right-aligned in 6. Each record row starts with a bold index, so
    // counting that prefix gives the 6 records.
    void html() {
        const TBU_GPC g = loaded("statement.gpc");
        const QString h = g.PrehledDoHTML();
        QVERIFY(h.startsWith("<TABLE border=1 style=\"border-collapse: collapse\">\r\n<tr><td><b>Číslo účtu</b></td><td>0000001234567890</td></tr>\r\n"));
        QVERIFY(h.contains("<tr><td><b>Starý zůstatek</b></td><td align=right>            12345.67</td></tr>"));
        QVERIFY(h.contains("<tr><td><b>Číslo výpisu</b></td><td align=right>     7</td></tr>"));
        QVERIFY(h.contains("<TABLE border=1 width=100% style=\"border-collapse: collapse\">"));
        QVERIFY(h.contains("<tr><td align=right><b>1.</b></td><td>0000001234567890</td><td>0000000019283746</td><td>0800</td>"
                           "<td align=right>             1500.25</td><td>debet</td>"));
        // File text is shown, never interpreted.
        QVERIFY(h.contains("Úhrada &quot;FV 12&quot;"));
        QCOMPARE(h.count("<tr><td align=right><b>"), 6);
        QVERIFY(h.endsWith("</table>"));

        // FakePrompt collects the messages that would be shown. Of three files, the invalid one is
        // reported once and left out, so the two valid ones are separated by a single <hr>, each
        // under its bold file name.
        FakePrompt p;
        const QString files = GpcFilesPreviewHtml({fixture("statement.gpc"), fixture("header_only.gpc"), fixture("bank0100.gpc")});
        QCOMPARE(files.count("<hr>"), 1);
        QVERIFY(files.startsWith("<b>statement.gpc</b><br>\r\n<TABLE"));
        QVERIFY(files.contains("<hr><b>bank0100.gpc</b><br>\r\n"));
        QCOMPARE(p.messages, QStringList{GpcInvalidFileMessage(fixture("header_only.gpc"))});
    }

    // For record 1, the second-to-last argument (2) appears as the third value from the end, and
    // the last argument (5) appears twice at the end. Passing 0 as that argument turns it into
    // NULL, as record 2 shows.
    void insertValues() {
        const TBU_GPC g = loaded("statement.gpc");
        auto literals = [&](int i) {
            QStringList l;
            for (const SqlParam &v : GpcInsertParams(g, i, 3, i == 1 ? 2 : 0, 5))
                l << v.toLiteral();
            return l.join(',');
        };
        QCOMPARE(literals(1), QStringLiteral("3,\"15.5.2026\",\"0000000019283746\",\"0800\",\"Platba za zboží     \",\"9876543210\","
                                             "\"0000000042\",\"0008000308\",-1500.25,1500.25,0,\"0\",7,1,\"\",1,2,5,5"));
        // The placeholder count must equal the parameter count, or values would bind to the wrong
        // columns.
        QCOMPARE(GpcInsertSql().count('?'), GpcInsertParams(g, 1, 3, 2, 5).size());
        // A quote in the counter-party text is only data; a missing due date and payment kind are NULL.
        QVERIFY(literals(2).contains(",\"Úhrada \"\"FV 12\"\"      \","));
        QVERIFY(literals(2).endsWith(",2,NULL,5,5"));
        // Record 6 has no due date, so the date, the second value, is NULL.
        QVERIFY(literals(6).startsWith("3,NULL,"));
    }

    void cliOutput_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("statement") << "statement";
        QTest::newRow("bank 0100") << "bank0100";
    }
    // ZORVA_CLI_PATH names the tool under test. Its standard output must match the stored
    // .expected file exactly, including line ends.
    void cliOutput() {
        QFETCH(QString, file);
        QProcess p;
        p.start(ZORVA_CLI_PATH, {"gpc", fixture(file + ".gpc")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QFile expected(fixture(file + ".expected"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(expected.readAll()));
    }
    // An invalid file must give exit code 1 and an empty standard output, with the format error
    // only on standard error.
    void cliRefusesInvalidFile() {
        QProcess p;
        p.start(ZORVA_CLI_PATH, {"gpc", fixture("header_only.gpc")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("Soubor není ve správném formátu !"));
    }

    // --- on a real database ---
    void initDatabase() {
        const QString e = CreateSchemaDatabase(tdb);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        // Sets the global connection, so that code reaching the database through SQLDATA uses this
        // test database.
        SQLDATA = &db;
        // Checked later through VYTVORIL_KDO=4 on every imported row.
        Session::setCurrentUserId(4);
        const int kind = db.SelectInt("select BU_DRUH_PLATBY_ID from BU_DRUH_PLATBY where DRUH=2");
        QVERIFY(kind > 0);
        // Account 1 gets the payment kind with DRUH=2 and bank 0300. Account 2 holds the number
        // that the 0100 file rearranges to, and has no payment kind; menuImportFindsTheAccount
        // relies on both.
        QCOMPARE(db.ExecSQL(QStringLiteral("insert into BU(BU_ID,BU_UCET,BU_BANKA,POPIS,BU_DRUH_PLATBY_ID) values(1,\"0000001234567890\",\"0300\",\"Hlavní\",%1)").arg(kind)), QString());
        QCOMPARE(db.ExecSQL("insert into BU(BU_ID,BU_UCET,BU_BANKA,POPIS) values(2,\"1234565678940231\",\"0100\",\"Druhý\")"), QString());
        dbReady = true;
    }

    void importTwiceStoresTwice() {
        QVERIFY(dbReady);
        const TBU_GPC g = loaded("statement.gpc");
        QList<int> seen;
        // The progress callback returns true (go on) only when told there are 6 records; returning
        // false cancels, as in badFileChangesNothing.
        const GpcImportResult r = ImportGpcIntoAccount(db, g, 1, [&](int done, int total) { seen << done; return total == 6; });
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.rows, 6);
        QVERIFY(!seen.isEmpty());
        QCOMPARE(count("select count(*) from BU_VYPIS where BU_ID=1"), 6);
        QCOMPARE(db.SelectStr("select VARIABILNI from BU_VYPIS where PORADOVE_CISLO_V_DAVCE=1"), QStringLiteral("9876543210"));
        // The unknown-code record adds 0, so the sum is -1500.25 + 200 - 10.05 + 3.3 + 50 =
        // -1257.00.
        QCOMPARE(db.SelectFloat("select sum(CASTKA) from BU_VYPIS"), -1500.25 + 200 - 10.05 + 3.3 + 50);
        QCOMPARE(count("select count(*) from BU_VYPIS where DATUM is null"), 1);
        QCOMPARE(count("select count(*) from BU_VYPIS where KOD_UCTOVANI=3 and CASTKA=0 and CASTKA_DEBET=0 and CASTKA_KREDIT=0"), 1);
        QCOMPARE(count("select count(*) from BU_VYPIS where BU_DRUH_PLATBY_ID is not null and PORADOVE_CISLO=7 and VYTVORIL_KDO=4"), 6);
        // A second import of the same file is not de-duplicated: rows double to 12, and batch
        // position 6 now appears twice.
        QVERIFY(ImportGpcIntoAccount(db, g, 1).ok);
        QCOMPARE(count("select count(*) from BU_VYPIS where BU_ID=1"), 12);
        QCOMPARE(count("select count(*) from BU_VYPIS where PORADOVE_CISLO_V_DAVCE=6"), 2);
    }

    void badFileChangesNothing() {
        QVERIFY(dbReady);
        const int before = count("select count(*) from BU_VYPIS");
        const GpcImportResult r = ImportGpcIntoAccount(db, loaded("bad_date.gpc"), 1);
        QVERIFY(!r.ok);
        QCOMPARE(r.line, 5);
        QVERIFY2(r.error.startsWith("Chyba na řádku: 5"), qPrintable(r.error));
        QCOMPARE(count("select count(*) from BU_VYPIS"), before);

        // The server refuses the second record (line 4): nothing is written, and the message names
        // the line and shows the statement with its values.
        QCOMPARE(db.ExecSQL("CREATE EXCEPTION ZKOUSKA 'odmitnuto'"), QString());
        QCOMPARE(db.ExecSQL("CREATE TRIGGER BU_VYPIS_ZKOUSKA FOR BU_VYPIS BEFORE INSERT AS BEGIN "
                            "IF (NEW.VARIABILNI = '0000001234') THEN EXCEPTION ZKOUSKA; END"),
                 QString());
        const GpcImportResult refused = ImportGpcIntoAccount(db, loaded("statement.gpc"), 1);
        // The trigger and exception are dropped before any check, so a failed assertion cannot
        // leave them in place for later slots.
        QCOMPARE(db.ExecSQL("DROP TRIGGER BU_VYPIS_ZKOUSKA"), QString());
        QCOMPARE(db.ExecSQL("DROP EXCEPTION ZKOUSKA"), QString());
        QVERIFY(!refused.ok);
        QCOMPARE(refused.line, 4);
        QVERIFY2(refused.error.startsWith("Chyba na řádku: 4\rinsert into BU_VYPIS("), qPrintable(refused.error));
        QVERIFY2(refused.error.contains(",\"0000001234\",") && refused.error.contains("odmitnuto"), qPrintable(refused.error));
        QCOMPARE(count("select count(*) from BU_VYPIS"), before);

        // A callback that returns false marks the result as cancelled and not ok. Account 99 does
        // not exist, and both cases must leave the table unchanged.
        const GpcImportResult cancelled = ImportGpcIntoAccount(db, loaded("statement.gpc"), 1, [](int, int) { return false; });
        QVERIFY(cancelled.cancelled && !cancelled.ok);
        QVERIFY(!ImportGpcIntoAccount(db, loaded("statement.gpc"), 99).ok);
        QCOMPARE(count("select count(*) from BU_VYPIS"), before);
    }

    void menuImportFindsTheAccount() {
        QVERIFY(dbReady);
        FakePrompt p;
        const int before = count("select count(*) from BU_VYPIS");
        bool any = false;
        // The invalid file is reported and skipped; the 0100 statement goes to account 2 (no
        // payment kind, so NULL); the last file's account is unknown and ends the run.
        const int rows = ImportGpcFiles(db, {fixture("header_only.gpc"), fixture("bank0100.gpc"), fixture("bank0100_other.gpc"),
                                             fixture("statement.gpc")}, {}, &any);
        // Only the single record of bank0100.gpc is stored: the run stops at the unknown account,
        // so statement.gpc is never reached.
        QCOMPARE(rows, 1);
        QVERIFY(any);
        QCOMPARE(p.messages.size(), 2);
        QCOMPARE(p.messages.at(0), GpcInvalidFileMessage(fixture("header_only.gpc")));
        QCOMPARE(p.messages.at(1), QStringLiteral("Soubor obsahuje výpis pro následující účet:\r\n1234567890123456\r\nFirma 0100          \r\n"
                                                  "Tento účet je v bankovních účtech zadán 0x, musí být zadán 1x !"));
        QCOMPARE(count("select count(*) from BU_VYPIS"), before + 1);
        // The counter-account of a 0100 statement is rearranged too.
        QCOMPARE(db.SelectStr("select UCET from BU_VYPIS where BU_ID=2"), QStringLiteral("5678900012304000"));
        // DATUM is the statement's accounting date, 30.4.2026, because 0100 records use that date
        // instead of their own due date.
        QCOMPARE(count("select count(*) from BU_VYPIS where BU_ID=2 and BU_DRUH_PLATBY_ID is null and DATUM='30.4.2026'"), 1);
    }

    // The account name comes from the file: a "%3" in it stays as it is and the count still shows.
    void accountNameFromTheFileIsShownAsWritten() {
        QVERIFY(dbReady);
        QFile in(fixture("bank0100_other.gpc"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // The new name has the same 20 characters as the old one, so every later fixed-width
        // column stays in place.
        bytes.replace("Firma 0100          ", "50%3 sleva          ");
        QTemporaryDir dir;
        QFile out(dir.filePath("named.gpc"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closing flushes the bytes before Load reads the file; the directory and its file are
        // removed when dir goes out of scope.
        out.close();
        TBU_GPC g;
        QVERIFY(g.Load(out.fileName()));
        bool accountProblem = false;
        // The account is looked up by the statement's own account number, 1234567890123456, which
        // matches no row in BU, so accountProblem is set and the message gives a count of 0.
        const GpcImportResult r = ImportGpcByStatementAccount(db, g, {}, &accountProblem);
        QVERIFY(accountProblem);
        QCOMPARE(r.error, QStringLiteral("Soubor obsahuje výpis pro následující účet:\r\n1234567890123456\r\n50%3 sleva          \r\n"
                                         "Tento účet je v bankovních účtech zadán 0x, musí být zadán 1x !"));
    }
};

// Runs under a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(TestGpc)
#include "tst_gpc.moc"
