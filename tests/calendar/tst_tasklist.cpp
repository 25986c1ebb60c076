/*
 * Checks the task list grid opened from the "BrowseUkoly" definition against one temporary
 * database, which is filled once with two categories and four tasks. initTestCase must run first.
 * It connects, points the global SQLDATA at the connection and sets the session user and group
 * that the saved rights use. One test shows the grid and reads fonts through the view's model to
 * find struck-out rows. The other is data-driven: it compares the grid's sorted titles with the
 * titles TaskQuery selects directly for the same categories and mode.
 */
#include "calendar/taskquery.h"
#include "calendar/taskstore.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "framework/browsedefinitions.h"
#include "framework/widgets/framestringgrid.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QTableView>
#include <QtTest>

// The task list of the work area: the list grid with the tasks' definition, on tasks written by
// the task store. Finished (inactive) tasks are struck out on the screen, and the list shows the
// tasks the task statement selects, in both category modes.
class TestTaskList : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Every test uses this connection; initTestCase stores its address in SQLDATA and
    // cleanupTestCase sets that back to null.
    TSQLDATA db;
    FakePrompt prompt;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Saves a new task dated 1.3.2024 with the default rights for group 1; a failed save marks the
    // calling test failed through QVERIFY.
    void add(const QString &title, bool active, const QList<EventCategoryLink> &cats) {
        TaskData t;
        t.title = title;
        t.date = "1.3.2024";
        t.active = active;
        t.categories = cats;
        SetDefaultRights(t, 1);
        QVERIFY(SaveTask(db, t, true).ok);
    }
    QStringList titlesOf(TFrameStringGrid &grid) {
        QStringList out;
        const int column = 1;  // the definition lists "Aktivní" first, then "Název"
        for (int r = 1; r <= grid.core().RowCount(); ++r)
            out << grid.core().Cell(r, column);
        // Sorted, like the direct query's list, so the comparison ignores the grid's row order.
        out.sort();
        return out;
    }
    QStringList titlesOf(const QString &categories, bool mainMode) {
        QStringList rows;
        // With "\t" as separator each row comes back as one string, and only its first field, the
        // title, is kept.
        db.SelectList(TaskQuery("ukoly.NAZEV,ukoly.DATUM,ukoly.CAS_DO", categories, mainMode), false, rows, "\t");
        for (QString &r : rows)
            r = r.section('\t', 0, 0);
        rows.sort();
        return rows;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        for (int c : {3, 5})
            exec(QString("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(%1,\"K%1\",255)").arg(c));
        // Four tasks: one inactive with main category 3, one active with main 3 and side 5, one
        // without a category, one with main 5; all four match categories "3,5", and only "Hotovo"
        // is inactive.
        add("Hotovo", false, {{3, true}});
        add("Rozpracováno", true, {{3, true}, {5, false}});
        add("Bez kategorie", true, {});
        add("Jinde", true, {{5, true}});
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    void finishedTasksStruckOut() {
        TFrameStringGrid grid;
        BrowseContext ctx;
        ctx.calendarCategories = "3,5";
        QVERIFY(grid.OpenDefinition("BrowseUkoly", {}, ctx));
        grid.resize(700, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QAbstractItemModel *model = grid.view()->model();
        const int titleColumn = 1;
        int struck = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString title = model->index(row, titleColumn).data().toString();
            // The strike-out is read from the model's FontRole, the font the view draws with.
            const bool strikeOut = model->index(row, titleColumn).data(Qt::FontRole).value<QFont>().strikeOut();
            QCOMPARE(strikeOut, title == "Hotovo");
            struck += strikeOut;
        }
        QCOMPARE(struck, 1);
        QCOMPARE(model->rowCount(), 4);
    }

    void listAgreesWithTheTaskStatement_data() {
        QTest::addColumn<QString>("categories");
        QTest::addColumn<bool>("mainMode");
        QTest::newRow("main 3") << "3" << true;
        QTest::newRow("main 5") << "5" << true;
        QTest::newRow("any 5") << "5" << false;
        QTest::newRow("any 3,5") << "3,5" << false;
        // No task carries category 99, so only tasks without a main category can match.
        QTest::newRow("main, no task carries it") << "99" << true;
    }
    void listAgreesWithTheTaskStatement() {
        QFETCH(QString, categories);
        QFETCH(bool, mainMode);
        TFrameStringGrid grid;
        BrowseContext ctx;
        ctx.calendarCategories = categories;
        ctx.allCategories = !mainMode;
        QVERIFY(grid.OpenDefinition("BrowseUkoly", {}, ctx));
        QCOMPARE(titlesOf(grid), titlesOf(categories, mainMode));
        // The task without a category is listed in every row, so the comparison never passes on
        // two empty lists.
        QVERIFY(titlesOf(grid).contains("Bez kategorie"));
    }
};

QTEST_MAIN(TestTaskList)
#include "tst_tasklist.moc"
