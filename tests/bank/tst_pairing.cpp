/*
 * Checks the pairing of bank statement lines with issued invoices (JF) and received invoices
 * (JF_FADO), along with balance recalculation, the statement overview report, interactive pairing
 * from GPC files and the command-line tool. initTestCase creates one schema database and looks up
 * the payment-kind ids. Each database slot then calls seed(), which clears statement lines,
 * invoices, accounts and the test addresses and inserts a fixed set again, and often seedLines(),
 * which adds eight lines to account 1, so each slot starts from the same rows. gpcHeader and
 * gpcRecord build GPC text column by column so tests can write their own files, and FakeUi replays
 * queued answers in place of the pairing dialogs while recording what was asked.
 */
#include "business/bank/balances.h"
#include "business/bank/statementoverview.h"
#include "business/bank/statementpairing.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One transaction record of a GPC file, laid out by its columns.
QByteArray gpcRecord(const QString &counter, const QString &bank, qint64 hundredths, int code, const QString &vs,
                     const QString &message, const QString &due) {
    // Columns in order: type 075, own account, counter-account padded to 16, 13 zeros, whole
    // amount in 10 digits, hundredths in 2, a one-digit code, a variable symbol padded or cut to
    // 10, a 10-character field starting 00 plus the bank code, 16 zeros, a message padded or cut
    // to 20, 5 zeros and the DDMMYY due date. Example: 121000 gives "0000001210" and "00".
    QString l = QStringLiteral("075") + QStringLiteral("0000001234567890") + counter.rightJustified(16, QLatin1Char('0'))
                + QString(13, QLatin1Char('0')) + QString::number(hundredths / 100).rightJustified(10, QLatin1Char('0'))
                + QString::number(hundredths % 100).rightJustified(2, QLatin1Char('0')) + QString::number(code)
                + vs.leftJustified(10, QLatin1Char(' '), true) + (QStringLiteral("00") + bank + QStringLiteral("0308")).left(10)
                + QString(10, QLatin1Char('0')) + QString(6, QLatin1Char('0')) + message.leftJustified(20, QLatin1Char(' '), true)
                + QString(5, QLatin1Char('0')) + due;
    // Latin-1 keeps one byte per character, so columns stay at fixed byte offsets; each record
    // ends with CRLF.
    return l.toLatin1() + "\r\n";
}

QByteArray gpcHeader() {
    // Header for account 0000001234567890, with a 20-character name, old-balance date 1.5.26, four
    // zero amounts each followed by "+", statement number 007 and accounting date 31.5.26.
    return QByteArray("074") + "0000001234567890" + "Firma s.r.o.        " + "010526" + QByteArray(12, '0') + "00+" + QByteArray(12, '0')
           + "00+" + QByteArray(12, '0') + "00+" + QByteArray(12, '0') + "00+" + "007" + "310526" + "CZ650000" + "01\r\n";
}

// Stands in for the dialogs. An empty answer queue means Yes for a file question and std::nullopt
// (no choice) for an offer, and each offer and its preselected payment method are recorded in
// order.
class FakeUi : public GpcPairingUi {
public:
    QList<FileAnswer> fileAnswers;
    QList<std::optional<int>> confirmations;
    QStringList questions, errors;
    QList<GpcPairingOffer> offers;
    QList<int> preselected;
    FileAnswer askFile(const QString &q) override {
        questions << q;
        return fileAnswers.isEmpty() ? FileAnswer::Yes : fileAnswers.takeFirst();
    }
    std::optional<int> confirm(const GpcPairingOffer &o, int pre) override {
        offers << o;
        preselected << pre;
        return confirmations.isEmpty() ? std::nullopt : confirmations.takeFirst();
    }
    void error(const QString &t) override { errors << t; }
};

}  // namespace

class TestPairing : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;
    bool dbReady = false;
    // Ids of the payment kinds with DRUH 0, 2, 3 and 4. The checks show pairing with an issued
    // invoice sets kind 2, with a type-1 invoice (105) kind 3, and with a received invoice kind 4;
    // kind 0 marks lines that are still unpaired.
    int kind0 = 0, kind2 = 0, kind3 = 0, kind4 = 0;

    int count(const QString &sql) { return db.SelectInt(sql); }
    QString str(const QString &sql) { return db.SelectStr(sql); }

    // Aborts the run on any SQL error: seeding goes through helpers, where a failed QVERIFY would
    // only return from the helper and the test would go on with bad data.
    void exec(const QStringList &sql) {
        const QString e = db.ExecSQLList(sql);
        if (!e.isEmpty())
            qFatal("%s", qPrintable(e));
    }

    // Account 1 pairs (no payment method: 0, as the table's default leaves it); addresses 21 with
    // an empty account, 22 with NULL, 23 with an account of its own.
    void seed() {
        // Also removes payment kinds above id 1000, which kindsDefinedTwiceAreSkipped adds, so a
        // failure there cannot leak a duplicate kind into later slots.
        exec({"delete from BU_VYPIS", "delete from JF", "delete from JF_FADO", "delete from BU", "delete from ADRESAR_ZAKL where ADRESAR_ZAKL_ID in (21,22,23)",
              "delete from BU_DRUH_PLATBY where BU_DRUH_PLATBY_ID>1000"});
        exec({QStringLiteral("insert into BU(BU_ID,BU_UCET,POPIS,PAROVAT,BU_DRUH_PLATBY_ID,POCATECNI_STAV) values(1,'0000001234567890','Běžný',1,%1,0)").arg(kind0),
              "insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,BU_UCET,BU_BANKA) values(21,'Alfa','','')",
              "insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,BU_UCET,BU_BANKA) values(22,'Beta',NULL,NULL)",
              "insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,BU_UCET,BU_BANKA) values(23,'Gama','0000000000999999','0100')"});
        // 103 and 104 share the number 777, so neither can be chosen; 105 has type 1; 107 belongs
        // to address 23, which has its own account; 108 and 109 differ only by a slash, for
        // matching against messages.
        const char *invoices[][5] = {
            // id, number, total, customer, type
            {"101", "12345", "1210.00", "22", "0"}, {"102", "FA015", "1210.00", "21", "0"}, {"103", "777", "500.00", "21", "0"},
            {"104", "777", "500.00", "21", "0"},    {"105", "888", "300.00", "21", "1"},    {"106", "999", "100.00", "21", "0"},
            {"107", "5", "50.00", "23", "0"},       {"108", "20240012", "2000.00", "21", "0"}, {"109", "2024/0012", "70.00", "21", "0"}};
        for (const auto &i : invoices)
            exec({QStringLiteral("insert into JF(JF_ID,CISLO,S_DPH_CELKEM,ODBERATEL_ID,TYP_DOKLADU,DATUM_VYSTAVENI) values(%1,'%2',%3,%4,%5,'1.5.2026')")
                      .arg(i[0], i[1], i[2], i[3], i[4])});
        exec({"insert into JF_FADO(JF_FADO_ID,CISLO,CISLO_DODAVATELE,S_DPH_CELKEM,DODAVATEL_ID,DATUM_VYSTAVENI) values(201,'P1','4321',99.50,21,'2.5.2026')",
              "insert into JF_FADO(JF_FADO_ID,CISLO,CISLO_DODAVATELE,S_DPH_CELKEM,DODAVATEL_ID,DATUM_VYSTAVENI) values(202,'P2','X-9',99.50,21,'2.5.2026')"});
    }

    // Every line is dated 15.5.2026 and starts with payment kind kind0. The arguments are pasted
    // into the SQL text, so the symbol "0 or 1=1" is stored as the quoted string it is.
    void line(int id, int bu, const QString &vs, const QString &amount, const QString &account = "0000000000111111", const QString &bank = "0300",
              const QString &message = {}) {
        exec({QStringLiteral("insert into BU_VYPIS(BU_VYPIS_ID,BU_ID,DATUM,UCET,BANKA,VARIABILNI,CASTKA,DOPLNUJICI_UDAJ,BU_DRUH_PLATBY_ID) "
                             "values(%1,%2,'15.5.2026','%3','%4','%5',%6,'%7',%8)")
                  .arg(QString::number(id), QString::number(bu), account, bank, vs, amount, message, QString::number(kind0))});
    }

    void seedLines() {
        line(1, 1, "0000012345", "1210.00");
        line(2, 1, "777", "500.00");
        line(3, 1, "888", "300.00");
        line(4, 1, "999", "100.01");
        line(5, 1, "0 or 1=1", "50.00");
        line(6, 1, "0000000005", "50.00", "0000000000222222", "0800");
        line(7, 1, "4321", "-99.50", "0000000000333333", "2010");
        line(8, 1, "", "2000.00", "0000000000111111", "0300", "VS 20240012");
    }

private Q_SLOTS:
    void initTestCase() {
        const QString e = CreateSchemaDatabase(tdb);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        kind0 = db.SelectInt("select BU_DRUH_PLATBY_ID from BU_DRUH_PLATBY where DRUH=0");
        kind2 = db.SelectInt("select BU_DRUH_PLATBY_ID from BU_DRUH_PLATBY where DRUH=2");
        kind3 = db.SelectInt("select BU_DRUH_PLATBY_ID from BU_DRUH_PLATBY where DRUH=3");
        kind4 = db.SelectInt("select BU_DRUH_PLATBY_ID from BU_DRUH_PLATBY where DRUH=4");
        QVERIFY(kind0 > 0 && kind2 > 0 && kind3 > 0 && kind4 > 0);
        dbReady = true;
    }

    // Only digits, with optional surrounding blanks, count; a sign, letters or the injected text
    // give 0. Ten digits need the qint64 range.
    void numbersAndMessages_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("symbol");
        QTest::newRow("leading zeros") << "0000012345" << qint64(12345);
        QTest::newRow("blanks around") << "  777     " << qint64(777);
        QTest::newRow("ten digits") << "9876543210" << qint64(9876543210);
        QTest::newRow("injection") << "0 or 1=1" << qint64(0);
        QTest::newRow("sign") << "-5" << qint64(0);
        QTest::newRow("letters") << "FA015" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void numbersAndMessages() {
        QFETCH(QString, text);
        QFETCH(qint64, symbol);
        QCOMPARE(VariableSymbolValue(text), symbol);
    }

    // "FAKTURACE 12" yields nothing, so a word that merely starts with FA does not introduce a
    // number. Leading zeros are ignored when both numbers are all digits, but a number with a
    // slash must match character for character.
    void invoiceNumbersInMessages() {
        QCOMPARE(InvoiceNumbersInMessage("VS 20240012"), QStringList{"20240012"});
        QCOMPARE(InvoiceNumbersInMessage("Platba FA 2024/0012"), QStringList{"2024/0012"});
        QCOMPARE(InvoiceNumbersInMessage("faktura č. 15, vs:77"), (QStringList{"15", "77"}));
        QCOMPARE(InvoiceNumbersInMessage("Nájem za květen"), QStringList());
        QCOMPARE(InvoiceNumbersInMessage("FAKTURACE 12"), QStringList());
        QVERIFY(InvoiceNumberMatches("0020240012", "20240012"));
        QVERIFY(InvoiceNumberMatches("2024/0012", "2024/0012"));
        QVERIFY(!InvoiceNumberMatches("2024/0012", "20240012"));
    }

    void automaticPass() {
        QVERIFY(dbReady);
        seed();
        seedLines();
        QList<int> progress;
        // Progress must end at done == 8, one step per candidate line.
        const AutoPairingResult r = PARUJ_VYPISY_PROTI_FAKTURAM(db, [&](int done, int) { progress << done; });
        QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join('\n')));
        QCOMPARE(r.candidates, 8);
        QVERIFY(!progress.isEmpty() && progress.last() == 8);
        QList<QList<int>> paired;
        for (const PairedLine &p : r.paired)
            paired << QList<int>{p.lineId, p.invoiceId, int(p.hundredths)};
        // 12345 with leading zeros; the proforma; the address with its own account; the received
        // invoice. Not: two invoices 777, an amount a hundredth off, the injected symbol, a symbol
        // only in the message.
        QCOMPARE(paired, (QList<QList<int>>{{1, 101, 121000}, {3, 105, 30000}, {6, 107, 5000}, {7, 201, -9950}}));

        QCOMPARE(str("select DATUM_ZAPLACENI from JF where JF_ID=101"), QStringLiteral("15.5.2026"));
        QCOMPARE(count("select count(*) from JF where JF_ID=101 and C_ZPUSOB_PLATBY_ID is null and BU_VYPIS_ID=1"), 1);
        // The three issued invoices paid are 101, 105 and 107. The unpaired ones keep BU_VYPIS_ID
        // 0 and a NULL payment date.
        QCOMPARE(count("select count(*) from JF where DATUM_ZAPLACENI is not null"), 3);
        QCOMPARE(count("select count(*) from JF where JF_ID in (102,103,104,106,108) and DATUM_ZAPLACENI is null and BU_VYPIS_ID=0"), 5);
        QCOMPARE(count("select count(*) from JF_FADO where JF_FADO_ID=201 and BU_VYPIS_ID=7 and DATUM_ZAPLACENI is not null"), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from BU_VYPIS where BU_VYPIS_ID=1 and BU_DRUH_PLATBY_ID=%1 and ADRESAR_ZAKL_ID=22").arg(kind2)), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from BU_VYPIS where BU_VYPIS_ID=3 and BU_DRUH_PLATBY_ID=%1 and ADRESAR_ZAKL_ID=21").arg(kind3)), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from BU_VYPIS where BU_VYPIS_ID=7 and BU_DRUH_PLATBY_ID=%1 and ADRESAR_ZAKL_ID=21").arg(kind4)), 1);
        // The four unpaired lines (2, 4, 5 and 8) keep kind0 and no address.
        QCOMPARE(count(QStringLiteral("select count(*) from BU_VYPIS where BU_DRUH_PLATBY_ID=%1 and ADRESAR_ZAKL_ID is null").arg(kind0)), 4);
        // Accounts: NULL and empty are filled, an existing one is kept.
        QCOMPARE(str("select BU_UCET||'/'||BU_BANKA from ADRESAR_ZAKL where ADRESAR_ZAKL_ID=22"), QStringLiteral("0000000000111111/0300"));
        QCOMPARE(str("select BU_UCET||'/'||BU_BANKA from ADRESAR_ZAKL where ADRESAR_ZAKL_ID=21"), QStringLiteral("0000000000111111/0300"));
        QCOMPARE(str("select BU_UCET||'/'||BU_BANKA from ADRESAR_ZAKL where ADRESAR_ZAKL_ID=23"), QStringLiteral("0000000000999999/0100"));

        // A second run finds only what is still unpaired and pairs nothing more.
        const AutoPairingResult again = PARUJ_VYPISY_PROTI_FAKTURAM(db);
        QCOMPARE(again.candidates, 4);
        QVERIFY(again.paired.isEmpty());
    }

    void kindsDefinedTwiceAreSkipped() {
        QVERIFY(dbReady);
        seed();
        seedLines();
        // A second kind with DRUH 4 makes received-invoice pairing ambiguous: that kind is skipped
        // with a message, and the three issued invoices still pair.
        exec({"insert into BU_DRUH_PLATBY(BU_DRUH_PLATBY_ID,POPIS,DRUH) values(1001,'Přijatá 2',4)"});
        const AutoPairingResult r = PARUJ_VYPISY_PROTI_FAKTURAM(db);
        QCOMPARE(r.messages, QStringList{"DRUHY PLATBY obsahují položku s nastaveným DRUHEM pro fakturu došlou 2x, mělo by být pouze 1x. "
                                         "Párování tohoto druhu se nebude provádět !"});
        QCOMPARE(r.paired.size(), 3);
        QCOMPARE(count("select count(*) from JF_FADO where DATUM_ZAPLACENI is not null"), 0);
        QCOMPARE(count("select count(*) from JF where DATUM_ZAPLACENI is not null"), 3);
        exec({"delete from BU_DRUH_PLATBY where BU_DRUH_PLATBY_ID=1001"});
    }

    // An account that does not pair, a line of an account whose payment method is gone (the
    // invoice's foreign key refuses it): the line is reported and stays unpaired, the others pair.
    void refusedLineStaysUnpaired() {
        QVERIFY(dbReady);
        seed();
        exec({QStringLiteral("insert into BU(BU_ID,BU_UCET,POPIS,PAROVAT,C_ZPUSOB_PLATBY_ID) values(2,'2','Spořicí',1,77)"),
              QStringLiteral("insert into BU(BU_ID,BU_UCET,POPIS,PAROVAT,C_ZPUSOB_PLATBY_ID) values(3,'3','Bez párování',0,1)")});
        line(1, 1, "0000012345", "1210.00");
        line(2, 2, "888", "300.00");
        line(3, 3, "5", "50.00");
        const AutoPairingResult r = PARUJ_VYPISY_PROTI_FAKTURAM(db);
        QCOMPARE(r.candidates, 2);
        QCOMPARE(r.paired.size(), 1);
        QCOMPARE(r.paired.first().lineId, 1);
        QCOMPARE(r.messages.size(), 1);
        // The message starts with the refused update statement, showing its values, and then gives
        // the server error.
        QVERIFY2(r.messages.first().startsWith("update JF set DATUM_ZAPLACENI=\"15.5.2026\",C_ZPUSOB_PLATBY_ID=77,BU_VYPIS_ID=2 where (JF_ID=105)"),
                 qPrintable(r.messages.first()));
        QVERIFY2(r.messages.first().contains("FOREIGN KEY"), qPrintable(r.messages.first()));
        QCOMPARE(count("select count(*) from JF where JF_ID in (105,107) and DATUM_ZAPLACENI is null and BU_VYPIS_ID=0"), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from BU_VYPIS where BU_VYPIS_ID in (2,3) and BU_DRUH_PLATBY_ID=%1 and ADRESAR_ZAKL_ID is null").arg(kind0)), 2);
        QCOMPARE(count("select count(*) from JF where JF_ID=101 and DATUM_ZAPLACENI is not null"), 1);
    }

    void balances() {
        QVERIFY(dbReady);
        seed();
        exec({"insert into BU(BU_ID,BU_UCET,POPIS,POCATECNI_STAV) values(5,'5','Provozní',1000.00)",
              "insert into BU(BU_ID,BU_UCET,POPIS,POCATECNI_STAV,CELKEM_DEBET,AKTUALNI_STAV) values(6,'6','Prázdný',250.00,33,1)",
              "insert into BU_VYPIS(BU_ID,DATUM,CASTKA,CASTKA_DEBET,CASTKA_KREDIT,PORADOVE_CISLO,KOD_UCTOVANI) values(5,'3.1.2026',1210.00,0,1210.00,1,2)",
              "insert into BU_VYPIS(BU_ID,DATUM,CASTKA,CASTKA_DEBET,CASTKA_KREDIT,PORADOVE_CISLO,KOD_UCTOVANI) values(5,'4.1.2026',-99.50,99.50,0,2,1)",
              "insert into BU_VYPIS(BU_ID,DATUM,CASTKA,CASTKA_DEBET,CASTKA_KREDIT,PORADOVE_CISLO,KOD_UCTOVANI) values(5,'5.1.2026',0,0,0,3,3)"});
        // An empty string means success. Account 5: credit 1210.00, debit 99.50, so 1000.00 +
        // 1210.00 - 99.50 = 2110.50 (211050 hundredths). Hundredths from text avoid comparing
        // doubles.
        QCOMPARE(BU_PREPOCTI_ZUSTATKY(db), QString());
        QCOMPARE(HundredthsOfText(str("select CELKEM_KREDIT from BU where BU_ID=5")), qint64(121000));
        QCOMPARE(HundredthsOfText(str("select CELKEM_DEBET from BU where BU_ID=5")), qint64(9950));
        QCOMPARE(HundredthsOfText(str("select AKTUALNI_STAV from BU where BU_ID=5")), qint64(211050));
        // An account without lines: totals 0, balance the opening one.
        QCOMPARE(HundredthsOfText(str("select AKTUALNI_STAV from BU where BU_ID=6")), qint64(25000));
        QCOMPARE(count("select count(*) from BU where BU_ID=6 and CELKEM_DEBET=0 and CELKEM_KREDIT=0"), 1);

        bool found = false;
        QList<QPair<int, qint64>> got;
        // Running balance after each statement number: 1000 + 1210 = 2210.00, then minus 99.50 =
        // 2110.50, and the zero-amount statement 3 leaves it unchanged.
        for (const StatementBalance &b : StatementBalances(db, 5, &found))
            got.append({b.statement, b.hundredths});
        QVERIFY(found);
        QCOMPARE(got, (QList<QPair<int, qint64>>{{1, 221000}, {2, 211050}, {3, 211050}}));
        // found turns false for an account that does not exist.
        StatementBalances(db, 99, &found);
        QVERIFY(!found);
    }

    void overviewReport() {
        QVERIFY(dbReady);
        seed();
        seedLines();
        // Pairing first assigns payment kinds, so the by-kind section has group rows such as the
        // type-1 invoice kind.
        QVERIFY(PARUJ_VYPISY_PROTI_FAKTURAM(db).paired.size() == 4);
        const QString both = StatementOverviewHtml(db, QDate(2026, 1, 1), QDate(), {1}, StatementOverviewKind::Both);
        // An open end date is shown as 31.12.9999.
        QVERIFY2(both.startsWith("<b>Běžný   1.1.2026 - 31.12.9999</b> <br><TABLE"), qPrintable(both.left(200)));
        QVERIFY(both.contains("Běžný   1.1.2026 - 31.12.9999 Podle druhu platby</b> <br>"));
        for (const char *caption : {"Částka", "Pořadí", "Protiúčet", "Doplňující údaj", "Poznámka", "Variabilní", "Druh platby"})
            QVERIFY2(both.contains(QStringLiteral("<TD><b>%1</b></TD>").arg(QString::fromUtf8(caption))), caption);
        // Group rows of the kinds and the total of the account (4,110.51 in, 99.50 out).
        QVERIFY2(both.contains("<TD><b>Faktura vydaná zálohová</b></TD>"), qPrintable(both));
        // Account 1's incoming lines sum to 4210.01 and its one outgoing line to 99.50; the net,
        // 4110.51, is the value looked for.
        QVERIFY2(both.contains("4110.51"), qPrintable(both));
        // An empty account list still reports account 1. All lines are dated in May, so from June
        // on none of them, and so no 111111 account, appears.
        QVERIFY(StatementOverviewHtml(db, QDate(2026, 6, 1), QDate(), {}, StatementOverviewKind::ByDate).contains("<b>Běžný   1.6.2026 - 31.12.9999</b>"));
        QVERIFY(!StatementOverviewHtml(db, QDate(2026, 6, 1), QDate(), {1}, StatementOverviewKind::ByDate).contains("111111"));
        // With no dates and only the by-kind section, there is exactly one table.
        const QString byKind = StatementOverviewHtml(db, {}, {}, {1}, StatementOverviewKind::ByKind);
        QCOMPARE(byKind.count("Podle druhu platby"), 1);
        QCOMPARE(byKind.count("<TABLE"), 1);
    }

    void interactivePass() {
        QVERIFY(dbReady);
        seed();
        QTemporaryDir dir;
        const QString path = dir.filePath("kveten.gpc");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(gpcHeader());
        // The header's account must match account 1 from seed(), which pairs.
        f.write(gpcRecord("111111", "0300", 121000, 2, "0000012345", "Platba", "150526"));  // 1: pairs 12345
        f.write(gpcRecord("111111", "0300", 50000, 2, "777", "", "150526"));                 // 2: two invoices
        f.write(gpcRecord("111111", "0300", 7000, 2, "", "FA 2024/0012", "160526"));        // 3: from the message
        f.write(gpcRecord("111111", "0300", 1000, 2, "", "Nájem", "160526"));               // 4: skipped, no symbol
        f.write(gpcRecord("111111", "0300", 0, 3, "888", "", "160526"));                    // 5: skipped, no amount
        f.write(gpcRecord("333333", "2010", 9950, 1, "4321", "", "170526"));                // 6: received invoice
        f.write(gpcRecord("111111", "0300", 30000, 2, "0 or 1=1", "", "170526"));           // 7: injection, skipped
        f.close();

        FakeUi ui;
        // Answers for the four offers in turn: method 2, no choice, no choice, method 1. Records
        // 4, 5 and 7 never reach the UI.
        ui.confirmations = {2, std::nullopt, std::nullopt, 1};
        // The missing file yields one error and the run goes on. The result, 2, counts the
        // invoices paired: 101 and 201.
        QCOMPARE(PairGpcFiles(db, {dir.filePath("chybi.gpc"), path}, ui), 2);
        QCOMPARE(ui.errors.size(), 1);
        QVERIFY(ui.errors.first().startsWith("Soubor není ve správném formátu ! \n\r"));
        QCOMPARE(ui.questions, QStringList{"Soubor obsahuje výpis pro následující účet:\r\n0000001234567890\r\nFirma s.r.o.        \r\nChcete ho načíst ?"});
        QCOMPARE(ui.offers.size(), 4);
        const GpcPairingOffer &first = ui.offers.at(0);
        QCOMPARE(first.record, 1);
        QCOMPARE(first.datum, QStringLiteral("15.5.2026"));
        QCOMPARE(first.castka, QStringLiteral("1210.00"));
        QCOMPARE(first.ucet, QStringLiteral("0000000000111111/0300"));
        QCOMPARE(first.info, QStringLiteral("Údaje odpovídají faktuře:\r\nČíslo: 12345\r\nDatum vystavení: 1.5.2026\r\nOdběratel: Beta"));
        QVERIFY(first.canPair);
        QCOMPARE(ui.offers.at(1).info, QStringLiteral("Údaje odpovídají 2 fakturám. Párování nelze provést !"));
        QVERIFY(!ui.offers.at(1).canPair);
        QVERIFY(ui.offers.at(2).fromMessage && ui.offers.at(2).canPair);
        QCOMPARE(ui.offers.at(2).invoiceId, 109);
        QVERIFY2(ui.offers.at(2).info.endsWith("Číslo: 2024/0012\r\nDatum vystavení: 1.5.2026\r\nOdběratel: Alfa"), qPrintable(ui.offers.at(2).info));
        QCOMPARE(ui.offers.at(3).info, QStringLiteral("Údaje odpovídají faktuře:\r\nČíslo: P1\r\nDatum vystavení: 2.5.2026\r\nDodavatel: Alfa"));
        QCOMPARE(ui.offers.at(3).castka, QStringLiteral("-99.50"));
        // The method chosen last is offered next; "Storno" keeps it.
        QCOMPARE(ui.preselected, (QList<int>{0, 2, 2, 2}));

        // The date paid is the record's due date, 15.5.2026. No BU_VYPIS row exists in this test,
        // so BU_VYPIS_ID stays 0; the chosen method is stored as C_ZPUSOB_PLATBY_ID.
        QCOMPARE(count("select count(*) from JF where JF_ID=101 and DATUM_ZAPLACENI='15.5.2026' and C_ZPUSOB_PLATBY_ID=2 and BU_VYPIS_ID=0"), 1);
        QCOMPARE(count("select count(*) from JF_FADO where JF_FADO_ID=201 and DATUM_ZAPLACENI='17.5.2026' and C_ZPUSOB_PLATBY_ID=1"), 1);
        QCOMPARE(count("select count(*) from JF where DATUM_ZAPLACENI is not null"), 1);
        QCOMPARE(count("select count(*) from JF_FADO where DATUM_ZAPLACENI is not null"), 1);

        // Paid meanwhile: the second offer of the same invoice is refused, nothing changes.
        TBU_GPC g;
        QVERIFY(g.Load(path));
        GpcPairingOffer stale = ui.offers.at(0);
        // Invoice 101 is already paid, so both a saved offer and a fresh offer for record 1 are
        // refused.
        QCOMPARE(PairOffer(db, stale, 0), QStringLiteral("Faktura byla mezitím zaplacena."));
        QVERIFY(!OfferGpcRecord(db, g, 1).canPair);

        // Cancel on the file question ends the run before any record.
        FakeUi cancel;
        cancel.fileAnswers = {GpcPairingUi::FileAnswer::Cancel};
        // The same file is listed twice, but Cancel on the first question stops the run, so only
        // one question is asked and no offer is made.
        QCOMPARE(PairGpcFiles(db, {path, path}, cancel), 0);
        QCOMPARE(cancel.questions.size(), 1);
        QVERIFY(cancel.offers.isEmpty());
    }

    void commandLine() {
        QVERIFY(dbReady);
        seed();
        seedLines();
        exec({"insert into BU(BU_ID,BU_UCET,POPIS,POCATECNI_STAV) values(5,'5','Provozní',1000.00)",
              "insert into BU_VYPIS(BU_VYPIS_ID,BU_ID,DATUM,CASTKA,CASTKA_DEBET,CASTKA_KREDIT,PORADOVE_CISLO,KOD_UCTOVANI) values(501,5,'3.1.2026',1210.00,0,1210.00,1,2)",
              "insert into BU_VYPIS(BU_VYPIS_ID,BU_ID,DATUM,CASTKA,CASTKA_DEBET,CASTKA_KREDIT,PORADOVE_CISLO,KOD_UCTOVANI) values(502,5,'4.1.2026',-99.50,99.50,0,2,1)",
              "insert into BU_VYPIS(BU_VYPIS_ID,BU_ID,DATUM,CASTKA,CASTKA_DEBET,CASTKA_KREDIT,PORADOVE_CISLO,KOD_UCTOVANI) values(503,5,'5.1.2026',0,0,0,3,3)"});
        // The test's own connection is closed while the tool runs and opened again afterwards to
        // check what the tool wrote.
        db.Disconnect();
        auto run = [&](const QStringList &args, QString *out, QString *err) {
            QProcess p;
            p.start(ZORVA_CLI_PATH, QStringList{"--db", tdb.connectionString(), "--db-user", tdb.user(), "--db-password", tdb.password()} + args);
            // A hang gives -1 instead of blocking the test.
            if (!p.waitForFinished(120000))
                return -1;
            *out = QString::fromUtf8(p.readAllStandardOutput());
            *err = QString::fromUtf8(p.readAllStandardError());
            return p.exitCode();
        };
        QString out, err;
        QCOMPARE(run({"pair", "--user", "1"}, &out, &err), 0);
        // One line per pairing, as line id, invoice id and amount, then a summary; this is the
        // same result as automaticPass.
        QCOMPARE(out, QStringLiteral("1\t101\t1210.00\n3\t105\t300.00\n6\t107\t50.00\n7\t201\t-99.50\npaired 4 of 8\n"));
        QCOMPARE(run({"balances", "5"}, &out, &err), 0);
        QCOMPARE(out, QStringLiteral("1\t2210.00\n2\t2110.50\n3\t2110.50\n"));
        // Exit code 1 for an unknown account or user, and 2 when --user is missing.
        QCOMPARE(run({"balances", "99"}, &out, &err), 1);
        QCOMPARE(run({"pair"}, &out, &err), 2);
        QCOMPARE(run({"pair", "--user", "999"}, &out, &err), 1);
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        QCOMPARE(count("select count(*) from JF where DATUM_ZAPLACENI is not null"), 3);

        // A month's statement from its file: imported, then paired against what it pays.
        seed();
        db.Disconnect();
        QTemporaryDir dir;
        QFile f(dir.filePath("prosinec.gpc"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(gpcHeader());
        f.write(gpcRecord("111111", "0300", 121000, 2, "0000012345", "", "021226"));
        f.write(gpcRecord("333333", "2010", 9950, 1, "4321", "", "031226"));
        f.write(gpcRecord("444444", "0100", 1500, 1, "", "Poplatek", "311226"));
        f.close();
        // Three records are imported into account 1 as user 1, and then only those three lines are
        // pairing candidates. The fee record has no symbol and pairs nothing, so 2 of 3 are
        // paired.
        QCOMPARE(run({"import-gpc", f.fileName(), "--account", "1", "--user", "1"}, &out, &err), 0);
        QCOMPARE(run({"pair", "--user", "1"}, &out, &err), 0);
        QVERIFY2(out.contains("\t101\t1210.00\n") && out.contains("\t201\t-99.50\n")
                     && out.endsWith("paired 2 of 3\n"),
                 qPrintable(out + err));
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        // Each invoice's payment date is its record's due date: 021226 gives 2.12.2026 and 031226
        // gives 3.12.2026.
        QCOMPARE(count("select count(*) from JF where JF_ID=101 and DATUM_ZAPLACENI='2.12.2026'"), 1);
        QCOMPARE(count("select count(*) from JF_FADO where JF_FADO_ID=201 and DATUM_ZAPLACENI='3.12.2026'"), 1);
    }
};

QTEST_GUILESS_MAIN(TestPairing)
#include "tst_pairing.moc"
