// zorva-cli's invoicing commands on a database made by "db create": numbers, formulas, an
// invoice's computed fields after its formulas, its payment code, its ISDOC document and the
// summary report.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestInvoiceCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString db;

    // Returns the exit code, or −1 when the tool has not finished within two minutes. Output and
    // error text are read only when the caller passes somewhere to put them.
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, args);
        if (!p.waitForFinished(120000))
            return -1;
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    // Prepends --db with the test database unless withDb is false. On failure it logs the error
    // text and returns "exit N", so a comparison shows the code instead of an empty string.
    QString ok(const QStringList &args, bool withDb = true) {
        QString out, err;
        const int rc = run(withDb ? QStringList{"--db", db} + args : args, &out, &err);
        if (rc != 0)
            qWarning() << args << rc << err;
        return rc == 0 ? out : QStringLiteral("exit %1").arg(rc);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The database file lives in the temporary folder, removed together with the test object.
        db = dir.filePath("faktury.fdb");
        QCOMPARE(ok({"db", "create", db}, false), QString());
        // The sql command takes double-quoted strings. VYPOCET is emptied so the built-in formulas
        // compute. Invoice 1 stores bases, rates and costs but no VAT or totals.
        for (const char *sql :
             {"insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,ULICE,MESTO,PSC,ICO,DIC,BU_UCET,BU_BANKA) values(1,\"Dodavatel s.r.o.\",\"Dlouhá 5\",\"Praha\",\"11000\","
              "\"25596641\",\"CZ25596641\",\"19-2000145399\",\"0800\")",
              "insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV) values(2,\"Odběratel & syn\")",
              "update JF_CONF set VYPOCET=\"\"",
              "insert into JF(JF_ID,TYP_DOKLADU,CISLO,DATUM_VYSTAVENI,DATUM_ZDANITELNEHO_PLNENI,DATUM_SPLATNOSTI,ZAKLAD_0,ZAKLAD_1,ZAKLAD_2,PROCENTO_1,PROCENTO_2,"
              "NAKLADY,DODAVATEL_ID,ODBERATEL_ID,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT) values(1,0,\"FA2024015\",\"2.1.2024\",\"2.1.2024\",\"16.1.2024\",0,1234.56,0,19,0,"
              "1000,1,2,0,0,0,0)"})
            QCOMPARE(ok({"sql", QString::fromUtf8(sql)}), QString());
    }

    void numbersAndFormulas() {
        // The last digit run is incremented keeping its width; an empty number stays empty.
        QCOMPARE(ok({"nextnum", "2024/0099"}, false), QStringLiteral("2024/0100\n"));
        QCOMPARE(ok({"nextnum", ""}, false), QStringLiteral("\n"));
        // Mode 2 of issued invoices has seven formula lines, the first rounding the VAT with
        // roundn1.
        const QStringList mode2 = ok({"formulas", "jf", "2"}, false).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(mode2.size(), 7);
        QCOMPARE(mode2.first(), QStringLiteral("P[DPH_1]=roundn1(P[ZAKLAD_1]*(P[PROCENTO_1]/100))"));
        QCOMPARE(ok({"formulas", "jf_fado", "4"}, false).count(QLatin1Char('\n')), 3);
        // An unknown mode or an unknown kind exits 2.
        QCOMPARE(run({"formulas", "jf", "5"}), 2);
        QCOMPARE(run({"formulas", "xx", "1"}), 2);
    }

    // The stored formulas are empty: the built-in set of mode 0 (no rounding) computes.
    void computedFields() {
        // 1234.56 × 19 % = 234.5664, shown as 234.57, and the total is 1234.56 + 234.57 = 1469.13.
        // The profit 1234.56 − 1000 = 234.56 is 23.46 % of the costs.
        QCOMPARE(ok({"invoice", "compute", "1"}), QStringLiteral("DPH_1=234.57\nDPH_2=0.00\nZAKLAD_CELKEM=1234.56\nDPH_CELKEM=234.57\nS_DPH_CELKEM=1469.13\n"
                                                                 "ZISK_CASTKA=234.56\nZISK_PROC=23.46\n"));
        // Stored lines are separated by CRLF; with stored formulas only their target fields are
        // printed.
        QCOMPARE(ok({"sql", "update JF_CONF set VYPOCET=\"P[DPH_1]=roundn1(P[ZAKLAD_1]*(P[PROCENTO_1]/100))\r\nP[S_DPH_CELKEM]=roundn5(P[ZAKLAD_1]+P[DPH_1])\""}),
                 QString());
        // roundn1 gives 234.60, and the sum 1234.56 + 234.60 = 1469.16 comes out as 1469.50 under
        // roundn5.
        QCOMPARE(ok({"invoice", "compute", "1"}), QStringLiteral("DPH_1=234.60\nS_DPH_CELKEM=1469.50\n"));
        // A missing invoice exits 1.
        QCOMPARE(run({"--db", db, "invoice", "compute", "99"}), 1);
    }

    void paymentCodeAndIsdoc() {
        // AM is 0.00 because the row's stored total is still empty after the compute runs above.
        // X-VS is the digit run of FA2024015.
        QCOMPARE(ok({"invoice", "spayd", "1"}), QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:0.00*CC:CZK*X-VS:2024015*MSG:Faktura FA2024015\n"));
        const QString png = dir.filePath("qr.png");
        QCOMPARE(ok({"invoice", "qr", "1", png}), QString());
        // Only the width of the written picture is checked here; its content is not decoded.
        QVERIFY(QImage(png).width() > 100);
        const QString xml = ok({"invoice", "isdoc", "1"});
        QVERIFY(xml.contains(QStringLiteral("<ID>FA2024015</ID>")));
        QVERIFY(xml.contains(QStringLiteral("<Name>Odběratel &amp; syn</Name>")));
        QCOMPARE(run({"--db", db, "invoice", "spayd", "99"}), 1);
        // A non-numeric invoice id exits 2 rather than 1.
        QCOMPARE(run({"--db", db, "invoice", "spayd", "x"}), 2);
    }

    void summary() {
        // --today fixes the reference date the report compares due dates with.
        const QString html = ok({"report", "summary", "1.1.2024", "31.1.2024", "--today", "20.1.2024"});
        QVERIFY(html.contains(QStringLiteral("<b>1.1.2024 - 31.1.2024</b>")));
        QVERIFY(html.contains(QStringLiteral("<font color=\"blue\">Vydané faktury</font> <b>1</b> dokladů<br>")));
        QVERIFY(html.contains(QStringLiteral("Odběratel &amp; syn")));
        // A date with month 13 is refused with exit 2.
        QCOMPARE(run({"--db", db, "report", "summary", "1.13.2024", ""}), 2);
    }
};

QTEST_GUILESS_MAIN(TestInvoiceCli)
#include "tst_invoicecli.moc"
