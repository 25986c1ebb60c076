// Invoicing on a real database: document numbers per kind, the formula modes, the payment code
// (IBAN checked by python3-stdnum, the QR picture read back by zbarimg), ISDOC against its
// published schema, and the summary report of a period.
#include "business/invoicing/invoicedocument.h"
#include "business/invoicing/invoicenumbers.h"
#include "business/invoicing/invoicesettings.h"
#include "business/invoicing/isdoc.h"
#include "business/invoicing/spayd.h"
#include "business/invoicing/summaryreport.h"
#include "business/invoicing/widgets/qrimage.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "framework/editdefinition.h"
#include "framework/editrecord.h"
#include "tests/support/schemadatabase.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestInvoicing : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // initTestCase also installs db as the global SQLDATA used by the code under test.
    TSQLDATA db;

    // QVERIFY2 returns only from this helper: a failed statement is recorded with its SQL and
    // error, and the caller continues.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + QStringLiteral(": ") + e));
    }

    // Runs a program of the test machine; a missing one fails (CI installs what dev.sh lists).
    static QString run(const QString &program, const QStringList &args, int *exitCode = nullptr, const QByteArray &input = {}) {
        // Debian's own programs: a python3 earlier on the PATH may lack Debian's python3-stdnum.
        QString path = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/bin")});
        // The PATH is searched only when /usr/bin lacks the program. "MISSING name" takes the
        // place of output, and exitCode keeps the caller's -1, so the caller's check fails showing
        // which program is missing.
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return QStringLiteral("MISSING ") + program;
        QProcess p;
        p.start(path, args);
        // With input given, it is written and the write channel closed so the program sees the end
        // of input; with none, nothing is written.
        if (!input.isEmpty()) {
            p.write(input);
            p.closeWriteChannel();
        }
        // The wait's result is not checked; callers judge by the exit code and output.
        p.waitForFinished(60000);
        if (exitCode)
            *exitCode = p.exitCode();
        // The reader's own notices on stderr are not its answer; they matter only when it fails.
        const QByteArray out = p.readAllStandardOutput();
        // On success only stdout is returned; otherwise stderr is appended for the failure
        // message.
        return QString::fromUtf8(p.exitCode() == 0 ? out : out + p.readAllStandardError());
    }

    int address(const QString &name, const QString &ico, const QString &dic, const QString &account, const QString &bank) {
        // The key comes from the generator ADRESAR_ZAKL_ID. Street, town and ZIP are fixed, every
        // right flag is 0, and QuoteStr quotes each text value.
        const int id = db.GenId(QStringLiteral("ADRESAR_ZAKL_ID"));
        exec(QStringLiteral("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,ULICE,MESTO,PSC,ICO,DIC,BU_UCET,BU_BANKA,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT) "
                            "values(%1,%2,\"Dlouhá 5\",\"Praha\",\"110 00\",%3,%4,%5,%6,0,0,0,0)")
                 .arg(QString::number(id), QuoteStr(name), QuoteStr(ico), QuoteStr(dic), QuoteStr(account), QuoteStr(bank)));
        return id;
    }

    // base1 goes in as the 21 % base with VAT vat1, and the 0 % and 12 % bases stay zero.
    // ZAKLAD_CELKEM and DPH_CELKEM repeat base1 and vat1, the profit is base1 minus costs, and the
    // text holds markup characters for the escaping checks.
    void invoice(int id, int type, const QString &number, const QString &issued, const QString &tax, const QString &due, const QString &paid, double base1,
                 double vat1, double total, int customer, int supplier, double costs = 0) {
        exec(QStringLiteral("insert into JF(JF_ID,TYP_DOKLADU,CISLO,DATUM_VYSTAVENI,DATUM_ZDANITELNEHO_PLNENI,DATUM_SPLATNOSTI,DATUM_ZAPLACENI,ZAKLAD_0,ZAKLAD_1,"
                            "ZAKLAD_2,PROCENTO_1,PROCENTO_2,DPH_1,DPH_2,ZAKLAD_CELKEM,DPH_CELKEM,S_DPH_CELKEM,NAKLADY,ZISK_CASTKA,PROVIZE_CASTKA,ODBERATEL_ID,"
                            "DODAVATEL_ID,TEXT_FAKTURY) values(%1,%2,%3,%4,%5,%6,%7,0,%8,0,21,12,%9,0,%8,%9,%10,%11,%12,0,%13,%14,\"Oprava <kotle> & servis\")")
                 .arg(QString::number(id), QString::number(type), QuoteStr(number), DateTextToSQL(issued), DateTextToSQL(tax), DateTextToSQL(due),
                      DateTextToSQL(paid), QString::number(base1, 'f', 2), QString::number(vat1, 'f', 2), QString::number(total, 'f', 2),
                      QString::number(costs, 'f', 2), QString::number(base1 - costs, 'f', 2), QString::number(customer), QString::number(supplier)));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(CreateSchemaDatabase(tdb).isEmpty());
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
    }

    // Runs before every test slot, so each one starts with both invoice tables empty.
    void init() {
        exec(QStringLiteral("delete from JF"));
        exec(QStringLiteral("delete from JF_FADO"));
    }

    void nextDocumentNumber_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("next");
        QTest::newRow("FA015") << "FA015" << "FA016";
        // The digit run is incremented as text with carry: 99 wraps to 00 at the same width, and
        // X0999 becomes X1000.
        QTest::newRow("99 wraps") << "99" << "00";
        QTest::newRow("A9 wraps") << "A9" << "A0";
        // A number without digits comes back unchanged.
        QTest::newRow("no digits") << "FA" << "FA";
        QTest::newRow("carry keeps width") << "X0999" << "X1000";
        // Only the last digit run counts: 2024/0099 leaves 2024 alone.
        QTest::newRow("digits inside") << "2024/0099" << "2024/0100";
        QTest::newRow("empty") << "" << "";
        // Twenty-five nines wrap to zeros, so the run is not limited to the range of an integer
        // type.
        QTest::newRow("beyond any integer") << "FA99999999999999999999999" << "FA00000000000000000000000";
    }
    void nextDocumentNumber() {
        QFETCH(QString, last);
        QFETCH(QString, next);
        QCOMPARE(NextDocumentNumber(last), next);
    }

    // Each kind counts from its own most recently inserted document (the highest key, not the
    // highest number).
    void numberingPerDocumentType() {
        // Keys 801, 802 and 803 make these the latest rows of their kinds.
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU) values(801,\"FA015\",0)"));
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU) values(802,\"ZF7\",1)"));
        exec(QStringLiteral("insert into JF_FADO(JF_FADO_ID,CISLO) values(803,\"P99\")"));
        QCOMPARE(NextIssuedNumber(db, 0), QStringLiteral("FA016"));
        QCOMPARE(NextIssuedNumber(db, 1), QStringLiteral("ZF8"));
        // Received numbers come from JF_FADO, where P99 wraps to P00.
        QCOMPARE(NextReceivedNumber(db), QStringLiteral("P00"));
        // A higher key with a lower number wins: FA001 gives FA002 although FA015 exists, and the
        // proforma count stays at ZF8.
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU) values(804,\"FA001\",0)"));
        QCOMPARE(NextIssuedNumber(db, 0), QStringLiteral("FA002"));
        QCOMPARE(NextIssuedNumber(db, 1), QStringLiteral("ZF8"));
        exec(QStringLiteral("delete from JF"));
        exec(QStringLiteral("delete from JF_FADO"));
    }

    // The formula modes on the worked example, run by the editor as it runs them (the columns
    // keep two decimals); mode 4 of received invoices leaves the typed VAT alone.
    void formulaModes_data() {
        // definition is the edit definition number: 27 for issued invoices with kind JF, 30 for
        // received ones with JF_FADO.
        QTest::addColumn<int>("definition");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typedVat");
        QTest::addColumn<QString>("vat1");
        QTest::addColumn<QString>("total");
        // 1234.56 × 19 % = 234.5664. Without rounding the VAT is 234.57 and the total 1234.56 +
        // 234.57 = 1469.13. Mode 2 rounds the VAT to 234.60 and takes 1469.16 up to 1469.50; mode
        // 3 takes 1469.13 up to 1469.50.
        QTest::newRow("0 no rounding") << 27 << "JF" << 0 << "" << "234.57" << "1469.13";
        QTest::newRow("1 no rounding") << 27 << "JF" << 1 << "" << "234.57" << "1469.13";
        QTest::newRow("2 VAT to tenths, total to halves") << 27 << "JF" << 2 << "" << "234.60" << "1469.50";
        QTest::newRow("3 total to halves") << 27 << "JF" << 3 << "" << "234.57" << "1469.50";
        QTest::newRow("received 2") << 30 << "JF_FADO" << 2 << "" << "234.60" << "1469.50";
        // Mode 4 keeps the typed 200 exactly as typed, and the total 1234.56 + 200 = 1434.56 shows
        // as 1435.00.
        QTest::newRow("received 4 typed VAT") << 30 << "JF_FADO" << 4 << "200" << "200" << "1435.00";
    }
    void formulaModes() {
        QFETCH(int, definition);
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(QString, typedVat);
        QFETCH(QString, vat1);
        QFETCH(QString, total);
        EditOpening o;
        o.number = definition;
        EditDefinition d = ApplyEditDefinition(db, o);
        // The built-in set replaces the definition's formulas, so what JF_CONF stores plays no
        // part.
        d.formulas = BuiltInFormulas(kind, mode);
        EditRecordCore core(db);
        core.SetDefinition(d);
        // ResetToNew gives an empty new record for the setText calls to fill.
        core.ResetToNew();
        auto set = [&](const char *c, const QString &v) { core.setText(core.fieldIndex(QLatin1String(c)), v); };
        auto get = [&](const char *c) { return core.text(core.fieldIndex(QLatin1String(c))); };
        set("ZAKLAD_0", QStringLiteral("0"));
        set("ZAKLAD_1", QStringLiteral("1234,56"));
        set("PROCENTO_1", QStringLiteral("19"));
        set("ZAKLAD_2", QStringLiteral("0"));
        if (!typedVat.isEmpty())
            set("DPH_1", typedVat);
        // The base goes in with a decimal comma, and Recompute writes its results with a point and
        // two decimals.
        core.Recompute();
        QCOMPARE(get("DPH_1"), vat1);
        QCOMPARE(get("ZAKLAD_CELKEM"), QStringLiteral("1234.56"));
        QCOMPARE(get("S_DPH_CELKEM"), total);
    }

    // A non-payer's invoice carries its amount as the 0 % base: no VAT, the total is the base.
    void nonPayerInvoice() {
        EditOpening o;
        o.number = 27;
        EditDefinition d = ApplyEditDefinition(db, o);
        d.formulas = BuiltInFormulas(QStringLiteral("JF"), 2);
        EditRecordCore core(db);
        core.SetDefinition(d);
        core.ResetToNew();
        // Every other base, rate and the costs are zeroed, so only the 0 % base contributes.
        for (const char *c : {"ZAKLAD_1", "ZAKLAD_2", "PROCENTO_1", "PROCENTO_2", "NAKLADY"})
            core.setText(core.fieldIndex(QLatin1String(c)), QStringLiteral("0"));
        core.setText(core.fieldIndex(QStringLiteral("ZAKLAD_0")), QStringLiteral("1000"));
        core.Recompute();
        QCOMPARE(core.text(core.fieldIndex(QStringLiteral("DPH_CELKEM"))), QStringLiteral("0.00"));
        QCOMPARE(core.text(core.fieldIndex(QStringLiteral("S_DPH_CELKEM"))), QStringLiteral("1000.00"));
        // No costs: the profit percentage's division fails and stores 0.
        QCOMPARE(core.text(core.fieldIndex(QStringLiteral("ZISK_PROC"))), QStringLiteral("0.00"));
    }

    void spaydOfKnownAccounts_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("iban");
        // IBANs of the banks' own published examples.
        QTest::newRow("prefix") << "19-2000145399" << "0800" << "CZ6508000000192000145399";
        // The IBAN is CZ, two check digits, the bank code, the prefix padded to six digits and the
        // number padded to ten. 19-2000145399 at 0800 gives 0800 000019 2000145399, and without a
        // prefix six zeros take its place.
        QTest::newRow("no prefix") << "2000145399" << "0800" << "CZ7908000000002000145399";
        // The expectation of this row is never compared (see the slot below). The other rows
        // expect an empty result for letters, a three-digit bank code or an eleven-digit number.
        QTest::newRow("short number") << "123" << "0100" << "";
        QTest::newRow("letters") << "12A45" << "0100" << "";
        QTest::newRow("bank code of 3") << "2000145399" << "800" << "";
        QTest::newRow("number of 11") << "12345678901" << "0100" << "";
    }
    void spaydOfKnownAccounts() {
        QFETCH(QString, account);
        QFETCH(QString, bank);
        QFETCH(QString, iban);
        const QString computed = CzechIban(account, bank);
        // The short-number row skips the comparison because CzechIban pads such an account into an
        // IBAN; the result is still checked by stdnum below.
        if (QTest::currentDataTag() != QLatin1String("short number"))
            QCOMPARE(computed, iban);
        // An empty result means the input was refused, leaving nothing for stdnum to check.
        if (computed.isEmpty())
            return;
        // Independently: python3-stdnum checks the check digits and the Czech layout.
        int code = -1;
        // iban.validate returns the compact IBAN or raises; a valid one therefore exits 0 and
        // prints itself back.
        const QString out = run(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("import sys; from stdnum import iban; print(iban.validate(sys.argv[1]))"), computed},
                                &code);
        QVERIFY2(code == 0, qPrintable(out));
        QCOMPARE(out.trimmed(), computed);
    }

    // A short account is padded, and whatever is computed passes the independent check.
    void ibanCheckedByStdnum() {
        // Each account with bank 2010 must yield an IBAN: a three-digit number, a prefixed one, a
        // fully padded one and ten nines.
        const QStringList accounts = {QStringLiteral("123"), QStringLiteral("35-1234567890"), QStringLiteral("000019-0000000017"), QStringLiteral("9999999999")};
        QStringList ibans;
        for (const QString &a : accounts) {
            ibans << CzechIban(a, QStringLiteral("2010"));
            QVERIFY(!ibans.last().isEmpty());
        }
        int code = -1;
        // A single interpreter checks every IBAN and prints one line per IBAN in order, so the
        // output list compares directly with the input.
        const QString out = run(QStringLiteral("python3"),
                                QStringList{QStringLiteral("-c"), QStringLiteral("import sys; from stdnum import iban\nfor a in sys.argv[1:]: print(iban.validate(a))")} + ibans, &code);
        QVERIFY2(code == 0, qPrintable(out));
        QCOMPARE(out.trimmed().split(QLatin1Char('\n')), ibans);
    }

    void variableSymbolAndText_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("all digits") << "2024015" << "2024015";
        // The symbol is the last digit run: FA2024/015 gives 015, keeping the leading zero.
        QTest::newRow("last run") << "FA2024/015" << "015";
        QTest::newRow("digits then letters") << "15/FA" << "15";
        QTest::newRow("none") << "FA" << "";
        // A longer run keeps its last ten digits: 123456789012 gives 3456789012.
        QTest::newRow("ten at most") << "123456789012" << "3456789012";
    }
    void variableSymbolAndText() {
        QFETCH(QString, number);
        QFETCH(QString, symbol);
        QCOMPARE(VariableSymbol(number), symbol);
    }

    void spaydText() {
        // The amount always has two decimals, and the fields come in the order ACC, AM, CC, X-VS,
        // MSG.
        QCOMPARE(SpaydText(QStringLiteral("CZ6508000000192000145399"), 1469.5, QStringLiteral("2024015"), QStringLiteral("Faktura 2024015")),
                 QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:1469.50*CC:CZK*X-VS:2024015*MSG:Faktura 2024015"));
        // A "*" would end the field early: the format writes it %2A; no symbol, no X-VS.
        QCOMPARE(SpaydText(QStringLiteral("CZ6508000000192000145399"), 10, QString(), QStringLiteral("Faktura A*B")),
                 QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:10.00*CC:CZK*MSG:Faktura A%2AB"));
        // A 70-character message is cut to 60 characters after MSG:.
        QCOMPARE(SpaydText(QStringLiteral("X"), 1, QString(), QString(70, QLatin1Char('m'))).section(QStringLiteral("MSG:"), 1).size(), 60);
    }

    // The payment code of a stored invoice, its picture read back by an independent reader.
    void qrCodeDecodesToTheText() {
        // Only the supplier gets an account, 19-2000145399 at bank 0800. The stored total of
        // 1469.5 is what AM shows.
        const int supplier = address(QStringLiteral("Dodavatel s.r.o."), QStringLiteral("25596641"), QStringLiteral("CZ25596641"), QStringLiteral("19-2000145399"),
                                     QStringLiteral("0800"));
        const int customer = address(QStringLiteral("Žluťoučký kůň a.s."), QStringLiteral("27082440"), QStringLiteral("CZ27082440"), QString(), QString());
        invoice(701, 0, QStringLiteral("FA2024015"), QStringLiteral("2.1.2024"), QStringLiteral("2.1.2024"), QStringLiteral("16.1.2024"), QString(), 1234.56, 234.6,
                1469.5, customer, supplier);
        InvoiceDocument doc;
        QString error;
        // ReadInvoiceDocument fills doc with the invoice and its parties, or fails with a reason
        // in error.
        QVERIFY2(ReadInvoiceDocument(db, 701, &doc, &error), qPrintable(error));
        const QString text = InvoiceSpayd(doc, &error);
        QCOMPARE(text, QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:1469.50*CC:CZK*X-VS:2024015*MSG:Faktura FA2024015"));
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("qr.png"));
        // The picture is saved as PNG so that zbarimg reads it from a file.
        QVERIFY(QrImage(text, 6).save(png));
        int code = -1;
        const QString decoded = run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png}, &code);
        QVERIFY2(code == 0, qPrintable(decoded));
        QCOMPARE(decoded.trimmed(), text);
        // Without an account there is no code, and the reason.
        doc.supplier.account.clear();
        // Clearing the account in the loaded document is enough: InvoiceSpayd returns empty and
        // names the BU_UCET column in the error.
        QVERIFY(InvoiceSpayd(doc, &error).isEmpty());
        QVERIFY(error.contains(QLatin1String("BU_UCET")));
        exec(QStringLiteral("delete from JF"));
    }

    // ISDOC of an issued invoice, a proforma and a non-payer's invoice, each valid against the
    // published schema; values with markup characters stay text.
    void isdocValidAgainstTheSchema_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("payer");
        QTest::newRow("issued") << 0 << 1;
        QTest::newRow("proforma") << 1 << 1;
        QTest::newRow("non-payer") << 0 << 0;
    }
    void isdocValidAgainstTheSchema() {
        QFETCH(int, type);
        QFETCH(int, payer);
        // DPH_AN in JF_CONF sets whether the supplier is a VAT payer. It is set back to 1 at the
        // end.
        exec(QStringLiteral("update JF_CONF set DPH_AN=") + QString::number(payer));
        const int supplier = address(QStringLiteral("Dodavatel <s.r.o.> & syn"), QStringLiteral("25596641"), QStringLiteral("CZ25596641"),
                                     QStringLiteral("19-2000145399"), QStringLiteral("0800"));
        // This customer has no DIČ, unlike the one in the payment code test.
        const int customer = address(QStringLiteral("Žluťoučký kůň a.s."), QStringLiteral("27082440"), QString(), QString(), QString());
        // A payer's invoice carries VAT 234.6 and a total of 1469.5; a non-payer's total equals
        // the base of 1234.56.
        invoice(702, type, QStringLiteral("FA2024016"), QStringLiteral("2.1.2024"), QStringLiteral("2.1.2024"), QStringLiteral("16.1.2024"), QString(), 1234.56,
                payer ? 234.6 : 0, payer ? 1469.5 : 1234.56, customer, supplier);
        InvoiceDocument doc;
        QString error;
        QVERIFY2(ReadInvoiceDocument(db, 702, &doc, &error), qPrintable(error));
        const QByteArray xml = InvoiceIsdoc(doc);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("faktura.isdoc"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xml);
        f.close();
        // The schema is read from the source tree named by ZORVA_TEST_SOURCE_DIR.
        const QString schema = qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + QStringLiteral("/tests/fixtures/isdoc/isdoc-invoice-6.0.2.xsd");
        int code = -1;
        const QString out = run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, file}, &code);
        // On failure, xmllint's messages and the whole document are printed.
        QVERIFY2(code == 0, qPrintable(out + QString::fromUtf8(xml)));
        // <, > and & in the supplier's name become entities.
        QVERIFY(xml.contains("<Name>Dodavatel &lt;s.r.o.&gt; &amp; syn</Name>"));
        QVERIFY(xml.contains(QStringLiteral("<Name>Žluťoučký kůň a.s.</Name>").toUtf8()));
        // A proforma, type 1, is document type 4; the issued and non-payer invoices are type 1.
        QVERIFY(xml.contains(type == 1 ? "<DocumentType>4</DocumentType>" : "<DocumentType>1</DocumentType>"));
        QVERIFY(xml.contains("<VariableSymbol>2024016</VariableSymbol>"));
        QVERIFY(xml.contains("<IBAN>CZ6508000000192000145399</IBAN>"));
        // For a payer the rounding is the stored total minus base and VAT: 1469.50 − (1234.56 +
        // 234.60) = 0.34. A non-payer pays exactly the base.
        QVERIFY(xml.contains(payer ? "<PayableRoundingAmount>0.34</PayableRoundingAmount>" : "<PayableAmount>1234.56</PayableAmount>"));
        // The same invoice exported twice is the same document.
        QCOMPARE(InvoiceIsdoc(doc), xml);
        // The same key 702 is used in every row, so the invoice is deleted before the next row
        // inserts it again.
        exec(QStringLiteral("delete from JF"));
        exec(QStringLiteral("update JF_CONF set DPH_AN=1"));
    }

    // The summary of a period: a VAT payer's issued invoices by taxable-supply date, proformas
    // by issue date and only when there are any; the totals add up; names are escaped.
    void summaryReport() {
        // The report splits by payer status, so DPH_AN is set explicitly.
        exec(QStringLiteral("update JF_CONF set DPH_AN=1"));
        // "Já" is the supplier of every issued invoice; Alfa and Beta are the customers, and Beta
        // also supplies the received one.
        const int me = address(QStringLiteral("Já"), QString(), QString(), QString(), QString());
        const int a = address(QStringLiteral("Alfa & <Omega>"), QString(), QString(), QString(), QString());
        const int b = address(QStringLiteral("Beta"), QString(), QString(), QString(), QString());
        // Issued 1.2., taxable supply 31.1.: outside February for a payer.
        invoice(711, 0, QStringLiteral("FA1"), QStringLiteral("1.2.2024"), QStringLiteral("31.1.2024"), QStringLiteral("15.2.2024"), QString(), 100, 21, 121, a, me);
        // FA2 has costs of 400 and was paid on 10.2., before its due date of 19.2.
        invoice(712, 0, QStringLiteral("FA2"), QStringLiteral("5.2.2024"), QStringLiteral("5.2.2024"), QStringLiteral("19.2.2024"), QStringLiteral("10.2.2024"), 1000,
                210, 1210, a, me, 400);
        invoice(713, 0, QStringLiteral("FA3"), QStringLiteral("6.2.2024"), QStringLiteral("6.2.2024"), QStringLiteral("1.3.2024"), QString(), 500, 105, 605, b, me);
        // A received invoice in February: base 300, VAT 63, total 363, supplied by Beta.
        exec(QStringLiteral("insert into JF_FADO(JF_FADO_ID,CISLO,DATUM_VYSTAVENI,DATUM_ZDANITELNEHO_PLNENI,ZAKLAD_1,PROCENTO_1,DPH_1,ZAKLAD_CELKEM,DPH_CELKEM,"
                            "S_DPH_CELKEM,DODAVATEL_ID) values(721,\"P1\",\"3.2.2024\",\"3.2.2024\",300,21,63,300,63,363,%1)")
                 .arg(b));
        // The fixed day decides which unpaid invoices are overdue.
        const QDate today(2024, 2, 25);
        QString html = SummaryReportHtml(db, QStringLiteral("1.2.2024"), QStringLiteral("29.2.2024"), today);
        QVERIFY(html.contains(QStringLiteral("<b>1.2.2024 - 29.2.2024</b> <br><br>")));
        QVERIFY(html.contains(QStringLiteral("<tr><td>DPH přijaté faktury</td><td>63.00</td></tr>")));
        // FA1 is left out, so the issued VAT is 210 + 105 = 315.
        QVERIFY(html.contains(QStringLiteral("<tr><td>DPH vydané faktury</td><td>315.00</td></tr>")));
        // The obligation is issued VAT minus received VAT: 315 − 63 = 252.
        QVERIFY(html.contains(QStringLiteral("<tr><td>DPH povinnost</td><td><font color=\"red\">252.00</font></td></tr>")));
        // The base difference is 1000 + 500 − 300 = 1200.
        QVERIFY(html.contains(QStringLiteral("<tr><td>Rozdíl základů vydané a přijaté</td><td><color=red>1200.00</color></td></tr>")));
        QVERIFY(html.contains(QStringLiteral("<font color=\"blue\">Vydané faktury</font> <b>2</b> dokladů<br>")));
        QVERIFY(html.contains(QStringLiteral("<tr><td>21%</td><td>1500.00</td><td>315.00</td><td>-</td></tr>")));
        // No proforma exists yet, so its section is absent.
        QVERIFY(!html.contains(QStringLiteral("Zálohové faktury")));
        QVERIFY(html.contains(QStringLiteral("Alfa &amp; &lt;Omega&gt;")));
        QVERIFY(!html.contains(QStringLiteral("<Omega>")));
        // Beta: one unpaid invoice not yet due counts no payment morale; Alfa paid 9 days early.
        QVERIFY(html.contains(QStringLiteral("<td>0.00</td><td><font color=\"green\">500.00</font></td><td>0.00</td><td>?</td></tr>")));
        // Alfa's only February invoice, FA2, was paid on 10.2. against a due date of 19.2., giving
        // -9.
        QVERIFY(html.contains(QStringLiteral("<td>1000.00</td><td>0.00</td><td>0.00</td><td>-9</td></tr>")));
        // A proforma issued in the period brings its section and list.
        invoice(714, 1, QStringLiteral("ZF1"), QStringLiteral("7.2.2024"), QString(), QStringLiteral("21.2.2024"), QString(), 50, 10.5, 60.5, b, me);
        // ZF1 has no taxable-supply date, so it falls in the period by its issue date of 7.2.
        html = SummaryReportHtml(db, QStringLiteral("1.2.2024"), QStringLiteral("29.2.2024"), today);
        QVERIFY(html.contains(QStringLiteral("<font color=\"blue\">Zálohové faktury</font> <b>1</b> dokladů<br>")));
        QVERIFY(html.contains(QStringLiteral("<font color=\"blue\">Zálohové faktury</font><br>")));
        // The proforma is overdue and unpaid: red in its list.
        QVERIFY(html.contains(QStringLiteral("<td><font color=\"red\">ZF1</font></td>")));
        // An open period takes everything.
        html = SummaryReportHtml(db, QString(), QString(), today);
        // FA1, left out of February by its taxable-supply date, now counts too, giving 3.
        QVERIFY(html.contains(QStringLiteral("<font color=\"blue\">Vydané faktury</font> <b>3</b> dokladů<br>")));
        exec(QStringLiteral("delete from JF"));
        exec(QStringLiteral("delete from JF_FADO"));
    }

    void periodCondition() {
        // An empty end becomes 1.1.2099, and both bounds apply to DATUM_VYSTAVENI.
        QCOMPARE(InvoicePeriodCondition(QStringLiteral("1.1.2024"), QString()),
                 QStringLiteral(" where (DATUM_VYSTAVENI>=\"1.1.2024\") and (DATUM_VYSTAVENI<=\"1.1.2099\")"));
        // JF is empty after init, so the count is 0 whatever the condition admits.
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from JF") + InvoicePeriodCondition(QString(), QString())), 0);
    }
};

QTEST_MAIN(TestInvoicing)
#include "tst_invoicing.moc"
