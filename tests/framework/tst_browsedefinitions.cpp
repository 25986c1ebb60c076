// Every browse definition composes a statement the engine accepts, for a user whose reads are
// limited to his groups, with and without the extra conditions and filters the user can add.
#include "framework/browsedefinitions.h"
#include "framework/stringgridcore.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "localisation/langtext.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QtTest>

// Every slot uses one temporary schema database and the session user set in initTestCase. QtTest
// runs the slots in declaration order, so later slots see rows that earlier ones inserted.
class TestBrowseDefinitions : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // This connection serves every slot. initTestCase also installs it as the global SQLDATA.
    TSQLDATA db;
    // One settings object is handed to every grid these tests create.
    UserSettings settings;

    // Most tests use this context: calendar category "1" and a car chooser that accepts at once
    // with car 1 and a range from 2020 to 2030. That range covers the 2024 trips inserted in
    // initTestCase.
    BrowseContext context() {
        BrowseContext ctx;
        ctx.calendarCategories = QStringLiteral("1");
        ctx.chooseCar = [](int *car, QDate *from, QDate *to) {
            *car = 1;
            *from = QDate(2020, 1, 1);
            *to = QDate(2030, 1, 1);
            return true;
        };
        return ctx;
    }

    // Runs one statement and fails with the statement and the engine's message when the returned
    // error text is not empty.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + QStringLiteral(": ") + e));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(CreateSchemaDatabase(tdb).isEmpty());
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        // Installs db as the global SQLDATA; cleanupTestCase sets it back to null before
        // disconnecting.
        SQLDATA = &db;
        // User 2 belongs to group 2 only: records readable by group 1 must stay hidden from him.
        exec(QStringLiteral("insert into uzivskupina(uzivskupina_id,popis) values(2,\"Obchod\")"));
        exec(QStringLiteral("insert into uzivatel(uzivatel_id,login,popis,administrator,pravo_prihlaseni,prihlasen) values(2,\"eva\",\"Eva\",\"0\",\"1\",0)"));
        exec(QStringLiteral("insert into spoj_uzivatel_uzivskupina(uzivatel_id,uzivskupina_id) values(2,2)"));
        // f_cist is 0 for "Open", 2 for "Mine" and 1 for "Hidden". readFilterLimitsRows expects
        // user 2 to see 101 and 102 but not 103.
        exec(QStringLiteral("insert into adresar_zakl(adresar_zakl_id,nazev,f_cist) values(101,\"Open\",0)"));
        exec(QStringLiteral("insert into adresar_zakl(adresar_zakl_id,nazev,f_cist) values(102,\"Mine\",2)"));
        exec(QStringLiteral("insert into adresar_zakl(adresar_zakl_id,nazev,f_cist) values(103,\"Hidden\",1)"));
        // Car 1 is readable by group 2 and car 2 only by group 1, so of the four trips below only
        // the three of car 1 are expected in the trip lists.
        exec(QStringLiteral("insert into kj_auto(kj_auto_id,spz,popis,f_cist) values(1,\"1A2 3456\",\"Octavia\",2)"));
        exec(QStringLiteral("insert into kj_auto(kj_auto_id,spz,popis,f_cist) values(2,\"2B3 4567\",\"Felicia\",1)"));
        // Trips 1 and 2 share a day and go from Praha to Brno and back. Trip 4 is on the next day
        // and starts elsewhere, which tripsOfOneCarAreChained checks through the row colours.
        exec(QStringLiteral("insert into kj(kj_id,kj_auto_id,datum,poradi,od_nazev,do_nazev,vzdalenost) values(1,1,\"1.2.2024\",1,\"Praha\",\"Brno\",200)"));
        exec(QStringLiteral("insert into kj(kj_id,kj_auto_id,datum,poradi,od_nazev,do_nazev,vzdalenost) values(2,1,\"1.2.2024\",2,\"Brno\",\"Praha\",200)"));
        exec(QStringLiteral("insert into kj(kj_id,kj_auto_id,datum,poradi,od_nazev,do_nazev,vzdalenost) values(4,1,\"2.2.2024\",1,\"Plzeň\",\"Praha\",90)"));
        exec(QStringLiteral("insert into kj(kj_id,kj_auto_id,datum,poradi,od_nazev,do_nazev,vzdalenost) values(3,2,\"1.2.2024\",1,\"Praha\",\"Kolín\",60)"));
        // Two documents of type 0 and one of type 1. The type-0 bases 1000 and 2 give the sum 1002
        // and the count 2 that summariesGroupAndFilter checks.
        exec(QStringLiteral("insert into jf(jf_id,cislo,typ_dokladu,datum_vystaveni,zaklad_1,odberatel_id) values(1,\"2024001\",0,\"3.2.2024\",1000,101)"));
        exec(QStringLiteral("insert into jf(jf_id,cislo,typ_dokladu,datum_vystaveni,zaklad_1,odberatel_id) values(2,\"2024002\",0,\"4.5.2024\",2,102)"));
        exec(QStringLiteral("insert into jf(jf_id,cislo,typ_dokladu,datum_vystaveni,zaklad_1,odberatel_id) values(3,\"P2024001\",1,\"4.5.2024\",10,102)"));
        // Every later slot opens its lists as this user; cleanupTestCase clears the session again.
        Session::setCurrentUserId(2);
        Session::setGroups({2});
        Session::setDefaultGroupId(2);
    }

    // Gives one row per definition with no extra condition and a second row with a 2024 date
    // period for each name starting with Browse_JF. It adds one row for BrowseElektroRevize with
    // the due-date condition built from empty dates and the last flag set.
    void everyDefinitionRuns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extra");
        for (const QString &name : BrowseDefinitionNames())
            QTest::newRow(qPrintable(name)) << name << QString();
        const QString period = PeriodCondition(QStringLiteral("DATUM_VYSTAVENI"), QDate(2024, 1, 1), QDate(2024, 12, 31));
        for (const QString &name : BrowseDefinitionNames()) {
            if (name.startsWith(QLatin1String("Browse_JF")))
                QTest::newRow(qPrintable(name + QStringLiteral(" period"))) << name << period;
        }
        QTest::newRow("BrowseElektroRevize due") << QStringLiteral("BrowseElektroRevize")
                                                 << PeriodCondition(QStringLiteral("DATUM_DALSI_REVIZE"), {}, {}, true);
    }
    // Opens the definition twice on the same grid, once for each allCategories value, so the
    // filters below are set on what the second opening left.
    void everyDefinitionRuns() {
        QFETCH(QString, name);
        QFETCH(QString, extra);
        FakePrompt fp;
        StringGridCore grid;
        grid.SetSettings(&settings);
        for (bool all : {false, true}) {
            BrowseContext ctx = context();
            ctx.allCategories = all;
            QVERIFY(OpenBrowseDefinition(grid, name, extra, ctx));
            QVERIFY2(grid.LastError().isEmpty(), qPrintable(grid.ComposeSelect() + QStringLiteral("\n") + grid.LastError()));
            // Each opening, with either allCategories value, is expected to leave search mode -2
            // and the layout named after the definition.
            QCOMPARE(grid.SearchMode(), -2);
            QCOMPARE(grid.LayoutName, name);
            QVERIFY(grid.ColumnCount() > 0);
        }
        // A filter on every defined column, shown or hidden, still gives a statement the engine
        // accepts: text and numbers alike, before any GROUP BY, aggregates after it.
        for (int f = 0; f < grid.Columns().size(); ++f) {
            // Picks a value the column can parse: "1" for numeric and boolean kinds, and
            // "1.1.2000" for date kinds and for any column typed mkdate whatever its kind. Every
            // other column gets "a".
            const GridValueKind kind = grid.Columns()[f].kind();
            const QString value = IsNumericKind(kind) || kind == GridValueKind::Boolean ? QStringLiteral("1")
                                  : IsDateKind(kind) || grid.Columns()[f].type == QLatin1String("mkdate") ? QStringLiteral("1.1.2000")
                                                                                                         : QStringLiteral("a");
            // Mode 3 is the one summariesGroupAndFilter describes as ">=". The test expects an
            // empty string back for every column.
            QVERIFY(grid.SetFilter(f, 3, value, {}, false).isEmpty());
        }
        // Only this load runs the statement with every filter combined. Any message FakePrompt
        // caught while opening or loading then fails the row.
        QVERIFY2(grid.LoadData(0), qPrintable(grid.ComposeSelect() + QStringLiteral("\n") + grid.LastError()));
        QVERIFY2(fp.messages.isEmpty(), qPrintable(fp.messages.join(QLatin1Char('\n'))));
    }

    // Each row holds the expected first-column values in order. The address list is checked by
    // name instead, so its list is empty.
    void readFilterLimitsRows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("firstColumn");
        QTest::newRow("addresses") << QStringLiteral("BrowseAdresarZakladni") << QStringList{};
        QTest::newRow("cars") << QStringLiteral("KJPrehledAut") << QStringList{QStringLiteral("1A2 3456")};
        QTest::newRow("trips") << QStringLiteral("KJPrehledJizd") << QStringList{QStringLiteral("Octavia"), QStringLiteral("Octavia"), QStringLiteral("Octavia")};
    }
    void readFilterLimitsRows() {
        QFETCH(QString, name);
        QFETCH(QStringList, firstColumn);
        StringGridCore grid;
        grid.SetSettings(&settings);
        QVERIFY(OpenBrowseDefinition(grid, name, {}, context()));
        // The address list is checked by the names in column 1, without asserting their order. The
        // other lists compare column 0 row by row in order.
        if (name == QLatin1String("BrowseAdresarZakladni")) {
            QStringList names;
            // Rows are numbered from 1, columns from 0.
            for (int r = 1; r <= grid.RowCount(); ++r)
                names << grid.Cell(r, 1);
            QVERIFY(names.contains(QStringLiteral("Open")));
            QVERIFY(names.contains(QStringLiteral("Mine")));
            QVERIFY(!names.contains(QStringLiteral("Hidden")));
            return;
        }
        QStringList got;
        for (int r = 1; r <= grid.RowCount(); ++r)
            got << grid.Cell(r, 0);
        QCOMPARE(got, firstColumn);
    }

    void tripsOfOneCarAreChained() {
        StringGridCore grid;
        grid.SetSettings(&settings);
        // The chooser from context() picks car 1, so only its three trips are expected, joined
        // with KJ_AUTO as the select text shows.
        QVERIFY(OpenBrowseDefinition(grid, QStringLiteral("KJPrehledJizdKonkretni"), {}, context()));
        QVERIFY(grid.ComposeSelect().contains(QLatin1String("from KJ,KJ_AUTO ")));
        QCOMPARE(grid.RowCount(), 3);
        // Brno -> Praha follows Praha -> Brno and keeps black; Plzeň -> Praha does not start
        // where the previous trip ended: both are red. Days alternate white and grey.
        QCOMPARE(grid.TextColour(1), 0);
        QCOMPARE(grid.TextColour(2), 0x0000FF);
        QCOMPARE(grid.TextColour(3), 0x0000FF);
        QCOMPARE(grid.BackColour(1), 0xFFFFFF);
        QCOMPARE(grid.BackColour(2), 0xFFFFFF);
        QCOMPARE(grid.BackColour(3), 0xDBDBDB);
        // A chooser that returns false cancels the opening, and OpenBrowseDefinition then returns
        // false.
        BrowseContext cancelled = context();
        cancelled.chooseCar = [](int *, QDate *, QDate *) { return false; };
        QVERIFY(!OpenBrowseDefinition(grid, QStringLiteral("KJPrehledJizdKonkretni"), {}, cancelled));
    }

    void summariesGroupAndFilter() {
        FakePrompt fp;
        StringGridCore grid;
        grid.SetSettings(&settings);
        // Only the two type-0 documents of 2024 are counted, giving one year row with count 2; the
        // type-1 document is not included.
        QVERIFY(OpenBrowseDefinition(grid, QStringLiteral("Browse_JF_ROK"), {}, context()));
        QCOMPARE(grid.RowCount(), 1);
        QCOMPARE(grid.Cell(1, 0), QStringLiteral("2024"));
        QCOMPARE(grid.Cell(1, 1), QStringLiteral("2"));
        // The sum column "Zákl.1" holds 1002; a filter ">= 10" on it keeps the year.
        QVERIFY(grid.SetFilter(2, 3, QStringLiteral("10"), {}, false).isEmpty());
        // Filters take effect only on LoadData. A condition on an aggregate has to go into HAVING,
        // which the condition text is checked for.
        QVERIFY(grid.LoadData(0));
        QCOMPARE(grid.RowCount(), 1);
        QVERIFY(grid.ConditionText().contains(QLatin1String("having")));
        // With 2000 as the bound, the sum 1002 fails and the year drops out.
        QVERIFY(grid.SetFilter(2, 3, QStringLiteral("2000"), {}, false).isEmpty());
        QVERIFY(grid.LoadData(0));
        QCOMPARE(grid.RowCount(), 0);
        QVERIFY(fp.messages.isEmpty());
    }

    void definitionDetails() {
        StringGridCore grid;
        grid.SetSettings(&settings);
        // A summary without an editor, then the invoices: their rows open the generic editor again.
        QVERIFY(OpenBrowseDefinition(grid, QStringLiteral("Browse_JF_ODBERATEL"), {}, context()));
        QCOMPARE(grid.NotifyMessage, 0);
        QCOMPARE(grid.Caption(0), QStringLiteral("Název"));
        QCOMPARE(grid.Caption(1), QStringLiteral("Příjmení"));
        QCOMPARE(grid.Caption(2), QStringLiteral("Počet dokladů"));
        QVERIFY(OpenBrowseDefinition(grid, QStringLiteral("Browse_JF"), {}, context()));
        // The same grid is reused, so this opening must replace the message, parameter and rows
        // the summary left.
        QCOMPARE(grid.NotifyMessage, 1525);
        QCOMPARE(grid.NotifyParam, 27);
        QCOMPARE(grid.RowCount(), 2);
        QVERIFY(grid.DeleteAllowed);
        BrowseContext net = context();
        net.networkMode = true;
        // The type-1 list is opened only in network mode here. It expects its one document,
        // parameter 29 and no deletion.
        QVERIFY(OpenBrowseDefinition(grid, QStringLiteral("Browse_JF_PF"), {}, net));
        QCOMPARE(grid.NotifyParam, 29);
        QCOMPARE(grid.RowCount(), 1);
        QVERIFY(!grid.DeleteAllowed);
        QVERIFY(OpenBrowseDefinition(grid, QStringLiteral("Browse_BU_VYPIS"), {}, context()));
        QCOMPARE(grid.SortColumn(), 2);
        QVERIFY(grid.OrderByText().endsWith(QLatin1String("DATUM")));
        // The inspection period in months or in years.
        BrowseContext years = context();
        // Period type "R" switches the inspection period to years, seen as the division by 12 in
        // the select.
        years.periodType = QStringLiteral("R");
        QVERIFY(OpenBrowseDefinition(grid, QStringLiteral("BrowseElektroRevize"), {}, years));
        QVERIFY(grid.ComposeSelect().contains(QLatin1String("/30.44/12) AS INTEGER))")));
        // ColumnCount gives 9 while 18 columns are defined, so 9 of the defined columns are not
        // counted there.
        QCOMPARE(grid.ColumnCount(), 9);
        QCOMPARE(grid.Columns().size(), 18);
        // Tasks: with no calendar category chosen only those without a main category are listed.
        exec(QStringLiteral("insert into ukoly(ukoly_id,nazev,aktivni,f_cist) values(1,\"Bez kategorie\",\"1\",0)"));
        exec(QStringLiteral("insert into ukoly(ukoly_id,nazev,aktivni,f_cist) values(2,\"S kategorií\",\"0\",0)"));
        exec(QStringLiteral("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(50,\"Práce\",255)"));
        exec(QStringLiteral("insert into ukoly_kat(ukoly_id,ku_c_kat_id,hlavni) values(2,50,1)"));
        // With no calendar category only task 1, which has no main category, is listed. With "50",
        // task 2, whose main category is 50, joins it.
        BrowseContext none = context();
        none.calendarCategories.clear();
        QVERIFY(OpenBrowseDefinition(grid, QStringLiteral("BrowseUkoly"), {}, none));
        QCOMPARE(grid.RowCount(), 1);
        QCOMPARE(grid.Cell(1, 1), QStringLiteral("Bez kategorie"));
        BrowseContext work = context();
        work.calendarCategories = QStringLiteral("50");
        QVERIFY(OpenBrowseDefinition(grid, QStringLiteral("BrowseUkoly"), {}, work));
        QCOMPARE(grid.RowCount(), 2);
        // SearchColumn gives the row of task 2; with rows 1 and 2, 3 - done is the other row, so
        // done 2 gives row 1. Task 2 is inactive ("0") and must be struck out, while task 1 is
        // active and must not be.
        const int done = grid.SearchColumn(1, QStringLiteral("S kategorií"));
        QVERIFY(grid.StruckOut(done));
        QVERIFY(!grid.StruckOut(3 - done));
    }

    // Opening a list reads the user's stored categories; the language chosen in this run stays.
    void contextKeepsTheLanguage() {
        // The stored settings set only the language, so the category 50 expected below comes from
        // the rows definitionDetails inserted.
        UserSettings stored;
        stored.language = QStringLiteral("C");
        QVERIFY(SaveUserSettings(db, 2, stored).isEmpty());
        SetLanguageIndex(2);
        const BrowseContext ctx = BrowseContextForUser(db, 2);
        const int language = LanguageIndex();
        // The language is reset before comparing, so a failed comparison does not leave index 2
        // for later slots.
        SetLanguageIndex(0);
        QCOMPARE(language, 2);
        QVERIFY(ctx.calendarCategories.split(QLatin1Char(',')).contains(QStringLiteral("50")));
    }

    void unknownNameOnlySetsSearchMode() {
        StringGridCore grid;
        // TableName is set beforehand to show that an unknown name leaves it untouched.
        grid.TableName = QStringLiteral("X");
        QVERIFY(OpenBrowseDefinition(grid, QStringLiteral("NoSuchList"), {}, context()));
        QCOMPARE(grid.TableName, QStringLiteral("X"));
        QCOMPARE(grid.SearchMode(), -2);
    }

    // Clears the session and the global SQLDATA before disconnecting the connection they used.
    void cleanupTestCase() {
        Session::clear();
        SQLDATA = nullptr;
        db.Disconnect();
    }
};

QTEST_GUILESS_MAIN(TestBrowseDefinitions)
#include "tst_browsedefinitions.moc"
