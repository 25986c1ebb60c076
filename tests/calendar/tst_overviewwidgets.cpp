/*
 * Drives the overview window, the window pool, the From–To list and the import window offscreen on
 * a real database, shared through the global SQLDATA. initTestCase inserts category 3 and event 1
 * (9:00–10:00, main category 3, linked to address 10), plus event 2 (7:30 with no end and no
 * category). Each test wires the window's callbacks (openItem, openEvent, newEvent) to locals and
 * checks what is shown and what a double click or cell activation passes out. FakePrompt collects
 * the messages the windows show.
 */
#include "calendar/widgets/browsepanel.h"
#include "calendar/widgets/categorylistbox.h"
#include "calendar/widgets/importku.h"
#include "calendar/widgets/overviewwindow.h"
#include "calendar/pim/pimstore.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

// The overview window and the From–To list offscreen on a real database: what the tree and the
// grid show, and what a double click asks the main window to open.
class TestOverviewWidgets : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // The connection handed to every window and also set as the global SQLDATA.
    TSQLDATA db;
    QTemporaryDir dir;

    // QVERIFY2 returns only from this helper, so a failed insert is recorded and initTestCase
    // continues.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // Category colour 255 is what the From–To list later shows as foreground QColor(255, 0,
        // 0).
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(3,\"Práce\",255)");
        exec("insert into ku(ku_id,datum,cas_od,cas_do,nazev,f_cist) values(1,\"2.3.2027\",\"2.3.2027 9:00\",\"2.3.2027 10:00\",\"Porada\",1)");
        exec("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(1,3,1)");
        // With only cas_od set, this row renders as one line in the grid and gets the 20-pixel row
        // height.
        exec("insert into ku(ku_id,datum,cas_od,nazev,f_cist) values(2,\"3.3.2027\",\"3.3.2027 7:30\",\"Snídaně\",1)");
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,f_cist) values(10,\"NOV\",0)");
        // Keys the import window creates later start above 10.
        exec("set generator KU_ID to 10");
        exec("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(10,1)");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // Window slot 4 shows up in the title as "(4)". The two ShowDay calls leave two roots, 2.3 and
    // 3.3.2027.
    void overviewTree() {
        FakePrompt fp;
        TFormPrehledUdalosti w(db, 4);
        QList<QPair<int, int>> opened;
        // Records each open request as its kind number and key. An event comes out as {2, 1}.
        w.openItem = [&](OverviewKind k, int key) { opened << qMakePair(int(k), key); };
        w.ShowDay(true, QDate(2027, 3, 2));
        w.ShowDay(false, QDate(2027, 3, 3));
        QCOMPARE(w.windowTitle(), QString("Zorva - přehled událostí (4)"));
        // The trips check box is hidden in the day view and shown after ShowAddress.
        QVERIFY(w.CheckBox_KJ->isHidden());
        QTreeWidget *t = w.TreeView1;
        QCOMPARE(t->topLevelItemCount(), 2);
        QTreeWidgetItem *root = t->topLevelItem(0);
        QCOMPARE(root->foreground(0).color(), QColor(Qt::red));
        QVERIFY(root->font(0).bold());
        QCOMPARE(root->child(0)->text(0), QString("Kalendář"));
        QCOMPARE(root->child(0)->foreground(0).color(), QColor(Qt::blue));
        QTreeWidgetItem *event = root->child(0)->child(0);
        QCOMPARE(event->text(0), QString("2.3.2027 9:00-10:00 Porada"));
        QVERIFY(event->isExpanded() || event->childCount() == 0);
        QVERIFY(root->child(0)->isExpanded());
        // After building, the root is the current item, so the first OpenSelected call opens
        // nothing.
        QCOMPARE(t->currentItem(), root);

        // A heading opens nothing; an event its editor.
        w.OpenSelected();
        t->setCurrentItem(event);
        w.OpenSelected();
        QCOMPARE(opened, (QList<QPair<int, int>>{{2, 1}}));
        // With no current item, OpenSelected shows the "nothing selected" message instead of
        // calling openItem.
        t->setCurrentItem(nullptr);
        w.OpenSelected();
        QCOMPARE(fp.messages, QStringList{"Není vybrána žádná položka - není možné přidat podpoložku !"});

        // The address tree with the linked entry green; the check boxes rebuild it.
        w.ShowAddress(10);
        QVERIFY(!w.CheckBox_KJ->isHidden());
        QVERIFY(!w.nodes().isEmpty());
        // Toggling the trips box rebuilds the tree with one heading more or one fewer, and the new
        // state is saved into CurrentUserSettings().overviewTrips.
        const int headings = t->topLevelItem(0)->childCount();
        w.CheckBox_KJ->setChecked(!w.CheckBox_KJ->isChecked());
        QCOMPARE(t->topLevelItem(0)->childCount(), headings + (w.CheckBox_KJ->isChecked() ? 1 : -1));
        QCOMPARE(CurrentUserSettings().overviewTrips, w.CheckBox_KJ->isChecked());
    }

    // The pool creates up to 100 windows through the factory. A 101st acquire returns null and
    // shows the out-of-memory message.
    void aHundredWindows() {
        FakePrompt fp;
        OverviewWindows pool([&](int slot) { return std::make_unique<TFormPrehledUdalosti>(db, slot); });
        QList<TFormPrehledUdalosti *> shown;
        for (int i = 0; i < 100; ++i) {
            TFormPrehledUdalosti *w = pool.acquire();
            QVERIFY(w);
            w->show();
            shown << w;
        }
        QVERIFY(!pool.acquire());
        QCOMPARE(fp.messages, QStringList{"Okno nejde vytvořit, již je vyčerpána paměť !"});
        // Closing window 41 frees its slot. The next acquire returns that same window, and
        // created() stays at 100.
        shown.at(41)->close();
        QCOMPARE(pool.acquire(), shown.at(41));
        QCOMPARE(pool.created(), 100);
    }

    // SetRange fills StringGrid1 with one row per event in the range. ActivateCell opens an event
    // from its title column and starts a new event from the date column.
    void fromToList() {
        TBrowsePanel p(db);
        int openedKey = 0;
        QDateTime started;
        p.openEvent = [&](int key) { openedKey = key; };
        p.newEvent = [&](const QDate &d, const QTime &t) { started = QDateTime(d, t); };
        p.SetRange(QDate(2027, 3, 2), QDate(2027, 3, 3));
        QTableWidget *g = p.StringGrid1;
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->horizontalHeaderItem(0)->text(), QString("Datum"));
        QCOMPARE(g->item(0, 0)->text(), QString("2.3.2027 09:00:00\n- 10:00:00"));
        // Event 1 has an end, so its date cell takes two lines and the row is 50 pixels high.
        // Event 2 has no end and gets 20.
        QCOMPARE(g->rowHeight(0), 50);
        QCOMPARE(g->rowHeight(1), 20);
        QCOMPARE(g->item(0, 1)->background().color(), QColor(194, 247, 252));
        QCOMPARE(g->item(0, 1)->foreground().color(), QColor(255, 0, 0));
        p.ActivateCell(0, 1);
        QCOMPARE(openedKey, 1);
        // Activating the date cell of event 2's row starts a new event at that row's 3.3.2027 7:30
        // instead of opening event 2.
        p.ActivateCell(1, 0);
        QCOMPARE(started, QDateTime(QDate(2027, 3, 3), QTime(7, 30)));

        // Free slots: 9:00 and 9:30 go, 10:00 stays; a slot's title starts a new event.
        p.CheckBox_Nepouzite->setChecked(true);
        QStringList times;
        for (int r = 0; r < g->rowCount(); ++r)
            times << g->item(r, 0)->text();
        QVERIFY(times.contains("2.3.2027 08:30:00*"));
        QVERIFY(!times.contains("2.3.2027 09:00:00*") && !times.contains("2.3.2027 09:30:00*"));
        QVERIFY(times.contains("2.3.2027 10:00:00*"));
        const int slot = int(times.indexOf("2.3.2027 10:00:00*"));
        QCOMPARE(g->item(slot, 1)->background().color(), QColor(Qt::white));
        p.ActivateCell(slot, 1);
        QCOMPARE(started, QDateTime(QDate(2027, 3, 2), QTime(10, 0)));

        // Only the events of the chosen categories (and those without any).
        p.CheckBox_Nepouzite->setChecked(false);
        p.show();
        // Category 99 matches nothing. Event 1 (category 3) drops out, and event 2, which has no
        // category, stays as the only row.
        p.SetCategoryFilter("99", false);
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(g->item(0, 1)->text(), QString("Snídaně"));
    }

    // The fixture is copied to a temporary file so the store works on a copy. ToggleEntry(0) ticks
    // the list's first category, and each imported event is then linked to category 3.
    void importWindow() {
        FakePrompt fp;
        const QString path = dir.filePath("import.ics");
        QFile::copy(qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + "/tests/fixtures/icalendar/recurrence.ics", path);
        ICalendarFileStore store(path);
        TImportKU w(db, store);
        w.DateEdit_Od->setDate(QDate(2027, 3, 1));
        w.DateEdit_Do->setDate(QDate(2027, 3, 10));
        w.FRAME_JvxCheckListBox_KUC1->ToggleEntry(0);
        w.ImportCalendar();
        // The report gives read, overwritten and written counts, here 2, 0 and 2.
        QCOMPARE(fp.messages, QStringList{"Načteno: 2\nPřepsáno: 0\nZapsáno: 2\n"});
        QCOMPARE(w.lastReport().keys.size(), 2);
        QCOMPARE(db.SelectInt(QString("select count(*) from ku_kat where ku_c_kat_id=3 and ku_id=%1").arg(w.lastReport().keys.at(0))), 1);
        // Again with "nepřepisovat": read, nothing written.
        TImportKU again(db, store);
        again.DateEdit_Od->setDate(QDate(2027, 3, 1));
        again.DateEdit_Do->setDate(QDate(2027, 3, 10));
        // RB_3 makes the second import skip existing events: both are read again and none are
        // written.
        again.RB_3->setChecked(true);
        again.ImportCalendar();
        QCOMPARE(fp.messages.last(), QString("Načteno: 2\nPřepsáno: 0\nZapsáno: 0\n"));

        // The contacts of the store's vCard file; without one the window says why.
        again.ImportContacts();
        QCOMPARE(fp.messages.last(), QString("Soubor kontaktů není nastaven."));
        ICalendarFileStore withContacts(path, qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + "/tests/fixtures/vcard/contacts30.vcf");
        TImportKU contacts(db, withContacts);
        // The vCard fixture yields two new address entries, one with surname Svoboda.
        contacts.ImportContacts();
        QCOMPARE(fp.messages.last(), QString("Načteno: 2\nPřepsáno: 0\nZapsáno: 2\n"));
        QCOMPARE(db.SelectInt("select count(*) from adresar_zakl where prijmeni=\"Svoboda\""), 1);
    }
};

QTEST_MAIN(TestOverviewWidgets)
#include "tst_overviewwidgets.moc"
