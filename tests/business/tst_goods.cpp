// Goods on a real database: receiving pieces (duplicates, no received invoice, price 0), the
// web shop's file written and read back, the quick invoice's totals, numbers and batch, and the
// move of proforma goods onto their invoices.
#include "business/goods/goodsreceipt.h"
#include "business/goods/postalreport.h"
#include "business/goods/quickinvoice.h"
#include "business/goods/webshopxml.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "tests/support/schemadatabase.h"

#include <QTemporaryDir>
#include <QtTest>

// Tests run in order against one database, created once in initTestCase; init clears pieces and
// invoices before each test, but not the list tables, so each test inserts its list rows under its
// own ids (2, 3, 41, 51 to 56, 96).
class TestGoods : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // The connection every test uses; initTestCase also publishes it through the global SQLDATA,
    // so library code that reads that global works on the same database.
    TSQLDATA db;

    // A failing QVERIFY2 here returns only from this helper, not from the calling test. The
    // failure is still recorded, and the message carries the statement and the server's text.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + QStringLiteral(": ") + e));
    }
    // Counts pieces matching a raw SQL condition. SelectRow shows NULL and "" alike as empty, so
    // tests use this to tell the two apart.
    int count(const QString &where) { return db.SelectInt(QStringLiteral("select count(*) from ZB_ZBOZI where ") + where); }

    // A piece on stock at a selling and purchase price.
    int piece(int id, const QString &number, double selling, double purchase, int service = 0) {
        // Text is quoted with QuoteStr and prices are formatted with two decimals, so 100 becomes
        // 100.00.
        const QString e = db.ExecSQL(QStringLiteral("insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,P_CENA,N_CENA,SLUZBY) values(%1,%2,\"Židle\",%3,%4,%5)")
                                         .arg(QString::number(id), QuoteStr(number), QString::number(selling, 'f', 2), QString::number(purchase, 'f', 2),
                                              QString::number(service)));
        // Returns 0 when the insert fails; the tests ignore the result and rely on the later
        // checks.
        return e.isEmpty() ? id : 0;
    }

private Q_SLOTS:
    void initTestCase() {
        // An empty string means the schema was created without error.
        QVERIFY(CreateSchemaDatabase(tdb).isEmpty());
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        SQLDATA = &db;
        // Sets user 1 in group 1 as the session, for library code that reads the current user or
        // group.
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
    }
    void init() {
        // Pieces are deleted before invoices because ZB_ZBOZI rows point at JF rows through JF_ID
        // and JF_PF_ID.
        exec(QStringLiteral("delete from ZB_ZBOZI"));
        exec(QStringLiteral("delete from JF"));
    }

    void priceOfWeight() {
        // The price is weight times unit price with two decimals: 0.333 × 3 = 0.999, which rounds
        // to "1.00". A unit price of 0 gives an empty string rather than "0.00".
        QCOMPARE(GoodsPriceOfWeight(2.5, 100), QStringLiteral("250.00"));
        QCOMPARE(GoodsPriceOfWeight(0.333, 3), QStringLiteral("1.00"));
        QCOMPARE(GoodsPriceOfWeight(2.5, 0), QString());
    }

    void margin_data() {
        QTest::addColumn<double>("purchase");
        QTest::addColumn<double>("selling");
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("percent");
        // Percent is profit over purchase: 20 / 80 = 25 and −20 / 100 = −20. A purchase of 0 gives
        // 100 when something is sold and 0 when nothing is.
        QTest::newRow("normal") << 80.0 << 100.0 << 20.0 << 25.0;
        QTest::newRow("loss") << 100.0 << 80.0 << -20.0 << -20.0;
        QTest::newRow("free purchase") << 0.0 << 50.0 << 50.0 << 100.0;
        QTest::newRow("nothing at all") << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void margin() {
        QFETCH(double, purchase);
        QFETCH(double, selling);
        QFETCH(double, profit);
        QFETCH(double, percent);
        double p = 0, pc = 0;
        GoodsMargin(purchase, selling, &p, &pc);
        QCOMPARE(p, profit);
        QCOMPARE(pc, percent);
    }

    // A piece against a received invoice takes its date and supplier; without one, and with
    // lists left unchosen, NULL is written (not "" or -1); a number received twice is refused
    // before any write; a purchase price of 0 stores a defined margin.
    void receiving() {
        exec(QStringLiteral("insert into JF_FADO(JF_FADO_ID,CISLO,DATUM_VYSTAVENI,DODAVATEL_ID) values(31,\"P1\",\"3.2.2024\",77)"));
        GoodsReceipt r;
        // The padded number is stored trimmed as "Z-1". The purchase text "1 000,50", with a space
        // and a decimal comma, becomes 1000.5.
        r.number = QStringLiteral("  Z-1 ");
        r.name = QStringLiteral("Stůl \"dub\"");
        r.purchasePrice = QStringLiteral("1 000,50");
        r.sellingPrice = QStringLiteral("1500");
        r.weight = 12.3456;
        r.vatRate = 21;
        r.receivedInvoiceId = 31;
        r.kindId = 0;
        QString error;
        QVERIFY2(ReceiveGoods(db, r, &error), qPrintable(error));
        // Margin is 1500 − 1000.5 = 499.5, and 499.5 / 1000.5 × 100 ≈ 49.925 is stored as 49.93.
        // The weight 12.3456 is kept to three decimals, 12.346.
        QCOMPARE(db.SelectRow(QStringLiteral("select CISLO,N_DATUM,JF_FADO_ID,DODAVATEL_ID,N_CENA,P_CENA,ZISK,ZISK_PROC,HMOTNOST,NAZEV from ZB_ZBOZI"), QStringLiteral("|")),
                 QStringLiteral("Z-1|3.2.2024|31|77|1000.5|1500|499.5|49.93|12.346|Stůl \"dub\""));
        // With kindId 0 and the store and customer left unset, these columns are written as NULL.
        QCOMPARE(count(QStringLiteral("ZB_DRUH_ID is null and ZB_SKLAD_ID is null and ODBERATEL_ID is null")), 1);

        // The same number again, trimmed or not: refused, nothing written.
        r.number = QStringLiteral("Z-1");
        // The trimmed duplicate is refused and the exact message is checked; the count below shows
        // nothing was added.
        QVERIFY(!ReceiveGoods(db, r, &error));
        QCOMPARE(error, QStringLiteral("Zboží s tímto číslem již existuje !\r\nZboží nelze vložit !"));
        QCOMPARE(count(QStringLiteral("1=1")), 1);

        GoodsReceipt free;
        free.number = QStringLiteral("Z-2");
        free.purchasePrice = QStringLiteral("0");
        free.sellingPrice = QStringLiteral("80");
        QVERIFY2(ReceiveGoods(db, free, &error), qPrintable(error));
        QCOMPARE(db.SelectRow(QStringLiteral("select N_DATUM,JF_FADO_ID,DODAVATEL_ID,ZISK,ZISK_PROC from ZB_ZBOZI where CISLO=\"Z-2\""), QStringLiteral("|")),
                 QStringLiteral("|||80|100"));
        // Repeats the row check with IS NULL, since the empty fields in SelectRow could also be
        // "".
        QCOMPARE(count(QStringLiteral("CISLO='Z-2' and N_DATUM is null and JF_FADO_ID is null and DODAVATEL_ID is null and ZISK=80 and ZISK_PROC=100")), 1);

        // A refused insert reports its statement and the server's text.
        GoodsReceipt tooLong;
        tooLong.number = QStringLiteral("Z-3");
        // Sixty characters is long enough for the server to refuse the insert.
        tooLong.name = QString(60, QLatin1Char('x'));
        QVERIFY(!ReceiveGoods(db, tooLong, &error));
        // The error text starts with the statement, and a line break separates it from the
        // server's message.
        QVERIFY(error.startsWith(QLatin1String("INSERT INTO ZB_ZBOZI")));
        QVERIFY(error.contains(QLatin1Char('\n')));
        QCOMPARE(count(QStringLiteral("CISLO='Z-3'")), 0);
    }

    void kindFillsNameAndDescription() {
        // POPIS_ZBOZI is only blanks, so the description typed by the user is kept while the
        // kind's NAZEV replaces the name.
        exec(QStringLiteral("insert into ZB_DRUH(ZB_DRUH_ID,POPIS,NAZEV,POPIS_ZBOZI) values(41,\"Nábytek\",\"Křeslo\",\"  \")"));
        QString name = QStringLiteral("typed"), description = QStringLiteral("kept");
        ApplyGoodsKind(db, 41, &name, &description);
        QCOMPARE(name, QStringLiteral("Křeslo"));
        QCOMPARE(description, QStringLiteral("kept"));
    }

    // Written with markup characters and Czech letters, read back to the same values and the
    // same list choices; the file is named by the trimmed number.
    void webShopRoundTrip() {
        // The category written to the file is the kind's POZNAMKA trimmed, so " 17 " becomes 17.
        exec(QStringLiteral("insert into ZB_DRUH(ZB_DRUH_ID,POPIS,POZNAMKA) values(51,\"Boty\",\" 17 \")"));
        exec(QStringLiteral("insert into ZB_SKLAD(ZB_SKLAD_ID,POPIS,POZNAMKA) values(52,\"Hlavní\",\"3\")"));
        exec(QStringLiteral("insert into ZB_URCENI(ZB_URCENI_ID,POPIS,POZNAMKA) values(53,\"Dámské\",\"5\")"));
        exec(QStringLiteral("insert into ZB_VELIKOST(ZB_VELIKOST_ID,POPIS) values(54,\"XL <velká>\")"));
        exec(QStringLiteral("insert into ZB_STAV(ZB_STAV_ID,POPIS) values(55,\"nové\")"));
        exec(QStringLiteral("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV) values(56,\"Baťa & syn <a.s.>\")"));
        GoodsReceipt r;
        r.number = QStringLiteral("  B-7");
        r.name = QStringLiteral("Kožené <boty> & \"tkaničky\"");
        r.description = QStringLiteral("Příliš žluťoučké");
        r.sellingPrice = QStringLiteral(" 1299.50 ");
        r.kindId = 51;
        r.storeId = 52;
        r.purposeId = 53;
        r.sizeId = 54;
        r.stateId = 55;
        r.producerId = 56;
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QString error;
        // The %s in the photo pattern becomes the trimmed number, giving foto_B-7.jpg.
        QVERIFY2(WriteWebShopXml(db, r, folder, QStringLiteral("foto_%s.jpg"), &error), qPrintable(error));
        QFile f(folder + QStringLiteral("B-7.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file must begin with these exact bytes and this XML declaration.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
        // Markup characters in the name are written as entities; Czech letters stay as UTF-8.
        QVERIFY(bytes.contains(QStringLiteral("<nazev>Kožené &lt;boty&gt; &amp; &quot;tkaničky&quot;</nazev>").toUtf8()));
        QVERIFY(bytes.contains("<kategorie>17</kategorie>"));
        QVERIFY(bytes.contains("<foto>foto_B-7.jpg</foto>"));
        // The description is followed by the state's POPIS and separators; reading back trims the
        // trailing blank.
        QVERIFY(bytes.contains(QStringLiteral("<popis>Příliš žluťoučké, nové, </popis>").toUtf8()));
        WebShopValues v;
        // WebShopXmlPath is expected to name the same file as the write, B-7.xml, from the
        // untrimmed number.
        QVERIFY2(ReadWebShopXml(db, WebShopXmlPath(folder, r.number), &v, &error), qPrintable(error));
        QCOMPARE(v.name, r.name);
        QCOMPARE(v.description, QStringLiteral("Příliš žluťoučké, nové,"));
        // The selling price is read back trimmed.
        QCOMPARE(v.sellingPrice, QStringLiteral("1299.50"));
        QCOMPARE(v.kindId, 51);
        QCOMPARE(v.storeId, 52);
        QCOMPARE(v.purposeId, 53);
        QCOMPARE(v.sizeId, 54);
        QCOMPARE(v.producerId, 56);
        // No folder: nothing is written and that is no error; a broken file is one.
        QVERIFY(WriteWebShopXml(db, r, QString(), {}, &error));
        QFile broken(folder + QStringLiteral("bad.xml"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The nazev element is never closed, so reading must fail.
        broken.write("<mkmimino><data><nazev>x</data>");
        broken.close();
        QVERIFY(!ReadWebShopXml(db, broken.fileName(), &v, &error));
    }

    // Totals follow the items added and removed, whichever item is removed; a purchase total of
    // 0 gives a profit percentage of 100.
    void quickInvoiceTotals() {
        // Q2 has purchase price 0, so with it alone the profit percentage is 100.
        piece(61, QStringLiteral("Q1"), 100, 60);
        piece(62, QStringLiteral("Q2"), 250, 0);
        piece(63, QStringLiteral("Q3"), 40, 30);
        QuickInvoiceCore q(db);
        QVERIFY(q.AddItem(62));
        QCOMPARE(q.profitPercent(), 100.0);
        QVERIFY(q.AddItem(61));
        QVERIFY(q.AddItem(63));
        // A piece already in the list, or an unknown id, is refused and the totals stay the same.
        QVERIFY(!q.AddItem(61));
        QVERIFY(!q.AddItem(999));
        // Selling total 250 + 100 + 40 = 390; purchase total 0 + 60 + 30 = 90.
        QCOMPARE(q.sellingTotal(), 390.0);
        QCOMPARE(q.purchaseTotal(), 90.0);
        // Each memo line holds number, name and selling price with "Kč"; the first line belongs to
        // the first item added.
        QCOMPARE(q.memo().split(QLatin1Char('\n')).first(), QStringLiteral("Q2 - Židle - 250.00Kč"));
        // Index 1 is Q1, the second item added. Removing it leaves 250 + 40 = 290 and 0 + 30 = 30,
        // so profit is 260.
        q.RemoveItem(1);
        QCOMPARE(q.items().size(), 2);
        // Item text has number and name only, without the price shown in the memo.
        QCOMPARE(q.items().at(1).text, QStringLiteral("Q3 - Židle"));
        QCOMPARE(q.sellingTotal(), 290.0);
        QCOMPARE(q.purchaseTotal(), 30.0);
        QCOMPARE(q.profit(), 260.0);
    }

    // Creating writes the invoice and binds the pieces (services stay free); the number then
    // offered is the next one; a number another station took meanwhile is not written twice.
    void quickInvoiceCreate() {
        // The configured supplier 5 is expected in the invoice's DODAVATEL_ID.
        exec(QStringLiteral("update JF_CONF set DODAVATEL_ID=5"));
        exec(QStringLiteral("insert into ZB_SKLAD(ZB_SKLAD_ID,POPIS) values(2,\"Prodejna\")"));
        piece(71, QStringLiteral("C1"), 100, 60);
        // The last argument sets SLUZBY=1, which marks C2 as a service.
        piece(72, QStringLiteral("C2"), 50, 20, 1);
        QuickInvoiceCore q(db);
        // JF is empty after init, so there is no last number to follow and none is offered.
        QCOMPARE(q.NextNumber(0), QString());
        // GenId takes the next key from the JF generator, so these inserts do not collide with
        // keys Create takes later.
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU) values(%1,\"FA009\",0)").arg(db.GenId(QStringLiteral("GEN_JF_ID"))));
        QuickInvoiceCore::Header h;
        h.type = 0;
        h.number = q.NextNumber(0);
        // The number after FA009 keeps its prefix and width: FA010.
        QCOMPARE(h.number, QStringLiteral("FA010"));
        h.customerId = 8;
        h.storeId = 2;
        h.order = QStringLiteral("Zakázka \"A\"");
        h.issued = QDate(2024, 3, 1);
        h.due = QDate(2024, 3, 15);
        h.rights[0] = h.rights[1] = h.rights[2] = h.rights[3] = 1;
        QVERIFY(q.AddItem(71));
        QVERIFY(q.AddItem(72));
        // Another station writes FA010 first.
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU) values(%1,\"FA010\",0)").arg(db.GenId(QStringLiteral("GEN_JF_ID"))));
        QString used, next;
        int id = 0;
        // Create returns an empty string on success. It writes FA011 because FA010 already exists,
        // and offers FA012 as the next number.
        QCOMPARE(q.Create(h, &used, &next, &id), QString());
        QCOMPARE(used, QStringLiteral("FA011"));
        QCOMPARE(next, QStringLiteral("FA012"));
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from JF where CISLO='FA010'")), 1);
        // Totals use both items: base 100 + 50 = 150, costs 60 + 20 = 80, profit 70, and 70 / 80 ×
        // 100 = 87.5. The payment date stays empty, and the order text keeps its quotes.
        QCOMPARE(db.SelectRow(QStringLiteral("select TYP_DOKLADU,CISLO,ODBERATEL_ID,DODAVATEL_ID,ZAKLAD_0,S_DPH_CELKEM,NAKLADY,ZISK_CASTKA,ZISK_PROC,DATUM_SPLATNOSTI,"
                                             "DATUM_ZAPLACENI,ZAKAZKA from JF where JF_ID=") +
                                  QString::number(id),
                              QStringLiteral("|")),
                 QStringLiteral("0|FA011|8|5|150|150|80|70|87.5|15.3.2024||Zakázka \"A\""));
        // The bound piece takes the invoice id, the header's customer and the header's store.
        QCOMPARE(count(QStringLiteral("ZB_ZBOZI_ID=71 and JF_ID=") + QString::number(id) + QStringLiteral(" and ODBERATEL_ID=8 and ZB_SKLAD_ID=2")), 1);
        QCOMPARE(count(QStringLiteral("ZB_ZBOZI_ID=72 and JF_ID is null")), 1);
        // After success the list and totals are cleared for the next invoice.
        QVERIFY(q.items().isEmpty());
        QCOMPARE(q.sellingTotal(), 0.0);
        // A proforma binds through JF_PF_ID and counts its own numbers.
        QVERIFY(q.AddItem(71));
        h.type = 1;
        h.number = QStringLiteral("ZF1");
        QCOMPARE(q.Create(h, &used, &next, &id), QString());
        // Proforma numbers follow their own series: ZF1 then ZF2.
        QCOMPARE(next, QStringLiteral("ZF2"));
        QCOMPARE(count(QStringLiteral("ZB_ZBOZI_ID=71 and JF_PF_ID=") + QString::number(id)), 1);
    }

    // A batch the engine refuses writes nothing and keeps the list, memo and totals.
    void quickInvoiceFailureKeepsTheList() {
        piece(81, QStringLiteral("F1"), 10, 5);
        QuickInvoiceCore q(db);
        QVERIFY(q.AddItem(81));
        QuickInvoiceCore::Header h;
        h.type = 0;
        h.number = QStringLiteral("FA1");
        h.issued = QDate(2024, 3, 1);
        h.paymentFormId = 9999;  // no such form of payment: the foreign key refuses
        QString used, next;
        // The whole batch fails, so neither the invoice nor the binding of F1 is left behind.
        QVERIFY(!q.Create(h, &used, &next).isEmpty());
        QCOMPARE(q.items().size(), 1);
        QCOMPARE(q.sellingTotal(), 10.0);
        QVERIFY(!q.memo().isEmpty());
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from JF")), 0);
        QCOMPARE(count(QStringLiteral("JF_ID is not null")), 0);
        // An empty header is refused as well.
        QVERIFY(!q.Create(QuickInvoiceCore::Header{}, &used, &next).isEmpty());
    }

    // Goods of a settled proforma move onto its invoice and into the store; an invoice without
    // a proforma is skipped.
    void proformaGoodsAssignment() {
        exec(QStringLiteral("insert into ZB_SKLAD(ZB_SKLAD_ID,POPIS) values(3,\"Sklad\")"));
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU,Z_PROFORMY_ID) values(91,\"ZF1\",1,0)"));
        // FA1 comes from proforma 91 through Z_PROFORMY_ID. FA2 has 0 there, which means no
        // proforma.
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU,Z_PROFORMY_ID) values(92,\"FA1\",0,91)"));
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU,Z_PROFORMY_ID) values(93,\"FA2\",0,0)"));
        piece(94, QStringLiteral("G1"), 1, 1);
        piece(95, QStringLiteral("G2"), 1, 1);
        exec(QStringLiteral("update ZB_ZBOZI set JF_PF_ID=91 where ZB_ZBOZI_ID=94"));
        // G2 has no proforma and is already on FA2, so it must stay as it is.
        exec(QStringLiteral("update ZB_ZBOZI set JF_PF_ID=0, JF_ID=93 where ZB_ZBOZI_ID=95"));
        QList<int> progress;
        // The callback receives the current row and the row count. Encoding them as row × 10 +
        // rows shows three calls, rows 1 to 3 of 3, one for each invoice in JF.
        QCOMPARE(AssignProformaGoods(db, 3, [&](int row, int rows) { progress << row * 10 + rows; }), QString());
        QCOMPARE(progress, (QList<int>{13, 23, 33}));
        // G1 moves from proforma 91 to invoice 92 and into store 3.
        QCOMPARE(count(QStringLiteral("ZB_ZBOZI_ID=94 and JF_ID=92 and ZB_SKLAD_ID=3")), 1);
        QCOMPARE(count(QStringLiteral("ZB_ZBOZI_ID=95 and JF_ID=93 and ZB_SKLAD_ID is null")), 1);
    }

    // The k-th chosen invoice fills row k + 6; an invoice without a customer gets the date only;
    // the sheet escapes what it shows.
    void postalReportCells() {
        exec(QStringLiteral("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,TITUL,JMENO,PRIJMENI,ULICE,MESTO,PSC) values(96,\"Firma <s.r.o.>\",\"Ing. \",\"Jan\",\"Nový\",\"Dlouhá 5\",\"Praha\",\"11000\")"));
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,ODBERATEL_ID) values(97,\"FA1\",96)"));
        exec(QStringLiteral("insert into JF(JF_ID,CISLO) values(98,\"FA2\")"));
        // Invoices keep the order they were chosen in: 98 fills row 6 and 97 fills row 7.
        const QList<PostalCell> cells = PostalReportCells(db, {98, 97}, QStringLiteral("1.3.2024"));
        QStringList flat;
        for (const PostalCell &c : cells)
            flat << QStringLiteral("%1,%2:%3").arg(QString::number(c.row), QString::number(c.column), c.text);
        // Invoice 98 has no customer, so it gets only the date cell. The name cell joins NAZEV
        // with the trimmed title fused to the first name, "Ing.Jan", then the surname. Columns 4
        // to 6 hold street, postcode and city.
        QCOMPARE(flat, (QStringList{QStringLiteral("6,1:1.3.2024"), QStringLiteral("7,1:1.3.2024"), QStringLiteral("7,3:Firma <s.r.o.> Ing.Jan Nový"),
                                    QStringLiteral("7,4:Dlouhá 5"), QStringLiteral("7,5:11000"), QStringLiteral("7,6:Praha")}));
        // Plain cell text is escaped only when the HTML sheet is built.
        QVERIFY(PostalReportHtml(cells).contains(QStringLiteral("<td>Firma &lt;s.r.o.&gt; Ing.Jan Nový</td>")));
    }
};

// Builds a main function without a GUI application, which is enough for these database tests.
QTEST_GUILESS_MAIN(TestGoods)
#include "tst_goods.moc"
