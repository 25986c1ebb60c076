/*
 * Opens the address book through the main window Tmainform and checks which top-level windows
 * appear, what they show and what reaches the database. initTestCase inserts addresses 21 to 23,
 * category 5 as the main category of 21, and special address 3, and every slot shares these rows.
 * Windows are found with shown, which looks only at visible top-level widgets, so each slot closes
 * or hides the editors it opened before the next slot counts them. The e-mail slot calls the
 * file-assignment functions with their dialogs given as lambdas, then reads back the rows they
 * write.
 */
#include "app/mainform.h"
#include "calendar/widgets/editudalost.h"
#include "calendar/widgets/editukol.h"
#include "records/address/widgets/frameadresar.h"
#include "records/address/widgets/addresscategorydialog.h"
#include "records/address/widgets/edit_uzivatel_zakl.h"
#include "records/address/widgets/editadresar.h"
#include "records/address/widgets/mailfilewindows.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "framework/widgets/framestringgrid.h"
#include "framework/widgets/mkeditdc.h"
#include "localisation/langtext.h"
#include "records/address/mailfiles.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

// The address book as the main window opens it: the list's double-click and "Nový", the
// category and special-address dialogs, and the e-mail file entries.
class TestAddressMainform : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Returns every visible top-level widget of type W; hidden or closed windows from earlier
    // slots are not counted.
    template <class W>
    static QList<W *> shown() {
        QList<W *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *x = qobject_cast<W *>(w); x && x->isVisible())
                out << x;
        return out;
    }
    // Saves a picture of the widget only when the environment variable names a folder, creating
    // the folder first; otherwise it returns at once.
    void shoot(QWidget *w, const QString &name) {
        const QString folder = qEnvironmentVariable("ZORVA_DEMO_SHOT");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    // The row of the list that holds the key.
    static int rowOf(TFrameStringGrid *grid, int key) {
        for (int r = 1; r <= grid->core().RowCount(); ++r)
            if (grid->core().RowKey(r).trimmed().toInt() == key)
                return r;
        return -1;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,f_cist,f_editovat,f_smazat,f_administrovat) values(21,\"AAA\",\"Alfa\",0,0,0,0)");
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,f_cist,f_editovat,f_smazat,f_administrovat) values(22,\"BBB\",\"Beta\",0,0,0,0)");
        // This e-mail matches the sender of the message in mailFileEntries, which is how that file
        // gets attached to 23.
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,email1,f_cist) values(23,\"CCC\",\"Gama\",\"gama@firma.cz\",0)");
        exec("insert into adresar_c_kat(adresar_c_kat_id,adresar_c_kat_nazev,adresar_c_kat_barva,adresar_c_kat_poradi) values(5,\"Dodavatelé\",255,1)");
        // This row puts category 5 in use, so its deletion in categoryAndSpecialAddressDialogs is
        // refused.
        exec("insert into adresar_zakl_kat(adresar_zakl_id,adresar_c_kat_id,hlavni) values(21,5,1)");
        // Type 1 is what the special-address editor later shows as "Firma".
        exec("insert into adresar_spec(adresar_spec_id,nazev,typ) values(3,\"Pořadatel\",1)");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // A double-click on a row opens that address; "Nový" a new one; both in the pool's windows.
    void addressListOpensTheEditor() {
        FakePrompt prompt;
        Tmainform w;
        w.resize(1024, 700);
        w.show();
        // Shows the address list panel, whose grid the slot then searches by key.
        w.ShowPanel("BrowseAdresarZakladni");
        TFrameStringGrid *grid = w.StringGrid();
        QVERIFY(grid->isVisible());
        const int row = rowOf(grid, 22);
        QVERIFY(row > 0);
        auto *view = grid->findChild<QTableView *>();
        QVERIFY(view);
        // The view's model rows start at 0 while the grid's start at 1, hence row - 1.
        const QModelIndex index = view->model()->index(row - 1, 1);
        // Scrolling first makes the cell's rectangle visible, so the clicks land on it.
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QList<Tedit_UZIVATEL_ZAKL *> editors = shown<Tedit_UZIVATEL_ZAKL>();
        QCOMPARE(editors.size(), 1);
        QCOMPARE(editors[0]->Edit_NAZEV->text(), QString("Beta"));
        // Editors are numbered in their titles: this one gets (1), and the one opened next gets
        // (2).
        QCOMPARE(editors[0]->windowTitle(), LangText(1072) + " (1)");
        shoot(&w, "address_list");
        editors[0]->resize(1024, 740);
        shoot(editors[0], "address_editor_1024");

        grid->NewRecord();
        editors = shown<Tedit_UZIVATEL_ZAKL>();
        QCOMPARE(editors.size(), 2);
        // The order of top-level widgets is not relied upon; IsNew tells the new editor apart.
        Tedit_UZIVATEL_ZAKL *fresh = editors[0]->Core().IsNew() ? editors[0] : editors[1];
        QVERIFY(fresh->Core().IsNew());
        QCOMPARE(fresh->windowTitle(), LangText(1072) + " (2)");
        fresh->Edit_NAZEV->setText("Delta");
        QVERIFY(fresh->SaveAndClose(false));
        QCOMPARE(db.SelectInt("select count(*) from adresar_zakl where nazev=\"Delta\""), 1);
        // Closing every editor keeps them out of later slots' counts.
        for (Tedit_UZIVATEL_ZAKL *e : shown<Tedit_UZIVATEL_ZAKL>())
            e->close();
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join("\n")));
    }

    // "Nová událost" and "Nový úkol" open a new event and a new task with this address linked; a
    // new address, which has no key yet, asks to be saved first.
    void newEventAndTaskWithThisAddress() {
        FakePrompt prompt;
        Tmainform w;
        // Opening address 22 needs no visible main window; the editor appears as its own top-level
        // window.
        w.OpenAddress(22);
        QList<Tedit_UZIVATEL_ZAKL *> editors = shown<Tedit_UZIVATEL_ZAKL>();
        QCOMPARE(editors.size(), 1);
        editors[0]->SB_NewKU->click();
        QCOMPARE(shown<Teditudalost>().size(), 1);
        // The new event's address frame already holds the address it was opened from.
        QCOMPARE(shown<Teditudalost>()[0]->FrameAdresar1->AddressIds(), QList<int>{22});
        editors[0]->SB_NewUkol->click();
        QCOMPARE(shown<Teditukol>().size(), 1);
        QCOMPARE(shown<Teditukol>()[0]->FrameAdresar1->AddressIds(), QList<int>{22});
        shown<Teditukol>()[0]->Edit_NAZEV->setText("Zavolat Betě");
        shown<Teditukol>()[0]->MKEDITDC_DATUM->setText("12.01.2027");
        QVERIFY(shown<Teditukol>()[0]->SaveAndClose(false));
        // Saving the task also wrote its link to 22, found by joining the link table to the task
        // table.
        QCOMPARE(db.SelectInt("select count(*) from spoj_adresar_zakl_ukoly s join ukoly u on u.ukoly_id=s.ukoly_id "
                              "where s.adresar_zakl_id=22 and u.nazev=\"Zavolat Betě\""),
                 1);
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join("\n")));

        // Key 0 opens a new address, which has no key to link yet.
        w.OpenAddress(0);
        Tedit_UZIVATEL_ZAKL *fresh = nullptr;
        for (Tedit_UZIVATEL_ZAKL *e : shown<Tedit_UZIVATEL_ZAKL>())
            if (e->Core().IsNew())
                fresh = e;
        QVERIFY(fresh);
        fresh->SB_NewKU->click();
        // There is still one event editor, the one opened above: the unsaved address opened none
        // and showed one message instead.
        QCOMPARE(shown<Teditudalost>().size(), 1);
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages.first().contains("nejprve uložte"));
        // Hides the item editors and address editors left open, so later slots start with none.
        for (QWidget *e : QApplication::topLevelWidgets())
            if (qobject_cast<TItemEditor *>(e) || qobject_cast<Tedit_UZIVATEL_ZAKL *>(e))
                e->hide();
    }

    // The category list opens its dialog; a saved category is in the address strip.
    void categoryAndSpecialAddressDialogs() {
        FakePrompt prompt;
        Tmainform w;
        w.show();
        w.ShowPanel("BrowseAdresarZakladni");
        // One box per stored category, and only category 5 exists yet.
        QCOMPARE(w.CategoryStrip().boxes.size(), 1);
        w.OpenAddressCategory(5);
        QList<TFormEditCiselnikAdresarKategorie *> dialogs = shown<TFormEditCiselnikAdresarKategorie>();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0]->windowTitle(), QString("Zorva - Edtitace kategorií v adresáři"));
        QCOMPARE(dialogs[0]->Edit_NAZEV->text(), QString("Dodavatelé"));
        QCOMPARE(dialogs[0]->SpinEdit_PORADI->value(), 1);
        QCOMPARE(dialogs[0]->Shape_BARVA->Colour(), 255);
        // In use by an address: 1033, and it stays.
        prompt.answers = {true};
        dialogs[0]->BT_Smazat->click();
        QCOMPARE(prompt.messages, QStringList{LangText(1033)});
        dialogs[0]->close();

        w.OpenAddressCategory(0);
        dialogs = shown<TFormEditCiselnikAdresarKategorie>();
        QCOMPARE(dialogs.size(), 1);
        // A category not yet saved has no delete button.
        QVERIFY(!dialogs[0]->BT_Smazat->isVisible());
        dialogs[0]->Edit_NAZEV->setText("Úřady");
        dialogs[0]->SpinEdit_PORADI->setValue(2);
        // Double-clicking the colour shape calls chooseColour; this one fills in 0x00FF00 and
        // returns true, as an accepted choice would.
        dialogs[0]->Shape_BARVA->chooseColour = [](int *c) {
            *c = 0x00FF00;
            return true;
        };
        QTest::mouseDClick(dialogs[0]->Shape_BARVA, Qt::LeftButton);
        dialogs[0]->BT_Ulozit->click();
        // Saving closes the dialog, and the colour is stored as the integer the shape held.
        QVERIFY(shown<TFormEditCiselnikAdresarKategorie>().isEmpty());
        QCOMPARE(db.SelectInt("select adresar_c_kat_barva from adresar_c_kat where adresar_c_kat_nazev=\"Úřady\""), 0x00FF00);
        QCOMPARE(w.CategoryStrip().boxes.size(), 2);  // the strip of the address list shows it at once

        // Special address 3 opens in the generic editor, whose fields are reached by column name
        // through edits.
        w.OpenAddressSpec(3);
        QList<TEditadresar *> special = shown<TEditadresar>();
        QCOMPARE(special.size(), 1);
        QCOMPARE(special[0]->windowTitle(), QString("Edit Adresáře"));
        QCOMPARE(special[0]->edits.value("NAZEV")->text(), QString("Pořadatel"));
        QCOMPARE(special[0]->CB_TYP->currentText(), QString("Firma"));
        special[0]->edits.value("MESTO")->setText("Plzeň");
        special[0]->BT_Ulozit->click();
        QCOMPARE(db.SelectStr("select mesto from adresar_spec where adresar_spec_id=3"), QString("Plzeň"));
        // Saving leaves exactly one message; its text is not checked.
        QCOMPARE(prompt.messages.size(), 1);
    }

    // The e-mail file entries of the tools menu are there, and one file is attached to the
    // address named in it.
    void mailFileEntries() {
        // Each tools-menu entry must be registered and must not be marked NotAvailable.
        for (const char *name : {"Menu_AssignOneFile", "Menu_AssignMoreFiles", "Menu_GetFilesFromMailbox"}) {
            const ShellEntry *e = FindShellEntry(name);
            QVERIFY2(e && e->command != ShellCommand::NotAvailable, name);
        }
        FakePrompt prompt;
        QTemporaryDir dir;
        QFile mail(dir.filePath("zprava.eml"));
        QVERIFY(mail.open(QIODevice::WriteOnly));
        // The sender's address is the one stored for address 23; the recipient matches no address.
        mail.write("From: Gama <gama@firma.cz>\r\nTo: neznamy@jinde.cz\r\nSubject: nabidka\r\n\r\ntext\r\n");
        mail.close();
        MailFileDialogs dialogs;
        // The file dialog returns this message file without showing anything.
        dialogs.askFile = [&] { return mail.fileName(); };
        AssignOneMailFile(db, dialogs);
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY2(prompt.messages[0].startsWith(LangText(1140)), qPrintable(prompt.messages[0]));
        QVERIFY(prompt.messages[0].contains("gama@firma.cz"));
        // cil 1 with cil_id 23 is the row attaching the file to address 23.
        QCOMPARE(db.SelectInt("select count(*) from soubor where cil=1 and cil_id=23"), 1);

        // A folder: asks 1141 first; No attaches nothing.
        QStringList captions;
        dialogs.askFolder = [&] { return dir.path(); };
        dialogs.showProgress = [&](const QString &t) { captions << t; };
        // With No as the answer, nothing is attached and no progress caption appears.
        prompt.answers = {false};
        AssignMailFolder(db, dialogs);
        // The question is built for a count of one, the folder's only message.
        QCOMPARE(prompt.questions, QStringList{MailFolderQuestion(1)});
        QVERIFY(captions.isEmpty());
        prompt.answers = {true};
        AssignMailFolder(db, dialogs);
        // One numbered caption per file, then an empty caption at the end.
        QCOMPARE(captions, QStringList({"1 - zprava.eml", QString()}));
        QCOMPARE(db.SelectInt("select count(*) from soubor where cil=1 and cil_id=23"), 1);  // there already

        prompt.messages.clear();
        // A default configuration makes the mailbox fetch end with message 1144 alone.
        FetchMailbox(db, Configuration{}, dialogs);
        QCOMPARE(prompt.messages, QStringList{LangText(1144)});
    }
};

QTEST_MAIN(TestAddressMainform)
#include "tst_addressmainform.moc"
