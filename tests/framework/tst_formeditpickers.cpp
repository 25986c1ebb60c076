// The generic editor's pickers and its ways of opening: the tree of pairs of a ">spojstrom"
// field, the address book from an address list, the order overview, and saving without showing.
#include "framework/widgets/formedit.h"
#include "framework/widgets/framestrom.h"
#include "framework/widgets/mkcombobox.h"

#include "app/core/editorpool.h"
#include "data/inifile.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

class TestFormEditPickers : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Connection shared by every test here; initTestCase installs it as SQLDATA.
    TSQLDATA db;

    // Fails the current test with the statement and its error text; a failure returns only from
    // exec.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + QStringLiteral(": ") + e));
    }
    // A new record uses key 0; chooseText always answers -1, with no user input.
    static EditOpening opening(int number, int key = 0) {
        EditOpening o;
        o.number = number;
        o.recordId = key;
        o.chooseText = [](const QStringList &) { return -1; };
        return o;
    }
    // Returns null when the column's control is not of class T.
    template <class T>
    static T *field(TFormEdit &w, const char *column) {
        return qobject_cast<T *>(w.control(w.core().fieldIndex(QLatin1String(column))));
    }
    // Runs fn on the tree dialog once it is up (it is modal).
    static void onTree(TFormEdit &w, const std::function<void(TFormStrom *)> &fn) {
        // A zero-delay single shot queued before the click fires inside the modal dialog's own
        // event loop, which is the first moment the dialog can be found.
        QTimer::singleShot(0, &w, [&w, fn] {
            // findChild searches only w's descendants, so this finds the dialog only if it is
            // parented under w.
            auto *d = w.findChild<TFormStrom *>();
            QVERIFY(d);
            fn(d);
        });
    }
    // Searches two levels on column 0: the first child named child under any top-level item named
    // parent, or null when no such pair exists.
    static QTreeWidgetItem *node(TFormStrom *d, const QString &parent, const QString &child) {
        QTreeWidget *t = d->frame()->tree();
        for (int p = 0; p < t->topLevelItemCount(); ++p)
            if (t->topLevelItem(p)->text(0) == parent)
                for (int c = 0; c < t->topLevelItem(p)->childCount(); ++c)
                    if (t->topLevelItem(p)->child(c)->text(0) == child)
                        return t->topLevelItem(p)->child(c);
        return nullptr;
    }
    // Clicks each push button whose caption matches exactly; nothing happens if none matches.
    static void press(TFormStrom *d, const QString &text) {
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == text)
                b->click();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(CreateSchemaDatabase(tdb).isEmpty());
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // Only address 11 is used here, as the worker's choice in addressListOpensTheAddressBook.
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev) values(11,\"ACME\",\"Acme s.r.o.\")");
    }

    // The tree offers every child under every parent; the checked pairs are written as link rows
    // and come back checked when the record is opened again.
    void treeOfPairs() {
        FakePrompt fp;
        exec("create table SPOJ_ZB_TEST (ZB_STAV_ID integer, ZB_BARVA_ID integer, ZB_VELIKOST_ID integer)");
        db.RestartTransaction();
        // Two colours and two sizes above 900 match the where clauses in the parameter, so the
        // tree has two parents with two children each.
        exec("insert into ZB_BARVA(ZB_BARVA_ID,POPIS) values(901,\"Modrá\")");
        exec("insert into ZB_BARVA(ZB_BARVA_ID,POPIS) values(902,\"Červená\")");
        exec("insert into ZB_VELIKOST(ZB_VELIKOST_ID,POPIS) values(911,\"S\")");
        exec("insert into ZB_VELIKOST(ZB_VELIKOST_ID,POPIS) values(912,\"M\")");
        QTemporaryDir dir;
        IniFile ini(dir.filePath("zorva.ini"));
        const QString s = "EDIT_TABLE_ZB_STAV";
        ini.writeString(s, "POLE_001_NAZEV_POLE", "POPIS");
        ini.writeString(s, "POLE_002_NAZEV_POLE", "VAZBY");
        ini.writeString(s, "POLE_002_NAZEV_ZOBRAZOVANO", "Barvy a velikosti");
        ini.writeString(s, "POLE_002_TYP", ">spojstrom");
        // The parameter has three |-separated parts: the parent and child tables with their key,
        // text and filter; the link table with its two key columns; and the select that lists a
        // record's pairs, with %d taking the record key.
        ini.writeString(s, "POLE_002_PARAMETR",
                        "|ZB_BARVA;ZB_BARVA_ID;POPIS;ZB_VELIKOST;ZB_VELIKOST_ID;POPIS;where ZB_BARVA_ID>900;where ZB_VELIKOST_ID>900"
                        "|SPOJ_ZB_TEST;ZB_BARVA_ID,ZB_VELIKOST_ID"
                        "|select s.ZB_BARVA_ID as ID1,s.ZB_VELIKOST_ID as ID2,b.POPIS##' '##v.POPIS as TEXT from SPOJ_ZB_TEST s "
                        "join ZB_BARVA b on b.ZB_BARVA_ID=s.ZB_BARVA_ID join ZB_VELIKOST v on v.ZB_VELIKOST_ID=s.ZB_VELIKOST_ID "
                        "where s.ZB_STAV_ID=%d order by 1,2");
        TFormEdit::SetLayoutFile(ini.path());
        TFormEdit w(db);
        QVERIFY(w.OpenTable("ZB_STAV", 0));
        field<QLineEdit>(w, "POPIS")->setText("Skladem");
        // The picker button's name is Button_ followed by the column name.
        auto *button = w.findChild<QToolButton *>("Button_VAZBY");
        QVERIFY(button);
        onTree(w, [](TFormStrom *d) {
            QCOMPARE(d->frame()->tree()->topLevelItemCount(), 2);
            QVERIFY(node(d, "Modrá", "S") && node(d, "Modrá", "M") && node(d, "Červená", "S"));
            node(d, "Modrá", "M")->setCheckState(0, Qt::Checked);
            node(d, "Červená", "S")->setCheckState(0, Qt::Checked);
            press(d, "OK");
        });
        // click returns only after OK closes the modal tree, so the field is already filled when
        // it is checked.
        button->click();
        // Each checked pair's text is followed by a comma, in tree order.
        QCOMPARE(field<QLineEdit>(w, "VAZBY")->text(), QStringLiteral("Modrá M,Červená S,"));
        QVERIFY(w.Save(false));
        const int key = w.core().recordId();
        QVERIFY(key > 0);
        // SelectColumn joins one column of all rows with the given separator: colour 901 with size
        // 912, and colour 902 with size 911.
        QCOMPARE(db.SelectColumn(QStringLiteral("select ZB_BARVA_ID||'-'||ZB_VELIKOST_ID from SPOJ_ZB_TEST where ZB_STAV_ID=%1 order by 1").arg(key), ";"),
                 QStringLiteral("901-912;902-911"));

        TFormEdit again(db);
        QVERIFY(again.OpenTable("ZB_STAV", key));
        // On reopening, the field text comes from the parameter's select, run for the saved key.
        QCOMPARE(field<QLineEdit>(again, "VAZBY")->text(), QStringLiteral("Modrá M,Červená S,"));
        onTree(again, [](TFormStrom *d) {
            QCOMPARE(node(d, "Modrá", "M")->checkState(0), Qt::Checked);
            QCOMPARE(node(d, "Modrá", "S")->checkState(0), Qt::Unchecked);
            node(d, "Modrá", "M")->setCheckState(0, Qt::Unchecked);
            press(d, "OK");
        });
        again.findChild<QToolButton *>("Button_VAZBY")->click();
        QVERIFY(again.Save(true));
        // Only 902-911 remains, so unchecking a pair deletes its link row when the record is
        // saved.
        QCOMPARE(db.SelectColumn(QStringLiteral("select ZB_BARVA_ID||'-'||ZB_VELIKOST_ID from SPOJ_ZB_TEST where ZB_STAV_ID=%1").arg(key), ";"),
                 QStringLiteral("902-911"));
        TFormEdit::SetLayoutFile({});
        w.Release();
    }

    // A double-click on an address list opens the address book's editor through the
    // switchboard: the chosen address, or a new one that is chosen once it is saved.
    void addressListOpensTheAddressBook() {
        FakePrompt fp;
        TFormEdit w(db);
        QList<QList<int>> messages;
        w.notifyHandler = [&](int m, int a, int b) {
            messages << QList<int>{m, a, b};
            return true;
        };
        QVERIFY(w.OpenDefinition(opening(65)));
        w.show();
        // Waits until the window is on screen so the mouse double-click reaches a visible list.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *customer = field<TMKComboBox>(w, "ODBERATEL");
        auto *worker = field<TMKComboBox>(w, "PRACOVNIK");
        QVERIFY(customer && worker);
        QTest::mouseDClick(customer, Qt::LeftButton);
        // Nothing is chosen in the customer list, so the message carries 0 as the address key.
        QCOMPARE(messages, (QList<QList<int>>{{1235, 0, 0}}));

        // Saved there: back in this window every list has it and this one has chosen it.
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev) values(50,\"NOVA\",\"Nová firma\")");
        worker->ZvolIDInteger(11);
        QEvent activation(QEvent::ActivationChange);
        w.activateWindow();
        // The activation event triggers the refresh. The customer list, which sent the request,
        // selects the new key 50, while the worker list keeps 11.
        QApplication::sendEvent(&w, &activation);
        QCOMPARE(customer->VratZvoleneID(), 50);
        QCOMPARE(worker->VratZvoleneID(), 11);
        QVERIFY(worker->ids().contains("50"));

        QTest::mouseDClick(worker, Qt::LeftButton);
        // A list with a chosen address sends that key, 11, instead of 0.
        QCOMPARE(messages.last(), (QList<int>{1235, 11, 0}));
        // A single click still opens the list, once the double-click time has passed.
        QTest::mouseClick(customer, Qt::LeftButton);
        QTRY_VERIFY(customer->view()->isVisible());
        customer->hidePopup();
        // There are still two messages, so the single click did not count as a double-click.
        QCOMPARE(messages.size(), 2);
        w.Release();
    }

    void orderOverview() {
        FakePrompt fp;
        TFormEdit w(db);
        QStringList asked;
        // The callback receives the order text when the overview button is clicked.
        w.orderOverview = [&](const QString &order) { asked << order; };
        QVERIFY(w.OpenDefinition(opening(65)));
        QToolButton *b = w.button("SB_PrehledUdalosti");
        QVERIFY(b && !b->isHidden());
        b->click();
        // With ZAKAZKA empty, the callback does not run and a message is shown instead.
        QCOMPARE(fp.messages, QStringList{"Zakázka není zadána."});
        field<QLineEdit>(w, "ZAKAZKA")->setText("Z-15 ");
        b->click();
        // The trailing space is trimmed before the callback: "Z-15 " arrives as "Z-15".
        QCOMPARE(asked, QStringList{"Z-15"});
        w.Release();
    }

    // Automatic mode saves and closes without showing; a record its checks refuse is shown.
    void savedWithoutShowing() {
        FakePrompt fp;
        PooledFormEdit pooled(db, 1, nullptr);
        EditorRequest r;
        r.definition = 65;
        r.isNew = true;
        r.automaticSave = true;
        // Defaults are |COLUMN=value| pairs that fill the fields before the automatic save.
        r.defaults = "|ZAKAZKA=Z-77|";
        pooled.open(r);
        QVERIFY(!pooled.window()->isVisible());
        // After the automatic save the window stays hidden, and the pooled editor is free to open
        // again.
        QVERIFY(!pooled.inUse());
        QCOMPARE(db.SelectInt("select count(*) from ZAKAZKY where ZAKAZKA='Z-77'"), 1);
        QVERIFY(fp.messages.isEmpty());

        // 31 February is not a real date, so the checks refuse the record: one message, the window
        // is shown and kept in use, and no Z-78 row is stored.
        r.defaults = "|ZAKAZKA=Z-78|DATUM=31.2.2026|";
        pooled.open(r);
        QCOMPARE(fp.messages.size(), 1);
        QVERIFY(pooled.window()->isVisible());
        QVERIFY(pooled.inUse());
        QCOMPARE(db.SelectInt("select count(*) from ZAKAZKY where ZAKAZKA='Z-78'"), 0);
        pooled.release();
    }
};

// Creates the application object and runs the private slots in declaration order, with
// initTestCase first.
QTEST_MAIN(TestFormEditPickers)
#include "tst_formeditpickers.moc"
