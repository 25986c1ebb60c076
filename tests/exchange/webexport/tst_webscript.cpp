/*
 * Tests how the web export script is built, with no MySQL server. The tests cover literal
 * escaping, grouping rows into insert statements, leaving out goods the web already has, parsing
 * the tunnel's key answer, and the plan's generated SELECT statements. The later slots run
 * BuildWebScript on the schema database that initDatabase fills, so they rely on declaration
 * order. FakeWeb supplies the web's keys or fails like a broken tunnel. manyGoods adds 2500 goods
 * and comes last, so no other test sees them.
 */
#include "data/mkdataset.h"
#include "data/sqldata.h"
#include "exchange/webexport/webexport.h"
#include "tests/support/schemadatabase.h"

#include <QtTest>

namespace {

// Builds an in-memory dataset: the header as the first comma-encoded line, then each row with the
// column indexes that are NULL. Rows beyond nulls get none; for example, nulls {{1}} marks column
// 1 of row 0 as NULL.
TMKDATASET dataset(const QStringList &header, const QList<QStringList> &rows, const QList<QList<int>> &nulls = {}) {
    TMKDATASET d;
    d.lines() << EncodeCommaLine(header);
    for (qsizetype i = 0; i < rows.size(); ++i)
        d.AppendLine(EncodeCommaLine(rows.at(i)), i < nulls.size() ? nulls.at(i) : QList<int>{});
    return d;
}

// Deletes carry 0 rows and are skipped, so the list holds only insert sizes, optionally for one
// step.
QList<int> rowCounts(const QList<WebStatement> &statements, int step = -1) {
    QList<int> counts;
    for (const WebStatement &s : statements)
        if (s.rows > 0 && (step < 0 || s.step == step))
            counts << s.rows;
    return counts;
}

// Every insert is whole: its head on the first line, one value group per line, "," between them
// and ";" after the last.
void checkInsertShape(const WebStatement &s, const QString &table) {
    QVERIFY2(s.lines.first().startsWith(QStringLiteral("insert into ") + table + QLatin1Char('(')), qPrintable(s.lines.first()));
    // One line per row, so a statement of n rows spans n lines.
    QCOMPARE(s.lines.size(), qsizetype(s.rows));
    for (qsizetype i = 0; i + 1 < s.lines.size(); ++i)
        QVERIFY(s.lines.at(i).endsWith(QStringLiteral("),")));
    QVERIFY(s.lines.last().endsWith(QStringLiteral(");")));
}

// Keys of the web as a fake: given, or failing like a broken tunnel.
class FakeWeb : public WebConnection {
public:
    QSet<QString> keys;
    bool fail = false;
    bool open() override { return true; }
    QString failureMessage() const override { return QStringLiteral("Nepodařilo se přihlásit k FTP !"); }
    QString lastError() const override { return QStringLiteral("HTTP 500"); }
    // Escapes with the single-byte function, matching the expected texts in these tests.
    WebEscape escaper() const override { return MySqlEscapeSingleByte; }
    // Records the key query so a test can check it, then either answers with keys or fails.
    bool readKeys(const QString &sql, QSet<QString> *k) override {
        lastKeySql = sql;
        if (fail)
            return false;
        *k = keys;
        return true;
    }
    // Sending is not tested here, so no errors come back.
    QStringList run(const QList<WebStatement> &) override { return {}; }
    int batchLimit() const override { return 1; }
    void close() override {}
    QString lastKeySql;
};

const int kGoods = 10;  // the plan's step of the goods
// The manufacturers' step, just before the goods.
const int kMakers = 9;

}  // namespace

class TestWebScript : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Connected in initDatabase. badPrefixIsRefused passes it still unconnected.
    TSQLDATA db;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Takes the text between the last "('" on a line and the next quote. For "('A-2','Druhý',"
    // that is A-2, since ZB_CISLO is the first column.
    QStringList goodsNumbers(const QList<WebStatement> &statements) {
        QStringList numbers;
        for (const WebStatement &s : statements)
            if (s.step == kGoods && s.rows > 0)
                for (const QString &line : s.lines) {
                    const qsizetype open = line.lastIndexOf(QStringLiteral("('"));
                    numbers << line.mid(open + 2, line.indexOf(QLatin1Char('\''), open + 2) - open - 2);
                }
        return numbers;
    }

private Q_SLOTS:
    void literals_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QString>("expected");
        // isNull decides, not the text: the same empty value gives NULL here and '' below.
        QTest::newRow("NULL stays NULL") << "" << true << "NULL";
        QTest::newRow("empty text is a text") << "" << false << "''";
        QTest::newRow("single quote") << "O'Brien" << false << "'O\\'Brien'";
        QTest::newRow("double quote") << "17\" monitor" << false << "'17\\\" monitor'";
        QTest::newRow("backslash") << "C:\\data\\n" << false << "'C:\\\\data\\\\n'";
        // Backslash and quote are escaped separately: a\'b becomes a, then two backslashes, then
        // backslash-quote, then b.
        QTest::newRow("backslash before a quote") << "a\\'b" << false << "'a\\\\\\'b'";
        QTest::newRow("line breaks") << "a\r\nb" << false << "'a\\r\\nb'";
        QTest::newRow("NUL and Ctrl+Z") << QString(QChar(0)) + QChar(0x1a) << false << "'\\0\\Z'";
        // Non-ASCII letters pass through unchanged.
        QTest::newRow("Czech letters as they are") << "Žluťoučký kůň" << false << "'Žluťoučký kůň'";
        // Numbers are quoted too.
        QTest::newRow("decimal number") << "1234.5" << false << "'1234.5'";
    }
    void literals() {
        QFETCH(QString, value);
        QFETCH(bool, isNull);
        QTEST(MySqlLiteral(value, isNull, MySqlEscapeSingleByte), "expected");
    }

    void compactInserts_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QList<int>>("statements");
        // A compact insert carries at most 1000 rows, so 2500 gives 1000, 1000 and 500.
        QTest::newRow("2500 rows compact") << 2500 << true << QList<int>{1000, 1000, 500};
        QTest::newRow("exactly 1000") << 1000 << true << QList<int>{1000};
        QTest::newRow("1001") << 1001 << true << QList<int>{1000, 1};
        QTest::newRow("one row") << 1 << true << QList<int>{1};
        // With no rows only the delete remains.
        QTest::newRow("no rows") << 0 << true << QList<int>{};
        QTest::newRow("row by row") << 3 << false << QList<int>{1, 1, 1};
    }
    void compactInserts() {
        QFETCH(int, rows);
        QFETCH(bool, compact);
        QList<QStringList> data;
        for (int i = 0; i < rows; ++i)
            data << QStringList{QString::number(i + 1), QStringLiteral("Velikost %1").arg(i)};
        // No key column and no keys means replace mode, so a delete comes first.
        const QList<WebStatement> s = ComposeWebTable(0, "v_zb_velikost", dataset({"ZB_VELIKOST_ID", "POPIS"}, data), {}, nullptr, compact,
                                                      MySqlEscapeSingleByte);
        QCOMPARE(s.first().lines, QStringList{"Delete from v_zb_velikost;"});
        QTEST(rowCounts(s), "statements");
        for (qsizetype i = 1; i < s.size(); ++i)
            checkInsertShape(s.at(i), "v_zb_velikost");
        // The first line holds the head and the first row. It ends with "," when more rows follow
        // and with ";" for a single row.
        if (rows > 0)
            QCOMPARE(s.at(1).lines.first(), QStringLiteral("insert into v_zb_velikost(ZB_VELIKOST_ID,POPIS) values('1','Velikost 0')")
                                                 + (s.at(1).rows > 1 ? "," : ";"));
    }

    // Rows already on the web are left out, and a statement starts with the first row it
    // carries: with the first rows of a page left out the statement still has its head.
    void addModeLeavesOutWhatTheWebHas_data() {
        QTest::addColumn<QStringList>("onTheWeb");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("first two on the web")
            << QStringList{"A-1", "A-2"} << true
            << QStringList{"insert into clanek(ZB_CISLO,NAZEV) values('A-3','Třetí'),", "('A-4','Čtvrtý');"};
        QTest::newRow("row by row") << QStringList{"A-1", "A-3"} << false
                                    << QStringList{"insert into clanek(ZB_CISLO,NAZEV) values('A-2','Druhý');",
                                                   "insert into clanek(ZB_CISLO,NAZEV) values('A-4','Čtvrtý');"};
        QTest::newRow("all on the web") << QStringList{"A-1", "A-2", "A-3", "A-4"} << true << QStringList{};
        // Keys match whole. A-, A-11 and a quoted "A-1" match none of A-1 to A-4, so all four go.
        QTest::newRow("a key is no part of another") << QStringList{"A-", "A-11", "\"A-1\""} << true
            << QStringList{"insert into clanek(ZB_CISLO,NAZEV) values('A-1','První'),", "('A-2','Druhý'),", "('A-3','Třetí'),",
                           "('A-4','Čtvrtý');"};
    }
    void addModeLeavesOutWhatTheWebHas() {
        QFETCH(QStringList, onTheWeb);
        QFETCH(bool, compact);
        const QSet<QString> keys(onTheWeb.begin(), onTheWeb.end());
        const TMKDATASET rows = dataset({"ZB_CISLO", "NAZEV"}, {{"A-1", "První"}, {"A-2", "Druhý"}, {"A-3", "Třetí"}, {"A-4", "Čtvrtý"}});
        // Add mode never empties the web's table.
        QTEST(WebScriptLines(ComposeWebTable(10, "clanek", rows, "zb_cislo", &keys, compact, MySqlEscapeSingleByte)), "lines");
    }

    void nullsAndNumbers() {
        // A-1 marks ZB_HMOTNOST as NULL. A-2 has no nulls, so its empty values become ''.
        const TMKDATASET rows = dataset({"ZB_CISLO", "ZB_HMOTNOST", "ZB_CENA"}, {{"A-1", "", "1234.5"}, {"A-2", "", ""}}, {{1}, {}});
        const QList<WebStatement> s = ComposeWebTable(10, "clanek", rows, "zb_cislo", nullptr, true, MySqlEscapeSingleByte);
        QCOMPARE(s.at(1).lines, (QStringList{"insert into clanek(ZB_CISLO,ZB_HMOTNOST,ZB_CENA) values('A-1',NULL,'1234.5'),", "('A-2','','');"}));
    }

    void tunnelKeys_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("usual") << "\"A-1\";\"A-2\";" << QStringList{"A-1", "A-2"};
        // Leading blanks, CRLF and a missing final separator are accepted.
        QTest::newRow("no closing separator, blanks") << "  \"A-1\";\r\n\"A-2\"\r\n" << QStringList{"A-1", "A-2"};
        // A quoted key may contain the separator, and a doubled quote stands for one.
        QTest::newRow("separator and quotes inside") << "\"a;b\";\"17\"\" LCD\";" << QStringList{"a;b", "17\" LCD"};
        QTest::newRow("empty web") << "" << QStringList{};
        // An empty quoted key still counts as a key.
        QTest::newRow("empty key") << "\"\";\"X\";" << QStringList{"", "X"};
    }
    void tunnelKeys() {
        QFETCH(QString, answer);
        QFETCH(QStringList, keys);
        QCOMPARE(ParseTunnelKeys(answer), QSet<QString>(keys.begin(), keys.end()));
    }

    void planStatements() {
        const WebExportStep &goods = kWebExportPlan[kGoods];
        // Page 2 of 1000 skips 2000 rows. The two chosen stores become an IN list, and the day and
        // ZB are selected as constants.
        QCOMPARE(WebPageStatement(goods, WebStoreCondition({1, 3}), QDate(2026, 12, 13), 1000, 2),
                 QStringLiteral("Select first 1000 SKIP 2000 CISLO as ZB_CISLO,NAZEV,VYROBCE_ID as ZB_VYROBCE_ID,ZB_MJ_ID,ZB_URCENI_ID,"
                                "ZB_MATERIAL_ID,ZB_BARVA_ID,ZB_KATEGORIE_ID,ZB_DRUH_ID,ZB_VELIKOST_ID,ZB_STAV_ID,ZB_SKLAD_ID,POCET as ZB_POCET,"
                                "POPIS_ZBOZI as ZB_POPIS_ZBOZI,HMOTNOST as ZB_HMOTNOST,P_ZARUKA as ZB_ZARUKA,P_CENA as ZB_CENA,"
                                "P_CENA as ZB_CENA_S_DPH,POPIS_ZBOZI as TEXT_ZACATEK,\"1\" as ZB,CISLO as LINK,\"2026-12-13 00:00:00\" as DAT_VYDANI "
                                "from zb_zbozi  WHERE ((JF_ID is null) or (JF_ID=0)) and ((JF_PF_ID is null) or (JF_PF_ID=0))  and "
                                "(ZB_SKLAD_ID in (1,3))  order by zb_zbozi_id;"));
        // Uses the web prefix and the lower-case key column.
        QCOMPARE(WebKeyStatement("v_", goods), QStringLiteral("select zb_cislo from v_clanek;"));
        // A page size of 0 leaves out the first/skip clause.
        QCOMPARE(WebPageStatement(kWebExportPlan[1], {}, QDate(2026, 12, 13), 0, 0),
                 QStringLiteral("Select  ZB_URCENI_ID,POPIS,PRIORITA from zb_urceni  order by zb_urceni_id;"));
        // The store choice narrows the goods only.
        QCOMPARE(WebCountStatement(kWebExportPlan[3], WebStoreCondition({1})), QStringLiteral("Select count(*) from zb_sklad ;"));
        QVERIFY(IsValidWebPrefix("vesto_2"));
        // A prefix with spaces or semicolons is refused.
        QVERIFY(!IsValidWebPrefix("x; drop table a;"));
    }

    void badPrefixIsRefused() {
        WebExportOptions options;
        options.prefix = "v`; drop";
        // Refused before anything is read: no statements, and an error that names the prefix.
        const WebExportResult r = BuildWebScript(db, options, nullptr);
        QVERIFY(!r.ok);
        QVERIFY(r.statements.isEmpty());
        QVERIFY(r.errors.value(0).contains("v`; drop"));
    }

    // --- on a real Firebird database ---
    void initDatabase() {
        const QString e = CreateSchemaDatabase(tdb);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        // A second store, so the store choice has something to narrow.
        exec("insert into ZB_SKLAD(ZB_SKLAD_ID,POPIS,PRIORITA) values(2,\"Sklad 2\",1)");
        exec("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV_ZKRACENY,NAZEV) values(101,\"VYR\",\"Výrobce \"\"Á\"\" s.r.o.\")");
        // Maker 102 has no goods, and 103's only goods is on a proforma.
        exec("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV_ZKRACENY,NAZEV) values(102,\"BEZ\",\"Bez zboží\")");
        exec("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV_ZKRACENY,NAZEV) values(103,\"FAK\",\"Jen fakturované\")");
        // Values follow the insert below: ID, number, name, maker, store, JF_ID, JF_PF_ID, price,
        // description. A-3 is invoiced (JF_ID 5) and A-4 on a proforma (JF_PF_ID 7). A-5 has zeros
        // there, which count as none, and no maker.
        const char *goods[] = {
            "1,\"A-1\",\"Žluťoučký kůň\",101,1,NULL,NULL,1234.5,\"O'Brien \"\"17\"\"\"\" C:\\cesta\\n\"",
            "2,\"A-2\",\"Druhý\",101,2,NULL,NULL,10,\"\"",
            "3,\"A-3\",\"Fakturované\",101,1,5,NULL,10,\"\"",
            "4,\"A-4\",\"Na proformě\",103,1,NULL,7,10,\"\"",
            "5,\"A-5\",\"Bez výrobce\",NULL,1,0,0,10,\"\"",
        };
        for (const char *g : goods)
            exec(QStringLiteral("insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,VYROBCE_ID,ZB_SKLAD_ID,JF_ID,JF_PF_ID,P_CENA,POPIS_ZBOZI) values(%1)")
                     .arg(QString::fromUtf8(g)));
    }

    void exportFromTheDatabase_data() {
        QTest::addColumn<QList<int>>("stores");
        QTest::addColumn<QStringList>("goods");
        // No store chosen means all stores.
        QTest::newRow("all stores (none chosen)") << QList<int>{} << QStringList{"A-1", "A-2", "A-5"};
        QTest::newRow("store 1") << QList<int>{1} << QStringList{"A-1", "A-5"};
        QTest::newRow("both stores") << QList<int>{1, 2} << QStringList{"A-1", "A-2", "A-5"};
    }
    void exportFromTheDatabase() {
        QFETCH(QList<int>, stores);
        WebExportOptions options;
        options.storeIds = stores;
        options.prefix = "v_";
        options.exportDay = QDate(2026, 12, 13);
        const WebExportResult r = BuildWebScript(db, options, nullptr);
        QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
        QCOMPARE(r.steps.size(), qsizetype(kWebExportStepCount));
        // Goods on an issued or a proforma invoice are never published.
        QTEST(goodsNumbers(r.statements), "goods");
        // Each code table and the manufacturers are replaced; the goods only added to.
        QStringList deletes;
        // Statements with no rows are the deletes, one per replaced table in plan order; the goods
        // step has none.
        for (const WebStatement &s : r.statements)
            if (s.rows == 0)
                deletes << s.lines.first();
        QCOMPARE(deletes, (QStringList{"Delete from v_zb_velikost;", "Delete from v_zb_urceni;", "Delete from v_zb_stav;", "Delete from v_zb_sklad;",
                                       "Delete from v_zb_mj;", "Delete from v_zb_material;", "Delete from v_zb_kategorie;", "Delete from v_zb_druh;",
                                       "Delete from v_zb_barva;", "Delete from v_zb_vyrobce;"}));
        // Manufacturers with goods, each once (three goods of 101), without regard to invoices.
        const QStringList makers = WebScriptLines(r.statements).filter("v_zb_vyrobce(");
        // The filter keeps only the head line, with 101 once although it has three goods. The
        // count of 2 below is 101 and 103, whose only goods is on a proforma; 102, without goods,
        // is absent.
        QCOMPARE(makers, QStringList{"insert into v_zb_vyrobce(ZB_VYROBCE_ID,POPIS) values('101','Výrobce \\\"Á\\\" s.r.o.'),"});
        QCOMPARE(rowCounts(r.statements, kMakers), QList<int>{2});
        QCOMPARE(r.steps.at(kMakers).rows, 2);
        const QStringList druh = WebScriptLines(r.statements).filter("v_zb_druh(");
        // zb_druh holds only the schema's own row.
        QCOMPARE(druh, QStringList{"insert into v_zb_druh(ZB_DRUH_ID,POPIS,PRIORITA) values('1','Neurčeno','1');"});
    }

    void goodsRowValues() {
        WebExportOptions options;
        options.exportDay = QDate(2026, 12, 13);
        options.compact = false;
        // With no connection there are no keys, so all three publishable goods go, and with no
        // prefix the table is plain clanek.
        const WebExportResult r = BuildWebScript(db, options, nullptr);
        const QStringList goods = WebScriptLines(r.statements).filter("into clanek(");
        QCOMPARE(goods.size(), 3);
        // The empty code columns become NULL. The description is escaped twice, as ZB_POPIS_ZBOZI
        // and again as TEXT_ZACATEK.
        QCOMPARE(goods.first(),
                 QStringLiteral("insert into clanek(ZB_CISLO,NAZEV,ZB_VYROBCE_ID,ZB_MJ_ID,ZB_URCENI_ID,ZB_MATERIAL_ID,ZB_BARVA_ID,ZB_KATEGORIE_ID,"
                                "ZB_DRUH_ID,ZB_VELIKOST_ID,ZB_STAV_ID,ZB_SKLAD_ID,ZB_POCET,ZB_POPIS_ZBOZI,ZB_HMOTNOST,ZB_ZARUKA,ZB_CENA,"
                                "ZB_CENA_S_DPH,TEXT_ZACATEK,ZB,LINK,DAT_VYDANI) values('A-1','Žluťoučký kůň','101',NULL,NULL,NULL,NULL,NULL,NULL,"
                                "NULL,NULL,'1',NULL,'O\\'Brien \\\"17\\\"\\\" C:\\\\cesta\\\\n',NULL,NULL,'1234.5','1234.5',"
                                "'O\\'Brien \\\"17\\\"\\\" C:\\\\cesta\\\\n','1','A-1','2026-12-13 00:00:00');"));
    }

    void webKeysDecide() {
        FakeWeb web;
        // With A-1 and A-5 on the web, A-2 is the only publishable goods left.
        web.keys = {"A-1", "A-5"};
        WebExportOptions options;
        options.prefix = "v_";
        WebExportResult r = BuildWebScript(db, options, &web);
        QVERIFY(r.ok);
        QCOMPARE(web.lastKeySql, QStringLiteral("select zb_cislo from v_clanek;"));
        QCOMPARE(goodsNumbers(r.statements), QStringList{"A-2"});

        // Keys that cannot be read leave the goods out (never all of them again); the code
        // tables still go.
        web.fail = true;
        r = BuildWebScript(db, options, &web);
        QVERIFY(!r.ok);
        QVERIFY(goodsNumbers(r.statements).isEmpty());
        QVERIFY(!r.steps.at(kGoods).written);
        // The error joins failureMessage and lastError with CRLF.
        QCOMPARE(r.errors, QStringList{"Nepodařilo se přihlásit k FTP !\r\nHTTP 500"});
        // The manufacturers are still sent.
        QCOMPARE(rowCounts(r.statements, kMakers), QList<int>{2});
    }

    // Goods are read in pages of 1000; statements do not follow the pages but the rows emitted.
    void manyGoods() {
        // Adds 2500 goods in store 1, IDs 1000 to 3499 numbered M-1000 to M-3499.
        exec("execute block as declare i integer = 1000; begin while (i < 3500) do begin "
             "insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,ZB_SKLAD_ID) values(:i, 'M-' || :i, 'Zboží', 1); i = i + 1; end end");
        FakeWeb web;
        // All publishable fixture goods are on the web, so only M goods are sent.
        web.keys = {"A-1", "A-2", "A-5"};
        WebExportOptions options;
        WebExportResult r = BuildWebScript(db, options, &web);
        QVERIFY(r.ok);
        QCOMPARE(rowCounts(r.statements, kGoods), (QList<int>{1000, 1000, 500}));
        const QStringList numbers = goodsNumbers(r.statements);
        QCOMPARE(numbers.size(), 2500);
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 2500);
        // Pages are ordered by ID, so M-1000 comes first.
        QCOMPARE(numbers.first(), QStringLiteral("M-1000"));
        for (const WebStatement &s : r.statements)
            if (s.step == kGoods)
                checkInsertShape(s, "clanek");

        // With the first 1,200 goods on the web, the second page's statement begins at its
        // 201st row.
        for (int i = 0; i < 1200; ++i)
            web.keys << QStringLiteral("M-%1").arg(1000 + i);
        r = BuildWebScript(db, options, &web);
        // 2500 − 1200 = 1300 new rows regroup into 1000 and 300, starting at M-2200.
        QCOMPARE(rowCounts(r.statements, kGoods), (QList<int>{1000, 300}));
        QCOMPARE(goodsNumbers(r.statements).first(), QStringLiteral("M-2200"));

        int calls = 0;
        // The callback returns true for calls 1 and 2 and false on the third, which cancels. A
        // cancelled build keeps no statements, and each progress report must give the full step
        // count.
        r = BuildWebScript(db, options, &web, [&](const WebProgress &p) { return ++calls < 3 && p.steps == kWebExportStepCount; });
        QVERIFY(r.cancelled);
        QVERIFY(r.statements.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWebScript)
#include "tst_webscript.moc"
