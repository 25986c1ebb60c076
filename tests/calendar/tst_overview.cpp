/*
 * Builds the events overview trees on a real database and compares their rendered text. Each test
 * calls AppendDayOverview, AppendAddressOverview or AppendOrderOverview into a
 * QList<OverviewNode>, then renders it with OverviewText, one line per node indented two spaces
 * per level. initTestCase must run first. It points the global SQLDATA at db, makes user 1 a
 * member of group 1 only, and inserts the rows every expected tree is built from. cleanupTestCase
 * resets SQLDATA and the session.
 */
#include "calendar/overview.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"

#include <QtTest>

// The events overview's trees on a real database: a few days, one address with everything linked
// to it, one order code; and that each mode shows only what the user may read.
class TestOverview : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // The connection the Append functions read from. initTestCase also makes it the global SQLDATA
    // for the whole run.
    TSQLDATA db;

    // QVERIFY2 returns only from this helper, so a failed insert is recorded but the calling slot
    // goes on running.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Group 9 is one the user is not in: those rows must stay out of every tree.
    void event(int id, const QString &date, const QString &from, const QString &to, const QString &title, int readGroup,
               const QString &order = "") {
        // An empty from or to becomes SQL NULL, and anything else becomes "date time"; event 3 has
        // both NULL and renders as "4.3.2027 - Celý den". The order code defaults to an empty
        // string literal, not NULL. Values are placed inside double-quoted literals as they are,
        // so the arguments passed here contain no double quote.
        exec(QString("insert into ku(ku_id,datum,cas_od,cas_do,nazev,f_cist,zakazka) values(%1,\"%2\",%3,%4,\"%5\",%6,\"%7\")")
                 .arg(QString::number(id), date, from.isEmpty() ? "NULL" : "\"" + date + " " + from + "\"",
                      to.isEmpty() ? "NULL" : "\"" + date + " " + to + "\"", title, QString::number(readGroup), order));
    }
    // Runs fill on an empty list and returns the rendered text, so one test can put several roots
    // into a single tree.
    QString tree(const std::function<void(QList<OverviewNode> &)> &fill) {
        QList<OverviewNode> nodes;
        fill(nodes);
        return OverviewText(nodes);
    }

private Q_SLOTS:
    // The expected trees show what the user can read: rows with f_cist 0 or 1 appear, and rows
    // with f_cist 9 never do, since Session::setGroups gives only group 1.
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        // Reset to nullptr in cleanupTestCase so nothing keeps using this connection after the
        // run.
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);

        // Events 1 and 2 share the day and the order code Z-7. Event 2 is in group 9 and must be
        // missing from the day, address and order trees.
        event(1, "2.3.2027", "9:00:00", "10:00:00", "Porada", 1, "Z-7");
        event(2, "2.3.2027", "8:00:00", "", "Tajné", 9, "Z-7");
        event(3, "4.3.2027", "", "", "Celý den", 0);
        // Task 1 is linked to order Z-7 and, further down, to address 10. Task 2 is in group 9 and
        // stays hidden.
        exec("insert into ukoly(ukoly_id,datum,nazev,f_cist,zakazka) values(1,\"2.3.2027\",\"Výkaz\",0,\"Z-7\")");
        exec("insert into ukoly(ukoly_id,datum,nazev,f_cist) values(2,\"2.3.2027\",\"Cizí úkol\",9)");
        // The trip has do_id 10, so it appears under address 10's "Kniha jízd" when trips are
        // switched on.
        exec("insert into kj(kj_id,datum,duvod,do_id,zakazka) values(1,\"2.3.2027\",\"Servis\",10,\"Z-7\")");

        // Address 10 fills many fields, 11 a few, and 12 only the short name. Empty fields stay as
        // empty comma slots in the root line, so 12 renders "PRA,,,,,,,,,,,,".
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,jmeno,prijmeni,mesto,f_cist) values(10,\"NOV\",\"Novák s.r.o.\",\"Jan\",\"Novák\",\"Praha\",0)");
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,prijmeni,f_cist) values(11,\"DVO\",\"Dvořák\",\"Dvořák\",0)");
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,f_cist) values(12,\"PRA\",0)");
        // Event 1 is linked to both 10 and 11, so in address 10's tree the event carries 11 as a
        // child. Event 2's link to 10 adds nothing because the event is in group 9.
        exec("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(10,1)");
        exec("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(11,1)");
        exec("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(10,2)");
        exec("insert into spoj_adresar_zakl_ukoly(adresar_zakl_id,ukoly_id) values(10,1)");
        // Notes 1 > 2 > 3; 1 and 3 linked: 3 shows inside 1's subtree only.
        exec("insert into poznamky(poznamky_id,nazev,nadriz_id,f_cist) values(1,\"Smlouvy\",0,0)");
        // Note 2 has parent 1, and note 3 below has parent 2, which makes the chain 1 > 2 > 3.
        exec("insert into poznamky(poznamky_id,nazev,nadriz_id,f_cist) values(2,\"2027\",1,0)");
        exec("insert into poznamky(poznamky_id,nazev,nadriz_id,f_cist) values(3,\"Nájem\",2,0)");
        exec("insert into spoj_adresar_zakl_poznamky(adresar_zakl_id,poznamky_id) values(10,1)");
        exec("insert into spoj_adresar_zakl_poznamky(adresar_zakl_id,poznamky_id) values(10,3)");
        // zhotovitel_id 10 ties the revision to address 10. The expected line shows both dates as
        // a range.
        exec("insert into evidence_revizi(evidence_revizi_id,cislo,datum_revize,datum_dalsi_revize,revidovane_zarizeni,zhotovitel_id,f_cist) "
             "values(1,\"R-1\",\"1.2.2027\",\"1.2.2028\",\"Kotel\",10,0)");
        // Invoice 1 (typ 0) appears under "Faktury vydané" with its base amount shown to two
        // decimals, 1500.5 as "1500.50". Invoice 2 is in group 9 and stays out.
        exec("insert into jf(jf_id,typ_dokladu,cislo,odberatel_id,datum_vystaveni,zaklad_celkem,zakazka,f_cist) values(1,0,\"2027001\",10,\"3.3.2027\",1500.5,\"Z-7\",0)");
        exec("insert into jf(jf_id,typ_dokladu,cislo,odberatel_id,datum_vystaveni,zaklad_celkem,f_cist) values(2,1,\"Z2027\",10,\"3.3.2027\",99,9)");
        // The bank line is linked to address 10 and renders as "5.3.2027 1500.50 Kč  2027001".
        exec("insert into bu_vypis(bu_vypis_id,datum,castka,variabilni,adresar_zakl_id) values(1,\"5.3.2027\",1500.5,\"2027001\",10)");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // Three consecutive days from 2.3.2027, each call adding one root. The first option switches
    // trips on, as the check after the QCOMPARE shows. On 3.3.2027 the root has no children even
    // though invoice 1 is dated that day.
    void days() {
        const QString text = tree([&](QList<OverviewNode> &n) {
            for (int i = 0; i < 3; ++i)
                AppendDayOverview(db, n, QDate(2027, 3, 2).addDays(i), OverviewOptions{true, true});
        });
        // Three roots in date order; a heading only where it has items; group 9's rows left out.
        QCOMPARE(text, QString("2.3.2027 Úterý\n"
                               "  Kalendář\n"
                               "    2.3.2027 9:00-10:00 Porada  [2 1]\n"
                               "  Úkoly\n"
                               "    2.3.2027 Výkaz  [3 1]\n"
                               "  Kniha jízd\n"
                               "    2.3.2027 Servis  [5 1]\n"
                               "3.3.2027 Středa\n"
                               "4.3.2027 Čtvrtek\n"
                               "  Kalendář\n"
                               "    4.3.2027 - Celý den  [2 3]\n"));
        // Without trips their heading is gone.
        QVERIFY(!tree([&](QList<OverviewNode> &n) { AppendDayOverview(db, n, QDate(2027, 3, 2), OverviewOptions{false, true}); })
                     .contains("Kniha jízd"));
    }

    // With both options on, address 10 gets a root line and then a fixed run of headings. Headings
    // appear even when empty, as "Faktury došlé" and the "Zboží" ones do. Note 3 is linked
    // directly but shows only inside note 1's subtree.
    void address() {
        QList<OverviewNode> nodes;
        AppendAddressOverview(db, nodes, 10, OverviewOptions{true, true});
        QCOMPARE(OverviewText(nodes),
                 QString("NOV,Novák s.r.o.,,Jan,Novák,,,,Praha,,,,\n"
                         "  Kalendář\n"
                         "    2.3.2027 9:00-10:00 Porada  [2 1]\n"
                         "      DVO,Dvořák,Dvořák  [1 11]\n"
                         "  Úkoly\n"
                         "    2.3.2027 Výkaz  [3 1]\n"
                         "  Poznámky\n"
                         "    Smlouvy  [4 1]\n"
                         "      2027  [4 2]\n"
                         "        Nájem  [4 3]\n"
                         "  Kniha jízd\n"
                         "    2.3.2027 Servis  [5 1]\n"
                         "  Revize\n"
                         "    1.2.2027-1.2.2028 R-1 Kotel  [6 1]\n"
                         "  Faktury došlé\n"
                         "  Faktury zálohové\n"
                         "  Faktury vydané\n"
                         "    2027001-3.3.2027  1500.50  [7 1]\n"
                         "  Zboží - dodavatel\n"
                         "  Zboží - odběratel\n"
                         "  Zboží - výrobce\n"
                         "  Bankovní výpisy\n"
                         "    5.3.2027 1500.50 Kč  2027001  [9 1]\n"));
        // The nodes list is flat and in display order: 0 is the root, 1 the "Kalendář" heading, 2
        // event 1, and 3 the linked address 11 under it.
        QCOMPARE(nodes.first().look, OverviewNode::Look::Root);
        QCOMPARE(nodes.at(1).look, OverviewNode::Look::Heading);
        QCOMPARE(nodes.at(3).look, OverviewNode::Look::Address);

        // An entry with nothing linked shows every heading but "Revize"; without sub-notes a
        // linked note stands alone.
        nodes.clear();
        // Address 12 has nothing linked, and trips are off, so only the root and ten headings
        // remain. There is no "Kniha jízd", and "Revize" is missing as well.
        AppendAddressOverview(db, nodes, 12, OverviewOptions{false, false});
        QCOMPARE(OverviewText(nodes), QString("PRA,,,,,,,,,,,,\n  Kalendář\n  Úkoly\n  Poznámky\n  Faktury došlé\n  Faktury zálohové\n"
                                              "  Faktury vydané\n  Zboží - dodavatel\n  Zboží - odběratel\n  Zboží - výrobce\n  Bankovní výpisy\n"));
        nodes.clear();
        // With the second option off, notes 1 and 3 are listed side by side at the top level. Note
        // 2, which is not linked, is gone, and Nájem comes before Smlouvy.
        AppendAddressOverview(db, nodes, 10, OverviewOptions{false, false});
        const QString flat = OverviewText(nodes);
        QVERIFY(flat.contains("  Poznámky\n    Nájem  [4 3]\n    Smlouvy  [4 1]\n  Revize\n"));
    }

    // The order tree uses its own set of headings: no notes, revisions or bank lines, and a single
    // "Zboží". The trip coded Z-7 is absent because trips are off.
    void order() {
        QList<OverviewNode> nodes;
        AppendOrderOverview(db, nodes, "Z-7", OverviewOptions{false, true});
        QCOMPARE(OverviewText(nodes), QString("Z-7\n"
                                              "  Kalendář\n"
                                              "    2.3.2027 9:00-10:00 Porada  [2 1]\n"
                                              "  Úkoly\n"
                                              "    2.3.2027 Výkaz  [3 1]\n"
                                              "  Faktury došlé\n"
                                              "  Faktury zálohové\n"
                                              "  Faktury vydané\n"
                                              "    2027001-3.3.2027  1500.50  [7 1]\n"
                                              "  Zboží\n"));
        // A quote in the code stays inside its literal.
        nodes.clear();
        // Nothing matches this code, so the tree is the root plus the six order headings: 1 + 6 =
        // 7 nodes.
        AppendOrderOverview(db, nodes, "Z\"7", OverviewOptions{});
        QCOMPARE(nodes.size(), 7);
    }
};

QTEST_GUILESS_MAIN(TestOverview)
#include "tst_overview.moc"
