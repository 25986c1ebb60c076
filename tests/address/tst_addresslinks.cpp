/*
 * Checks the address-link helpers without widgets on a real schema database. The helpers are the
 * filter fragment that AddressFilterFragment appends after the address table for the browse and
 * pick forms, the pick query's rows, the link statements and table-name check, and
 * AddressLinkList. initTestCase inserts categories 3 and 5, five addresses with different read
 * groups and category rows, and event row 10. Each fragment is compared as text and then run
 * behind a select, so the expected keys show what it actually filters. frameList deletes address 2
 * at its end, while browseFormGivesTheMainCategory still expects that row, so frameList must run
 * after it.
 */
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "records/address/addresslinks.h"
#include "tests/support/schemadatabase.h"

#include <QtTest>

// The address-link frame's statements and list, and the category strip's address filter, on a
// real database.
class TestAddressLinks : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Runs a query and keeps only the first column of each row, trimmed and joined by commas, e.g.
    // "1,3,5".
    QString ids(const QString &sql) {
        QStringList rows;
        db.SelectList(sql, false, rows, "\t");
        for (QString &r : rows)
            r = r.section('\t', 0, 0).trimmed();
        return rows.join(',');
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        for (int c : {3, 5})
            exec(QString("insert into adresar_c_kat(adresar_c_kat_id,adresar_c_kat_nazev) values(%1,\"K%1\")").arg(c));
        // 1: main 3, also 5; 2: main 5; 3: no category; 4: read group 2; 5: read group 0, also (not main) 3.
        const char *rows[] = {"1,\"Alfa\",\"A\",\"Jan\",NULL,1", "2,\"Beta, a.s.\",\"B\",NULL,\"Nová\",1", "3,\"Gama\",\"C\",NULL,NULL,1",
                              "4,\"Delta\",\"D\",NULL,NULL,2", "5,\"Epsilon\",\"E\",NULL,NULL,0"};
        // Each row text fills the column list as given: key, name, short name, first name, last
        // name, read group.
        for (const char *r : rows)
            exec(QString("insert into adresar_zakl(adresar_zakl_id,nazev,nazev_zkraceny,jmeno,prijmeni,f_cist) values(%1)").arg(r));
        // Each entry is address, category and main flag: address 1 has main category 3 plus 5, and
        // address 5 has 3 but not as main.
        const char *cats[] = {"1,3,1", "1,5,0", "2,5,1", "5,3,0"};
        for (const char *c : cats)
            exec(QString("insert into adresar_zakl_kat(adresar_zakl_id,adresar_c_kat_id,hlavni) values(%1)").arg(c));
        exec("insert into ku(ku_id,datum,nazev) values(10,\"1.1.2024\",\"Porada\")");
    }
    void cleanupTestCase() { SQLDATA = nullptr; }

    void filterFragment_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("categoryFilter");
        QTest::addColumn<QString>("categories");
        QTest::addColumn<QString>("groups");  // "-" = read filter off
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("expected");
        const int browse = int(AddressFilterForm::Browse), pick = int(AddressFilterForm::Pick);
        // With the category filter off, the categories are ignored; with no read filter either,
        // all five addresses show.
        QTest::newRow("browse, nothing") << browse << false << "3" << "-" << "" << "1,2,3,4,5";
        // An empty category list adds no condition even with the filter on. In the next row only
        // address 2, whose main category is 5, drops out: 3 and 4 have no category, and 5 has 3
        // only as a non-main one, so all three pass the null test.
        QTest::newRow("browse, filter on without categories") << browse << true << "" << "-" << "" << "1,2,3,4,5";
        // Only the main category counts; addresses without one always show.
        QTest::newRow("browse, category 3")
            << browse << true << "3" << "-"
            << " where ((adresar_zakl_kat.adresar_c_kat_id is null) or (adresar_zakl_kat.adresar_c_kat_id in (3)))" << "1,3,4,5";
        // Address 4 is readable only by group 2, which is not in 1,7, so it is the one left out.
        QTest::newRow("browse, read filter")
            << browse << false << "" << "1,7"
            << " where ((adresar_zakl.f_cist is null) or (adresar_zakl.f_cist=0) or (adresar_zakl.f_cist in (1,7)))" << "1,2,3,5";
        // Every address passes the category part (1 and 2 by their main category, the rest by
        // having none), and the group part drops 4.
        QTest::newRow("browse, both")
            << browse << true << "5,3" << "1"
            << " where ((adresar_zakl_kat.adresar_c_kat_id is null) or (adresar_zakl_kat.adresar_c_kat_id in (5,3))) and "
               "((adresar_zakl.f_cist is null) or (adresar_zakl.f_cist=0) or (adresar_zakl.f_cist in (1)))"
            << "1,2,3,5";
        // An empty group list keeps only the null-or-0 test, which only address 5 passes. In the
        // pick row below, the join has no main-only limit: 2 drops out since its only category is
        // 5, and 4 drops out again by its group.
        QTest::newRow("browse, user in no group")
            << browse << false << "" << "" << " where ((adresar_zakl.f_cist is null) or (adresar_zakl.f_cist=0))" << "5";
        // Any category counts in the pick form: 1 and 5 have 3 among theirs.
        QTest::newRow("pick, category 3")
            << pick << true << "3" << "1"
            << " where ((adresar_zakl_kat1.adresar_c_kat_id is null) or (adresar_zakl_kat1.adresar_c_kat_id in (3))) and "
               "((adresar_zakl.f_cist is null) or (adresar_zakl.f_cist=0) or (adresar_zakl.f_cist in (1)))"
            << "1,3,5";
    }
    void filterFragment() {
        QFETCH(int, form);
        QFETCH(bool, categoryFilter);
        QFETCH(QString, categories);
        QFETCH(QString, groups);
        QFETCH(QString, where);
        QFETCH(QString, expected);
        AddressFilter f;
        f.categoryFilter = categoryFilter;
        for (const QString &c : categories.split(',', Qt::SkipEmptyParts))
            f.categories << c.toInt();
        // "-" turns the read filter off; any other text, even an empty one, is the user's group
        // list.
        f.readFilter = groups != "-";
        f.groups = f.readFilter ? groups : QString();
        const QString fragment = AddressFilterFragment(AddressFilterForm(form), f);
        // The where part follows right after the closing parenthesis of the fragment's last join.
        QVERIFY2(fragment.endsWith(") " + where), qPrintable(fragment));
        // The browse form joins only the main category row plus the category table, which is what
        // gives browseFormGivesTheMainCategory its names.
        if (form == int(AddressFilterForm::Browse))
            QVERIFY(fragment.startsWith("left join adresar_zakl_kat on (adresar_zakl.adresar_zakl_id=adresar_zakl_kat.adresar_zakl_id) "
                                        "and (adresar_zakl_kat.hlavni=1) left join adresar_c_kat on "
                                        "(adresar_zakl_kat.adresar_c_kat_id=adresar_c_kat.adresar_c_kat_id) "));
        // distinct collapses the several rows the pick join gives an address with more than one
        // category, such as address 1.
        QCOMPARE(ids("select distinct adresar_zakl.adresar_zakl_id from adresar_zakl " + fragment + " order by 1"), expected);
    }

    // Each address once in the main list, with its main category's name.
    void browseFormGivesTheMainCategory() {
        // No distinct is used here, yet each key appears once, and address 5, whose category 3 is
        // not main, gets "-".
        QCOMPARE(ids("select adresar_zakl.adresar_zakl_id||\"/\"||coalesce(adresar_c_kat.adresar_c_kat_nazev,\"-\") from adresar_zakl "
                     + AddressFilterFragment(AddressFilterForm::Browse, {}) + " order by 1"),
                 QString("1/K3,2/K5,3/-,4/-,5/-"));
    }

    void pickQueryShowsDisplayTexts() {
        AddressFilter f;
        f.categoryFilter = true;  // the pick dialog ignores the strip's categories
        f.categories = {5};
        f.readFilter = true;
        f.groups = "1";
        QStringList rows;
        // Address 4 is missing by its read group, while address 3 with no category shows, so the
        // categories play no part. Each row is the key, a tab, then the display fields joined by
        // commas.
        db.SelectList(AddressPickQuery(f), false, rows, "\t");
        QCOMPARE(rows, QStringList({"1\tA,Alfa,,Jan,,,,,,,,,,", "2\tB,Beta, a.s.,,,Nová,,,,,,,,,", "3\tC,Gama,,,,,,,,,,,,",
                                    "5\tE,Epsilon,,,,,,,,,,,,"}));
    }

    void linkStatements() {
        // With the last argument true, no delete comes first. With false, a delete of the owner's
        // links leads, and an empty key list leaves only that delete.
        QCOMPARE(AddressLinkStatements("UKOLY", 8, {3, 1}, true),
                 QStringList({"insert into spoj_adresar_zakl_UKOLY(adresar_zakl_id,UKOLY_id) values(3,8);",
                              "insert into spoj_adresar_zakl_UKOLY(adresar_zakl_id,UKOLY_id) values(1,8);"}));
        QCOMPARE(AddressLinkStatements("KU", 8, {}, false), QStringList({"delete from spoj_adresar_zakl_KU where KU_id=8;"}));
        // The table name comes back upper-cased; a name carrying other SQL text gives an empty
        // string, and so does ADRESAR.
        QCOMPARE(AddressLinkName("poznamky"), QString("POZNAMKY"));
        QCOMPARE(AddressLinkName("ku; drop table ku"), QString());
        QCOMPARE(AddressLinkName("ADRESAR"), QString());
    }

    // Add, refuse a duplicate and a missing address, remove, write, read back; a deleted address
    // leaves its link row, which the frame no longer shows.
    void frameList() {
        AddressLinkList list;
        // Event 10 has no links yet.
        list.load(db, "KU", 10);
        QVERIFY(list.ids().isEmpty());
        QCOMPARE(list.add(db, 2), QString());
        QCOMPARE(list.add(db, 1), QString());
        QCOMPARE(list.add(db, 3), QString());
        QCOMPARE(list.add(db, 1), LangText(1100));
        QCOMPARE(list.add(db, 99), LangText(1050));
        QCOMPARE(list.ids(), QList<int>({2, 1, 3}));
        // remove takes a position, not a key: of 2,1,3 it drops the third entry, address 3, which
        // is why 1 and 2 come back after the reload.
        list.remove(2);
        QVERIFY(list.modified());
        // false puts a delete before the inserts, so the stored links become exactly the list.
        QCOMPARE(db.ExecSQLList(list.writeLinks("KU", 10, false)), QString());
        list.load(db, "ku", 10);
        QVERIFY(!list.modified());
        QCOMPARE(list.ids(), QList<int>({1, 2}));  // in the list order: short name first
        QCOMPARE(list.texts().first(), QString("A,Alfa,,Jan,,,,,,,,,,"));
        exec("delete from adresar_zakl where adresar_zakl_id=2");
        list.load(db, "KU", 10);
        QCOMPARE(list.ids(), QList<int>({1}));
        // The link row of the deleted address 2 is still stored, although load no longer lists it.
        QCOMPARE(db.SelectInt("select count(*) from spoj_adresar_zakl_ku where ku_id=10"), 2);
    }
};

QTEST_GUILESS_MAIN(TestAddressLinks)
#include "tst_addresslinks.moc"
