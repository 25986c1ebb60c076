/*
 * Tests the SQL console's helpers and its window against a temporary database that initTestCase
 * creates and fills once, so every later test sees the same two SKLAD rows, the LEVNE view and the
 * GEN_SKLAD generator. All tests share the one connection `sql`, which is also published through
 * the global SQLDATA for the grid classes. Qt Test runs the slots in declaration order, and the
 * data builds up along the way: statementsAndQueries changes row 1, and the script test adds rows
 * 3 and 4. The browsing test therefore expects two rows, and the script test expects a count of
 * four.
 */
#include "data/scriptfile.h"
#include "data/sqldata.h"
#include "framework/stringgridcore.h"
#include "framework/widgets/framestringgrid.h"
#include "tests/support/tempdatabase.h"
#include "tools/sqlconsole.h"
#include "tools/widgets/sqlmanager.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

// The administrator's console on a real database: who reaches it, statements and queries,
// browsing a table and opening its rows, the structure, encoded scripts.
class TestSqlConsole : public QObject {
    Q_OBJECT
    TempDatabase db;
    // The connection every test uses; it is opened quietly in initTestCase and stays open until
    // the object is destroyed.
    TSQLDATA sql;
    // Holds the script files written by windowEncodesAndRunsScripts; the folder is removed with
    // the test object.
    QTemporaryDir dir;

private Q_SLOTS:
    // ExecSQL returns an empty string on success, so each QCOMPARE against QString() fails with
    // the database's own message as the actual value.
    void initTestCase() {
        PrepareTestFirebird();
        QVERIFY2(db.create(), qPrintable(db.error()));
        sql.SetListenOnConnect(false);
        QVERIFY(sql.ConnectQuiet(db.connectionString(), db.user(), db.password()));
        SQLDATA = &sql;  // the grid reads through the program's connection
        // Each definition commits before the next one refers to it.
        for (const char *statement : {"create table SKLAD (SKLAD_ID integer not null primary key, NAZEV varchar(40) not null, CENA numeric(9,2))",
                                      "create view LEVNE as select NAZEV from SKLAD where CENA < 100", "create generator GEN_SKLAD",
                                      "insert into SKLAD values (1, 'Šroub M6', 2.50)", "insert into SKLAD values (2, 'Žebřík', 1290)"})
            QCOMPARE(sql.ExecSQL(QString::fromUtf8(statement)), QString());
    }

    // Only superadmin setting 1 combined with an administrator opens the console; the row with 2
    // shows that a setting other than 1 refuses, just as 0 does.
    void whoMayOpen_data() {
        QTest::addColumn<int>("superadmin");
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<bool>("may");
        QTest::newRow("allowed, administrator") << 1 << true << true;
        QTest::newRow("allowed, user") << 1 << false << false;
        QTest::newRow("not allowed, administrator") << 0 << true << false;
        QTest::newRow("other setting") << 2 << true << false;
    }
    void whoMayOpen() {
        QFETCH(int, superadmin);
        QFETCH(bool, administrator);
        QFETCH(bool, may);
        QCOMPARE(SqlConsole::MayOpen(superadmin, administrator), may);
    }

    // RunStatement returns error text, which is empty on success. The first update breaks the NOT
    // NULL on NAZEV. RunQuery returns the column header, the rows as strings and an error text,
    // and a blank statement is also refused.
    void statementsAndQueries() {
        // A refused statement is said and changes nothing; the next one runs on its own.
        QVERIFY(!SqlConsole::RunStatement(sql, "update SKLAD set NAZEV = null").isEmpty());
        QCOMPARE(SqlConsole::RunStatement(sql, "update SKLAD set CENA = 3 where SKLAD_ID = 1"), QString());
        const auto r = SqlConsole::RunQuery(sql, "select SKLAD_ID, NAZEV, CENA from SKLAD order by 1");
        QCOMPARE(r.error, QString());
        QCOMPARE(r.header, QStringList({"SKLAD_ID", "NAZEV", "CENA"}));
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows.at(0).at(1), QString("Šroub M6"));
        QVERIFY(!SqlConsole::RunQuery(sql, "select NIC from SKLAD").error.isEmpty());
        QVERIFY(!SqlConsole::RunStatement(sql, "  ").isEmpty());
    }

    // ChosenTable trims and upper-cases the typed name and returns it only when it equals one of
    // TableNames; otherwise it returns empty. For example, " Sklad " becomes "SKLAD", while
    // appended SQL or a view name matches nothing.
    void onlyExistingTablesAreBrowsed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("table");
        QTest::newRow("lower case") << "sklad" << "SKLAD";
        QTest::newRow("spaces") << " Sklad " << "SKLAD";
        QTest::newRow("missing") << "SKLADY" << "";
        QTest::newRow("statement in the name") << "SKLAD; delete from SKLAD" << "";
        QTest::newRow("view is not a table") << "LEVNE" << "";
    }
    void onlyExistingTablesAreBrowsed() {
        QFETCH(QString, typed);
        QFETCH(QString, table);
        QCOMPARE(SqlConsole::ChosenTable(typed, SqlConsole::TableNames(sql)), table);
    }

    // Qt Test calls cleanupTestCase after all test functions, wherever it is declared, so the
    // tests below still have SQLDATA.
    void cleanupTestCase() { SQLDATA = nullptr; }

    // Structure returns five top nodes in a fixed order. Under a table, each field reads as name,
    // two spaces, type and optional NOT NULL; integer shows as LONG and numeric(9,2) as LONG(9,2).
    void structure() {
        QString error;
        const auto nodes = SqlConsole::Structure(sql, &error);
        QCOMPARE(error, QString());
        QStringList tops;
        for (const auto &n : nodes)
            tops << n.text;
        QCOMPARE(tops, QStringList({"Tabulky", "Pohledy", "Generátory", "Triggery", "Procedury"}));
        const auto table = std::find_if(nodes[0].children.begin(), nodes[0].children.end(), [](const auto &n) { return n.text == "SKLAD"; });
        QVERIFY(table != nodes[0].children.end());
        QStringList fields;
        for (const auto &f : table->children)
            fields << f.text;
        QCOMPARE(fields, QStringList({"SKLAD_ID  LONG NOT NULL", "NAZEV  VARYING(40) NOT NULL", "CENA  LONG(9,2)"}));
        QCOMPARE(nodes[1].children.value(0).text, QString("LEVNE"));
        QVERIFY(std::any_of(nodes[2].children.begin(), nodes[2].children.end(), [](const auto &n) { return n.text == "GEN_SKLAD"; }));
    }

    // browse returns error text and hides Grid for an unknown table, and it accepts a lower-case
    // name. Grid rows are counted from 1, and RowKey gives the key as padded text. OpenRow passes
    // the table name and the integer key to the openRecord callback.
    void windowBrowsesAndOpensRows() {
        TPagesDlgSQLMANAGER console(sql, {db.user(), db.password()});
        QVERIFY(console.ComboBox_Tabulky->findText("SKLAD") >= 0);
        QVERIFY(!console.browse("SKLADY").isEmpty());
        QVERIFY(console.Grid->isHidden());
        QCOMPARE(console.browse("sklad"), QString());
        QCOMPARE(console.Grid->core().RowCount(), 2);
        QString openedTable;
        int openedKey = 0;
        console.openRecord = [&](const QString &table, int key) {
            openedTable = table;
            openedKey = key;
            return true;
        };
        for (int row = 1; row <= 2; ++row)
            if (console.Grid->core().RowKey(row).trimmed() == "2")
                console.Grid->OpenRow(row);
        QCOMPARE(openedTable, QString("SKLAD"));
        QCOMPARE(openedKey, 2);

        // A successful select fills StringGrid_Select and puts the statement first in
        // ComboBox_Select; a failed one empties the grid.
        QCOMPARE(console.runSelect("select NAZEV from SKLAD order by SKLAD_ID"), QString());
        QCOMPARE(console.StringGrid_Select->rowCount(), 2);
        QCOMPARE(console.StringGrid_Select->item(1, 0)->text(), QString("Žebřík"));
        QCOMPARE(console.ComboBox_Select->itemText(0), QString("select NAZEV from SKLAD order by SKLAD_ID"));
        QVERIFY(!console.runSelect("select").isEmpty());
        QCOMPARE(console.StringGrid_Select->rowCount(), 0);

        // Metadata page 2 only shows a fixed message, while page 1 lists names one per line.
        console.showMetadata(2);
        QCOMPARE(console.Memo_Struktura->toPlainText(), QString("Není implentováno"));
        console.showMetadata(1);
        QVERIFY(console.Memo_Struktura->toPlainText().split('\n').contains("SKLAD"));
        console.fillTree();
        QCOMPARE(console.Tree_Struktura->topLevelItem(0)->text(0).left(7), QString("Tabulky"));
    }

    // encodeScript turns a plain script with its header line into an encoded file. runScript's
    // second argument is true for that encoded file and false for the plain one. The two inserts
    // raise the count from 2 to 4.
    void windowEncodesAndRunsScripts() {
        TPagesDlgSQLMANAGER console(sql, {db.user(), db.password()});
        const QString source = dir.filePath("zdroj.sql");
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ZORVA SQL FILE STANDARD\ninsert into SKLAD values (3, 'Kladívko ďobací', 99)\ninsert into SKLAD values (4, 'Úhelník', 45.5)\n");
        f.close();
        QCOMPARE(console.encodeScript(source, dir.filePath("kod.sql")), QString());
        QCOMPARE(console.runScript(dir.filePath("kod.sql"), true), QString());
        QCOMPARE(SqlConsole::RunQuery(sql, "select count(*) from SKLAD").rows.value(0).value(0), QString("4"));
        // The plain file has the header as a statement: the run fails whole and writes nothing.
        QVERIFY(!console.runScript(source, false).isEmpty());
        QCOMPARE(SqlConsole::RunQuery(sql, "select count(*) from SKLAD").rows.value(0).value(0), QString("4"));
    }
};

QTEST_MAIN(TestSqlConsole)
#include "tst_sqlconsole.moc"
