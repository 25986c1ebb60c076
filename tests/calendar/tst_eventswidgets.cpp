/*
 * Drives the calendar windows offscreen against a real database the way a user would, then checks
 * both the widgets and the rows written. Windows come from a `Tmainform` or are built directly. A
 * `FakePrompt` in each test records the messages and questions shown and supplies the queued yes
 * or no answers, so no dialog blocks. Tests share the seeded categories 3 and 7, order Z-2024 and
 * address 31, and remove any other rows they add when later tests would see them. Hooks such as
 * `chooseColour` and `askYesNoCancel` are replaced by lambdas so that no real chooser or question
 * opens.
 */
#include "app/formoptions.h"
#include "app/mainform.h"
#include "calendar/calendardates.h"
#include "calendar/eventstore.h"
#include "calendar/widgets/categorylistbox.h"
#include "calendar/widgets/editudalost.h"
#include "calendar/widgets/formkategorie.h"
#include "calendar/widgets/formkopieudalost.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "exchange/rtf/rtftext.h"
#include "exchange/rtf/rtfwriter.h"
#include "framework/widgets/mkeditdc.h"
#include "localisation/langtext.h"
#include "records/address/widgets/frameadresar.h"
#include "records/widgets/frame_richedit.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// The calendar windows offscreen on a real database: what a user does with them.
class TestEventsWidgets : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Its address goes into the global `SQLDATA`, which the windows read.
    TSQLDATA db;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // The event editors the main window shows now.
    static QList<Teditudalost *> shownEditors() {
        // Event editors are top-level windows; a closed one stays in the pool hidden, so only
        // visible ones count as open.
        QList<Teditudalost *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<Teditudalost *>(w); e && e->isVisible())
                found << e;
        return found;
    }
    static void type(QWidget *w, const QString &text) {
        for (const QChar c : text) {
            // Each character is sent as a press and a release carrying its text, so the widget
            // inserts it as typed input rather than through `setText`.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &press);
            QCoreApplication::sendEvent(w, &release);
        }
    }
    void shoot(QWidget *w, const QString &name) {
        // Screenshots are taken only when this environment variable names a folder; otherwise the
        // call does nothing.
        const QString folder = qEnvironmentVariable("ZORVA_DEMO_SHOT");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // Lets pending layout and paint events run so the grab shows the finished window.
        QApplication::processEvents();
        QVERIFY(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // Práce is list entry 0 and Rodina entry 1 in the editor, following their order values 1
        // and 2.
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva,ku_c_kat_poradi) values(3,\"Práce\",255,1)");
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva,ku_c_kat_poradi) values(7,\"Rodina\",32768,2)");
        exec("insert into zakazky(zakazky_id,zakazka) values(1,\"Z-2024\")");
        // `f_cist` 0 makes this address readable for the session user.
        exec("insert into adresar_zakl(adresar_zakl_id,nazev,nazev_zkraceny,f_cist) values(31,\"Novák a syn\",\"Novák\",0)");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // A new event from the main window's switchboard, filled as a user fills it, saved, and
    // opened again by its key: the window shows what was saved.
    void newEventSavedAndReopened() {
        FakePrompt prompt;
        Tmainform main;
        // A new event takes the day and start it is given; the window title shows slot 1 as "
        // (1)".
        main.OpenNewEvent(QDate(2024, 3, 5), QTime(9, 30));
        QCOMPARE(shownEditors().size(), 1);
        Teditudalost *e = shownEditors().first();
        QCOMPARE(e->windowTitle(), LangText(1081) + " (1)");
        // The date field shows two-digit day and month, so 5 March reads "05.03.2024".
        QCOMPARE(e->MKEDITDC_DATUM->text(), QString("05.03.2024"));
        QCOMPARE(e->MKEDITDC_OD->text(), QString("09:30"));
        QVERIFY(!e->SB_Delete->isVisible());
        QVERIFY(e->FrameAdresar1->isEnabled() && e->FrameAdresar1->AddressIds().isEmpty());

        e->Edit_NAZEV->setFocus();
        // The ";" is checked later in the vCalendar escaping, and "%1" must stay literal text
        // through save and load.
        type(e->Edit_NAZEV, QStringLiteral("Porada u ředitele; 50%1"));
        e->MKEDITDC_DO->setText("11:15");
        e->ComboBox_Zakazka->setEditText("Z-2024");
        // Checking the first entry makes it main; `MakeMain(1)` then moves main to Rodina while
        // Práce stays checked, giving two links with 7 as main.
        e->ListBox_Kategorie->ToggleEntry(0);  // Práce, main as the first one
        e->ListBox_Kategorie->MakeMain(1);     // Rodina becomes main
        QCOMPARE(e->ListBox_Kategorie->item(1)->text(), QString(">Rodina"));
        QCOMPARE(e->ListBox_Kategorie->item(0)->checkState(), Qt::Checked);
        e->ChB_Alarm->click();
        // The alarm fills its day and time from the event.
        QCOMPARE(e->MKEDITDC_AlarmDatum->text(), QString("05.03.2024"));
        // The alarm copies the event's start, 9:30, as its time.
        QCOMPARE(e->MKEDITDC_AlarmCas->text(), QString("09:30"));
        QVERIFY(e->MKEDITDC_AlarmCas->isEnabled());
        // The alarm action field stays off until the type at index 3 is chosen.
        QVERIFY(!e->Edit_AlarmAkce->isEnabled());
        e->CB_AlarmTyp->setCurrentIndex(3);
        QVERIFY(e->Edit_AlarmAkce->isEnabled());
        e->Edit_AlarmAkce->setText("/tmp/nic.txt");
        e->Frame_Richedit1->RichEdit1->setFocus();
        type(e->Frame_Richedit1->RichEdit1, QStringLiteral("Přinést zápis"));
        shoot(e, "editudalost-new");
        e->SB_Save->click();
        // A successful save shows no message at all.
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join("\n")));
        QVERIFY(!e->isVisible());
        // A saved window is hidden and gives up its pool slot.
        QVERIFY(!e->InUse());

        // The highest key is this event, because no earlier test left a higher one.
        const int key = db.SelectInt("select max(ku_id) from ku");
        QVERIFY(key > 0);
        QCOMPARE(db.SelectStr(QString("select nazev from ku where ku_id=%1").arg(key)), QString("Porada u ředitele; 50%1"));
        QCOMPARE(db.SelectInt(QString("select count(*) from ku_kat where ku_id=%1 and hlavni=1 and ku_c_kat_id=7").arg(key)), 1);
        QCOMPARE(db.SelectInt(QString("select count(*) from ku_kat where ku_id=%1").arg(key)), 2);
        // The note is stored as RTF; only its plain text is compared.
        QCOMPARE(Rtf::plainText(db.LoadBlob(QString("select poznamka from ku where ku_id=%1").arg(key), "POZNAMKA")),
                 QString("Přinést zápis"));

        main.OpenEvent(key);
        QCOMPARE(shownEditors().size(), 1);
        e = shownEditors().first();
        QCOMPARE(e->Edit_NAZEV->text(), QString("Porada u ředitele; 50%1"));
        QCOMPARE(e->MKEDITDC_DATUM->text(), QString("05.03.2024"));
        QCOMPARE(e->MKEDITDC_OD->text(), QString("09:30"));
        QCOMPARE(e->MKEDITDC_DO->text(), QString("11:15"));
        QCOMPARE(e->ComboBox_Zakazka->currentText(), QString("Z-2024"));
        QVERIFY(e->ChB_Alarm->isChecked());
        QCOMPARE(e->CB_AlarmTyp->currentIndex(), 3);
        QCOMPARE(e->Edit_AlarmAkce->text(), QString("/tmp/nic.txt"));
        QCOMPARE(e->ListBox_Kategorie->item(1)->text(), QString(">Rodina"));
        QCOMPARE(e->Frame_Richedit1->PlainText(), QString("Přinést zápis"));
        QVERIFY(e->SB_Delete->isVisible() && e->SB_Delete->isEnabled());
        // The creator label is checked only for not starting with "?".
        QVERIFY(!e->Label_Vytvoril->text().startsWith("?"));
        shoot(e, "editudalost-existing");

        // vCalendar from what the window shows: to a file, and to the configured program.
        QTemporaryDir dir;
        QVERIFY(e->SaveVCalendar(dir.filePath("u.vcs")));
        QFile vcs(dir.filePath("u.vcs"));
        QVERIFY(vcs.open(QIODevice::ReadOnly));
        const QByteArray text = vcs.readAll();
        // Lines end in CR LF. Accented letters turn into plain letters ("ř" becomes "r"), ";" is
        // escaped as "\;", and the alarm equals the start because it took the event's time.
        QVERIFY2(text.contains("\r\nDTSTART:20240305T093000\r\nDTEND:20240305T111500\r\nSUMMARY:Porada u reditele\\; 50%1\r\n"
                               "DESCRIPTION:Prinest zapis\r\nAALARM:20240305T093000\r\n"),
                 text.constData());
        FakeDesktopShell shell;
        // Sending launches this test program with "--file=%s" as its argument pattern; the fake
        // shell records the file opened instead of opening it.
        e->SetSendPrograms(QString(), QCoreApplication::applicationFilePath(), "--file=%s");
        QVERIFY(e->SendVCalendar(true));
        QCOMPARE(shell.opened.size(), 1);
        // The file name carries the event key.
        QVERIFY2(shell.opened.first().endsWith(QString("zorva-ku%1.vcs").arg(key)), qPrintable(shell.opened.first()));

        // An address linked through the frame: its short name goes before the title (asked again,
        // text 1146, once the title holds "-"), and the save writes the link.
        QCOMPARE(e->FrameAdresar1->Add(31), QString());
        // Add returned no error text; the button puts the address's short name and "-" before the
        // title.
        e->SB_NazvyAdres->click();
        QCOMPARE(e->Edit_NAZEV->text(), QString("Novák-Porada u ředitele; 50%1"));
        QStringList asked;
        e->askYesNoCancel = [&](const QString &t) { asked << t; return 1; };
        e->SB_NazvyAdres->click();
        // Once the title holds "-" the button asks first, with "%s" in text 1146 replaced by a
        // line break. Answer 1 leaves the title as it was, so the name is not added twice.
        QCOMPARE(asked, QStringList{LangText(1146).replace("%s", "\n")});
        QCOMPARE(e->Edit_NAZEV->text(), QString("Novák-Porada u ředitele; 50%1"));
        e->SB_Save->click();
        QVERIFY(!e->isVisible());
        // The save wrote the address link that was added through the frame.
        QCOMPARE(db.SelectInt(QString("select count(*) from spoj_adresar_zakl_ku where ku_id=%1 and adresar_zakl_id=31").arg(key)), 1);
        main.OpenEvent(key);
        e = shownEditors().first();
        QCOMPARE(e->FrameAdresar1->AddressIds(), QList<int>{31});
        QCOMPARE(e->Edit_NAZEV->text(), QString("Novák-Porada u ředitele; 50%1"));

        // Whole day switches the times off; closing a changed window asks 1027, No keeps the record.
        e->ChB_CelyDen->click();
        // Whole day disables both time fields.
        QVERIFY(!e->MKEDITDC_OD->isEnabled() && !e->MKEDITDC_DO->isEnabled());
        // The one queued answer is No to the close question.
        prompt.answers = {false};
        e->close();
        QCOMPARE(prompt.questions, QStringList{LangText(1027)});
        // No means the window closes without saving, so `cely_den` is still "0".
        QCOMPARE(db.SelectStr(QString("select cely_den from ku where ku_id=%1").arg(key)), QString("0"));

        // Delete asks 1026 and the window closes.
        main.OpenEvent(key);
        // The editor is opened again by key after the unsaved close.
        e = shownEditors().first();
        prompt.questions.clear();
        // Yes to the delete question.
        prompt.answers = {true};
        e->SB_Delete->click();
        QCOMPARE(prompt.questions, QStringList{LangText(1026)});
        QCOMPARE(db.SelectInt(QString("select count(*) from ku where ku_id=%1").arg(key)), 0);
        QVERIFY(!e->isVisible());

        // An event that is gone: 1050 and no window.
        prompt.messages.clear();
        // The event was deleted, so opening it finds no row.
        main.OpenEvent(key);
        QCOMPARE(prompt.messages, QStringList{LangText(1050)});
        // Failing to load shows message 1050 and leaves no editor open.
        QVERIFY(shownEditors().isEmpty());
    }

    // Invalid input and a read-only event are refused without writing.
    void refusedSaves() {
        FakePrompt prompt;
        Tmainform main;
        main.OpenNewEvent(QDate(2024, 3, 6), QTime());
        Teditudalost *e = shownEditors().first();
        e->Edit_NAZEV->setText("Bez data");
        // An empty date is refused before any write, with text 1024.
        e->MKEDITDC_DATUM->clear();
        const int before = db.SelectInt("select count(*) from ku");
        e->SB_Save->click();
        QCOMPARE(prompt.messages, QStringList{LangText(1024)});
        // A refused save keeps the window open so the input can be corrected.
        QVERIFY(e->isVisible());
        QCOMPARE(db.SelectInt("select count(*) from ku"), before);
        // Marked changed so that closing goes through the save question, which the queued No
        // answers without writing.
        e->Core().MarkChanged();
        prompt.answers = {false};
        e->close();

        // Another group's event without the change right: every input read-only.
        exec("insert into uzivskupina(uzivskupina_id,popis) values(9,\"Cizí\")");
        // Read is open to all (`f_cist` 0), but the edit, delete and admin rights need group 9,
        // and the session has only group 1.
        exec("insert into ku(ku_id,datum,nazev,f_cist,f_editovat,f_smazat,f_alarm,f_administrovat,vytvoril_kdo,editoval_kdo) "
             "values(900,\"6.3.2024\",\"Cizí\",0,9,9,0,9,1,1)");
        main.OpenEvent(900);
        e = shownEditors().first();
        QVERIFY(!e->SB_Save->isEnabled());
        QVERIFY(!e->Edit_NAZEV->isEnabled());
        QVERIFY(!e->ListBox_Kategorie->isEnabled());
        // The note editor is read-only, not disabled, so its text can still be read.
        QVERIFY(e->Frame_Richedit1->ReadOnly());
        e->close();
        // Removed so that later tests, which count and list `ku` rows, do not see it.
        exec("delete from ku where ku_id=900");
    }

    // In lock mode 1 an existing event opens read-only with the unlock button; unlocked it can be
    // changed, and closing lets go of this event's lock only.
    void lockModes() {
        FakePrompt prompt;
        Tmainform main;
        exec("insert into ku(ku_id,datum,nazev,f_cist,f_editovat,f_smazat,f_alarm,f_administrovat,vytvoril_kdo,editoval_kdo) "
             "values(910,\"7.3.2024\",\"Zamčená\",0,0,0,0,0,1,1)");
        // Lock mode 1 for the test's duration; the lock on record 123 stands for a lock the editor
        // must not release.
        db.SetNetMode(1);
        QVERIFY(db.LockRecord("KU", 123, 1));
        main.OpenEvent(910);
        QCOMPARE(shownEditors().size(), 1);
        Teditudalost *e = shownEditors().first();
        QVERIFY(e->SB_Odemknout->isVisible());
        // In this mode an existing event opens read-only, with an unlock button.
        QVERIFY(!e->SB_Save->isEnabled() && !e->Edit_NAZEV->isEnabled());
        // Opening the event already recorded its lock in `mista`.
        QCOMPARE(db.SelectInt("select count(*) from mista where misto='KU' and zaznam='910'"), 1);
        e->SB_Odemknout->click();
        QVERIFY(!e->SB_Odemknout->isVisible());
        // Unlocking hides the button and enables editing.
        QVERIFY(e->SB_Save->isEnabled() && e->Edit_NAZEV->isEnabled());
        e->close();
        // Lock mode is switched back before the checks so later tests run without locking.
        db.SetNetMode(0);
        QCOMPARE(db.SelectInt("select count(*) from mista where misto='KU' and zaznam='910'"), 0);
        // Closing removed only this event's lock; the lock on 123 remains.
        QCOMPARE(db.SelectInt("select count(*) from mista where misto='KU' and zaznam='123'"), 1);
        // Clears the lock table and the event so later tests start without them.
        exec("delete from mista");
        exec("delete from ku where ku_id=910");
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join("\n")));
    }

    // The pool keeps 100 windows; the 101st request is refused with text 1022.
    void hundredAndFirstWindowIsRefused() {
        FakePrompt prompt;
        Tmainform main;
        for (int i = 0; i < 100; ++i)
            main.OpenNewEvent(QDate(2024, 4, 1), QTime());
        QCOMPARE(shownEditors().size(), 100);
        QVERIFY(prompt.messages.isEmpty());
        QSet<int> slots;
        for (Teditudalost *e : shownEditors())
            slots << e->Slot();
        QCOMPARE(slots.size(), 100);
        // The 100 slots are numbered 1 to 100 and each window has a different one.
        QVERIFY(slots.contains(1) && slots.contains(100));
        main.OpenNewEvent(QDate(2024, 4, 1), QTime());
        // The 101st request opens no window and shows message 1022.
        QCOMPARE(prompt.messages, QStringList{LangText(1022)});
        QCOMPARE(shownEditors().size(), 100);
        // A closed window's slot is taken again.
        Teditudalost *seventh = nullptr;
        // Finds the window holding slot 7 so its reuse can be seen.
        for (Teditudalost *e : shownEditors())
            if (e->Slot() == 7)
                seventh = e;
        QVERIFY(seventh);
        seventh->close();
        main.OpenNewEvent(QDate(2024, 4, 2), QTime());
        // The new event reuses the closed window itself, which is shown again with the new date.
        QVERIFY(seventh->isVisible());
        QCOMPARE(seventh->MKEDITDC_DATUM->text(), QString("02.04.2024"));
        // The one message is still 1022; reusing the slot raised nothing new.
        QCOMPARE(prompt.messages.size(), 1);
    }

    // The categories dialog from the main window: a new category with its colour, the strip
    // built again with it and its signal; a used one cannot be deleted, an unused one can.
    void categoriesDialog() {
        FakePrompt prompt;
        Tmainform main;
        // The first argument of each emitted signal is the chosen categories as a comma list, as
        // the checks below read it.
        QSignalSpy filter(&main, &Tmainform::categoryFilterChanged);
        const int boxes = main.CategoryStrip().boxes.size();
        main.OpenCalendarCategory(0);
        auto *d = main.findChild<TForm_KategorieKalendare *>();
        QVERIFY(d);
        // Delete is hidden when the dialog is opened for a new category (key 0).
        QVERIFY(!d->BT_Smazat->isVisible());
        d->Edit_NAZEV->setText("Dovolená");
        d->SE_PORADI->setValue(5);
        d->chooseColour = [](int *c) { *c = 0x00FFFF; return true; };
        // The replaced chooser returns 0x00FFFF instead of opening a colour dialog.
        QTest::mouseDClick(d->Shape_Barva, Qt::LeftButton);
        QCOMPARE(d->Colour(), 0x00FFFF);
        d->BT_Ulozit->click();
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join("\n")));
        const int key = db.SelectInt("select ku_c_kat_id from ku_c_kat where ku_c_kat_nazev=\"Dovolená\"");
        QVERIFY(key > 0);
        QCOMPARE(db.SelectInt(QString("select ku_c_kat_barva from ku_c_kat where ku_c_kat_id=%1").arg(key)), 0x00FFFF);
        QCOMPARE(main.CategoryStrip().boxes.size(), boxes + 1);
        QCOMPARE(filter.size(), 1);
        // Saving rebuilt the strip with one more box and signalled a list that includes the new
        // key.
        QVERIFY(filter.first().at(0).toString().split(',').contains(QString::number(key)));

        // The strip's signal tells the views the new choice.
        main.SetCategoryChecked(main.CategoryStrip().boxes.size(), false);
        // The box at the strip's size as index belongs to the new category: unchecking it removes
        // that key from the next signal.
        QCOMPARE(filter.size(), 2);
        QVERIFY(!filter.last().at(0).toString().split(',').contains(QString::number(key)));
        QCOMPARE(filter.last().at(1).toBool(), true);

        // In use by an event: 1033, nothing deleted.
        exec(QString("insert into ku(ku_id,datum,nazev,vytvoril_kdo,editoval_kdo) values(901,\"1.5.2024\",\"x\",1,1)"));
        // A main link from an event puts the category in use.
        exec(QString("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(901,%1,1)").arg(key));
        main.OpenCalendarCategory(key);
        d = nullptr;
        // The dialog from the first open may still be a child of the main window, so the visible
        // one is picked.
        for (auto *c : main.findChildren<TForm_KategorieKalendare *>())
            if (c->isVisible())
                d = c;
        QVERIFY(d);
        QCOMPARE(d->Edit_NAZEV->text(), QString("Dovolená"));
        prompt.answers = {true};
        d->BT_Smazat->click();
        // The delete is refused with 1033 and the dialog stays open.
        QCOMPARE(prompt.messages, QStringList{LangText(1033)});
        QVERIFY(d->isVisible());
        exec("delete from ku_kat where ku_id=901");
        exec("delete from ku where ku_id=901");
        prompt.answers = {true};
        // With the link and its event removed, the same delete succeeds and the strip loses the
        // box again.
        d->BT_Smazat->click();
        QCOMPARE(db.SelectInt(QString("select count(*) from ku_c_kat where ku_c_kat_id=%1").arg(key)), 0);
        QCOMPARE(main.CategoryStrip().boxes.size(), boxes);
    }

    // The copy dialog: a range copy on Mondays and Wednesdays, and a quick button.
    void copyDialog() {
        FakePrompt prompt;
        // All events are removed so the copied days can be listed without rows from earlier tests.
        exec("delete from ku");
        // The source is on 1 January 2024, a Monday, with a main link to category 3.
        exec("insert into ku(ku_id,datum,cas_od,nazev,vytvoril_kdo,editoval_kdo,zakazka) values(950,\"1.1.2024\",\"1.1.2024 8:00\",\"Směna\",1,1,\"Z-2024\")");
        exec("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(950,3,1)");
        TForm_Kopie_Udalost d(db);
        QVERIFY(d.Prepare(950));
        QCOMPARE(d.Label_Nazev->text(), QString("Směna"));
        QVERIFY(d.Label_Varovani->text().isEmpty());
        // In single-copy mode only the single copy button works.
        QVERIFY(d.BT_Kopiruj->isEnabled() && !d.BT_KopirujRozsah->isEnabled());
        d.RB_VicenasobnaKopie->click();
        // Multiple-copy mode enables the range button and the weekday boxes instead.
        QVERIFY(!d.BT_Kopiruj->isEnabled() && d.BT_KopirujRozsah->isEnabled() && d.ChB_D4->isEnabled());
        d.MKEDITDC_DO->setText("14.01.2024");
        for (QCheckBox *c : {d.ChB_D2, d.ChB_D4, d.ChB_D5, d.ChB_D6, d.ChB_D7})
            c->setChecked(false);
        QSignalSpy copied(&d, &TForm_Kopie_Udalost::eventsCopied);
        shoot(&d, "kopie-udalosti");
        d.BT_KopirujRozsah->click();
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join("\n")));
        QCOMPARE(copied.size(), 1);
        // The copy emits its signal once and closes the dialog as accepted.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QStringList days;
        db.SelectList("select datum from ku where ku_id<>950 order by datum", false, days, "\t");
        // The source row is excluded, yet 1 January appears: the range starts on the source day
        // and that Monday also gets a copy. Four copies follow: 1, 3, 8 and 10 January.
        QCOMPARE(days, QStringList({"1.1.2024", "3.1.2024", "8.1.2024", "10.1.2024"}));
        // Each copy carries the main link: the source plus four copies gives 5.
        QCOMPARE(db.SelectInt("select count(*) from ku_kat where hlavni=1 and ku_c_kat_id=3"), 5);

        // "Přesuň na následující den": the source goes, one event on 2 January.
        TForm_Kopie_Udalost move(db);
        // A second dialog on the same source, this time for a move.
        QVERIFY(move.Prepare(950));
        move.BT_PresunNasledujici->click();
        QCOMPARE(db.SelectInt("select count(*) from ku where ku_id=950"), 0);
        // The moved event keeps its title and order on the next day.
        QCOMPARE(db.SelectInt("select count(*) from ku where datum=\"2.1.2024\" and nazev=\"Směna\" and zakazka=\"Z-2024\""), 1);

        // A range the wrong way round: 1057 and the dialog stays open.
        TForm_Kopie_Udalost wrong(db);
        // Event 950 was moved, so the event now on 2 January becomes the source.
        const int source = db.SelectInt("select ku_id from ku where datum=\"2.1.2024\"");
        QVERIFY(wrong.Prepare(source));
        wrong.RB_VicenasobnaKopie->click();
        wrong.MKEDITDC_OD->setText("10.01.2024");
        wrong.MKEDITDC_DO->setText("05.01.2024");
        // Shown, so the visibility check can show the dialog stayed open.
        wrong.show();
        wrong.BT_KopirujRozsah->click();
        // A range that ends before it starts is refused with 1057.
        QCOMPARE(prompt.messages, QStringList{LangText(1057)});
        QVERIFY(wrong.isVisible());
    }

    // The options page "Periody": set, shown again in a new dialog, refused, cleared.
    void periodsPage() {
        FakePrompt prompt;
        // Starts from no stored periods so the stored text can be compared whole.
        CurrentUserSettings().dayPeriods.clear();
        TFormOptions options(nullptr, nullptr);
        options.ShowStoredValues();
        QSignalSpy changed(&options, &TFormOptions::periodsChanged);
        options.MKEDITDC_PeriodaOd->setText("01.01.2024");
        options.MKEDITDC_PeriodaDo->setText("31.12.2024");
        options.SE_Delka[0]->setValue(4);
        options.Edit_Text[0]->setText("Ranní, #1");
        options.SE_Delka[2]->setValue(2);
        options.Edit_Text[2]->setText("Volno");
        options.chooseColour = [](int *c) { *c = 255; return true; };
        // The replaced chooser gives part 0 the colour 255; part 2 gets 65280 directly.
        options.BT_Barva[0]->click();
        options.SetPeriodColour(2, 65280);
        // The range, then one "#"-separated group per filled part (length, colour, text), ending
        // with "#|". The "," and "#" typed into "Ranní, #1" are dropped from the stored text, and
        // the empty middle part is left out.
        options.BT_Nastavit->click();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(CurrentUserSettings().dayPeriods, QString("01.01.2024,31.12.2024#4,255,Ranní 1#2,65280,Volno#|"));

        TFormOptions again(nullptr, nullptr);
        // A new dialog reads the periods back from the stored setting.
        again.ShowStoredValues();
        QCOMPARE(again.MKEDITDC_PeriodaOd->text(), QString("01.01.2024"));
        QCOMPARE(again.MKEDITDC_PeriodaDo->text(), QString("31.12.2024"));
        QCOMPARE(again.SE_Delka[0]->value(), 4);
        QCOMPARE(again.Edit_Text[0]->text(), QString("Ranní 1"));
        QCOMPARE(again.PeriodColour(0), 255);
        // The third part was stored as the second: the page shows the parts in their order.
        QCOMPARE(again.SE_Delka[1]->value(), 2);
        // The parts are filled in stored order, so the old part 2 shows in the second row and the
        // third row is empty.
        QCOMPARE(again.Edit_Text[1]->text(), QString("Volno"));
        QCOMPARE(again.SE_Delka[2]->value(), 0);
        again.PageControl1->setCurrentIndex(5);
        shoot(&again, "periody");

        again.MKEDITDC_PeriodaDo->clear();
        again.BT_Nastavit->click();
        // An empty end date is refused with this message and nothing is stored.
        QCOMPARE(prompt.messages, QStringList{"Neplatné datum !"});
        QCOMPARE(CurrentUserSettings().dayPeriods, QString("01.01.2024,31.12.2024#4,255,Ranní 1#2,65280,Volno#|"));
        again.BT_Zrusit->click();
        // Cancel clears the stored periods and resets the page's fields.
        QVERIFY(CurrentUserSettings().dayPeriods.isEmpty());
        QCOMPARE(again.SE_Delka[0]->value(), 0);
    }
};

QTEST_MAIN(TestEventsWidgets)
#include "tst_eventswidgets.moc"
