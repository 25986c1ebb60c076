/*
 * Tests the item-file path end to end: editors write item files, the main window opens them back
 * into editors, items are copied between editors through item files, whole folders are imported,
 * and a second running process hands over a file. initTestCase builds one schema database,
 * installs it as the global SQLDATA and sets the session user and groups, so rows written by one
 * test are still there for later tests. shown<T>() finds the visible editor windows that the
 * checks act on, and cleanup calls closeAll after every test so the next test starts with no
 * editor visible.
 */
#include "app/core/programentry.h"
#include "app/mainform.h"
#include "calendar/widgets/editudalost.h"
#include "calendar/widgets/editukol.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "exchange/itemfiles/itemfile.h"
#include "framework/widgets/formedit.h"
#include "framework/widgets/mkeditdc.h"
#include "localisation/langtext.h"
#include "platform/mail.h"
#include "platform/privatefolder.h"
#include "platform/singleinstance.h"
#include "records/address/widgets/edit_uzivatel_zakl.h"
#include "records/address/widgets/frameadresar.h"
#include "records/widgets/edit_poznamky.h"
#include "records/widgets/frame_richedit.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The item-file buttons of the editors and the main window's opener, offscreen on a real
// database: what a user clicks, and what a second copy of the program hands over.
class TestItemWindows : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Connected in initTestCase and published through SQLDATA; cleanupTestCase clears that pointer
    // again.
    TSQLDATA db;
    // One folder for the whole run, holding every file written by file(); the hand-over test also
    // uses it as the second process's working folder.
    QTemporaryDir dir;

    // Returns only visible top-level widgets of type T. Callers take value(0), which gives nullptr
    // when there are none, so QVERIFY reports a missing window instead of crashing.
    template <typename T>
    static QList<T *> shown() {
        QList<T *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<T *>(w); e && e->isVisible())
                found << e;
        return found;
    }
    // Event and task editors get askYesNoCancel replaced by one returning 0 before close, so
    // closing a modified editor takes that answer without prompting. Form and address editors are
    // closed through Release instead.
    static void closeAll() {
        for (Teditudalost *e : shown<Teditudalost>()) {
            e->askYesNoCancel = [](const QString &) { return 0; };
            e->close();
        }
        for (Teditukol *e : shown<Teditukol>()) {
            e->askYesNoCancel = [](const QString &) { return 0; };
            e->close();
        }
        for (TFormEdit *e : shown<TFormEdit>())
            e->Release();
        for (Tedit_UZIVATEL_ZAKL *e : shown<Tedit_UZIVATEL_ZAKL>())
            e->Release();
    }
    // Each key is split at its first slash into section and key: "DATA/title" becomes section
    // DATA, key title. The header type is written first, and the returned path lies in dir.
    QString file(const QString &name, const QString &type, const QList<QPair<QString, QString>> &data) {
        ItemFile f;
        ItemFiles::WriteHeader(f, type);
        for (const auto &d : data)
            f.set(d.first.section('/', 0, 0), d.first.section('/', 1), d.second);
        const QString path = dir.filePath(name);
        f.save(path);
        return path;
    }
    // Counts the files matching ~*.zorva or ~*.rtf in the temporary folder; QDir::temp follows
    // TMPDIR, which the task test redirects to an empty folder.
    static int temporaryItemFiles() { return QDir::temp().entryList({"~*.zorva", "~*.rtf"}, QDir::Files).size(); }

private Q_SLOTS:
    void initTestCase() {
        // CreateSchemaDatabase returns an empty string on success, and so does ExecSQL below.
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // Category 3 and address 800 "OBR" are seeded for later tests: the event test links 800,
        // and the inspection record's address line must resolve to 800.
        QCOMPARE(db.ExecSQL("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva,ku_c_kat_poradi) values(3,\"Práce\",255,1)"), QString());
        QCOMPARE(db.ExecSQL("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,prijmeni,f_cist,f_editovat,f_smazat,f_administrovat) "
                            "values(800,\"OBR\",\"O'Brien & syn\",\"O'Brien\",1,1,1,1)"),
                 QString());
    }
    // Runs after each test function, so windows left open by a failed check do not leak into the
    // next test.
    void cleanup() { closeAll(); }
    void cleanupTestCase() {
        // The global pointer is cleared before db is destroyed with the test object.
        SQLDATA = nullptr;
        Session::clear();
    }

    // Saved from one event editor, opened into another as a new event, saved there.
    void eventSavedSentAndOpened() {
        FakePrompt prompt;
        FakeMailClient mail;
        setMailClient(&mail);
        Tmainform main;
        // The chosen start time reappears in the saved file as time_from 09:15.
        main.OpenNewEvent(QDate(2026, 12, 24), QTime(9, 15));
        Teditudalost *e = shown<Teditudalost>().value(0);
        QVERIFY(e);
        e->Edit_NAZEV->setText("Štědrý den u O'Brienů");
        e->MKEDITDC_DO->setText("11:30");
        QCOMPARE(e->FrameAdresar1->Add(800), QString());
        e->Frame_Richedit1->LoadRtf("{\\rtf1\\ansi \\b Dárky\\b0\\par}");
        const QString path = dir.filePath("udalost.zorva");
        // Lets the save button write to path without asking the user.
        e->askItemFilePath = [path] { return path; };
        e->SB_SaveZorva->click();
        ItemFile f;
        QVERIFY(f.load(path));
        QCOMPARE(ItemFiles::Type(f), QString("KU"));
        QCOMPARE(f.value("DATA", "title"), QString("Štědrý den u O'Brienů"));
        QCOMPARE(f.value("DATA", "time_from"), QString("09:15"));
        // Key c00001 holds the first linked address as one comma-separated line, starting with the
        // short name and the full name.
        QCOMPARE(f.value("ADDRESSLINK", "c00001"), QString("OBR,O'Brien & syn,,,O'Brien,,,,,,,,,"));
        e->SB_SendZorva->click();
        QCOMPARE(mail.mails.size(), 1);
        // Sending does not attach the saved file at path; it writes its own copy into the private
        // folder.
        QCOMPARE(mail.mails.first().attachments, QStringList{QDir(PrivateFolder()).filePath("zorva-ku0.zorva")});
        QVERIFY(QFile::exists(mail.mails.first().attachments.first()));
        setMailClient(nullptr);
        // Closing first makes shown<Teditudalost>().value(0) below find the reopened editor, not
        // the original one.
        closeAll();

        QVERIFY(main.OpenItemFile(path, false, false));
        e = shown<Teditudalost>().value(0);
        QVERIFY(e);
        QCOMPARE(e->Edit_NAZEV->text(), QString("Štědrý den u O'Brienů"));
        QCOMPARE(e->MKEDITDC_DATUM->text(), QString("24.12.2026"));
        QCOMPARE(e->MKEDITDC_OD->text(), QString("09:15"));
        QCOMPARE(e->FrameAdresar1->AddressIds(), QList<int>{800});
        // An editor filled from a file counts as modified, so Save inserts a new row.
        QVERIFY(e->Modified());
        e->SB_Save->click();
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        // The new event is taken to be the row with the highest ku_id.
        const int key = db.SelectInt("select max(ku_id) from ku");
        QCOMPARE(db.SelectStr(QString("select nazev from ku where ku_id=%1").arg(key)), QString("Štědrý den u O'Brienů"));
        QCOMPARE(db.SelectInt(QString("select adresar_zakl_id from spoj_adresar_zakl_ku where ku_id=%1").arg(key)), 800);
        // Opening and saving leaves the source file in place.
        QVERIFY(QFile::exists(path));
    }

    // The copy between a task and an event goes through a temporary file with the formatted
    // note beside it; both are gone afterwards.
    void taskToEventKeepsTheFormattedNote() {
        FakePrompt prompt;
        Tmainform main;
        // A temporary folder of its own, so that other programs' files do not count.
        QTemporaryDir temp;
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        // The guard restores the old TMPDIR, or unsets it if it was empty, whenever the test
        // returns, including an early return from a failed check.
        const auto restore = qScopeGuard([oldTemp] { oldTemp.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTemp); });
        // Confirms the redirect took effect before anything is written there.
        QCOMPARE(QDir::tempPath(), temp.path());
        main.OpenTask(0);
        Teditukol *t = shown<Teditukol>().value(0);
        QVERIFY(t);
        t->MKEDITDC_DATUM->setText("12.04.2024");
        t->Edit_NAZEV->setText("Zavolat");
        t->Frame_Richedit1->LoadRtf("{\\rtf1\\ansi\\ansicpg1250 \\b tu\\'e8n\\'e9\\b0\\par}");
        t->SB_CopyTo->click();
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        Teditudalost *e = shown<Teditudalost>().value(0);
        QVERIFY(e);
        QCOMPARE(e->Edit_NAZEV->text(), QString("Zavolat"));
        QVERIFY(e->Frame_Richedit1->SaveRtf().contains("\\b"));
        QCOMPARE(e->Frame_Richedit1->PlainText(), QString("tučné"));
        // Zero means both the temporary item file and the formatted-note file beside it were
        // deleted.
        QCOMPARE(temporaryItemFiles(), 0);
    }

    void addressNoteAndRecordFiles() {
        FakePrompt prompt;
        FakeMailClient mail;
        setMailClient(&mail);
        Tmainform main;
        // An address: opened, sent, saved.
        const QString a = file("a.zorva", "A", {{"DATA/title", "Pekárna \"U Nováků\""}, {"DATA/truncate_title", "PEK"}, {"RIGHT/edit", "nikdo"}});
        QVERIFY(main.OpenItemFile(a, false, false));
        Tedit_UZIVATEL_ZAKL *ad = shown<Tedit_UZIVATEL_ZAKL>().value(0);
        QVERIFY(ad);
        QCOMPARE(ad->Edit_NAZEV->text(), QString("Pekárna \"U Nováků\""));
        QVERIFY(ad->Modified());
        ad->SB_SEND_ZORVA->click();
        // value(0) yields an empty mail if nothing was sent, so the comparison fails instead of
        // crashing.
        QCOMPARE(mail.mails.value(0).attachments, QStringList{QDir(PrivateFolder()).filePath("zorva-a0.zorva")});
        QVERIFY(ad->SaveAndClose(false));
        QCOMPARE(db.SelectInt("select count(*) from adresar_zakl where nazev_zkraceny='PEK' and f_editovat=1"), 1);
        setMailClient(nullptr);

        // "a" reaches the address editor, which refuses it; no window is left open.
        QVERIFY(!main.OpenItemFile(file("a2.zorva", "a", {{"DATA/title", "X"}}), false, false));
        QCOMPARE(prompt.messages, QStringList{LangText(1029)});
        QVERIFY(shown<Tedit_UZIVATEL_ZAKL>().isEmpty());
        // Cleared so that later checks for an empty message list test only the steps after this
        // point.
        prompt.messages.clear();

        // A note, then its copy into an event: the note is saved and closes.
        QVERIFY(main.OpenItemFile(file("p.zorva", "P", {{"DATA/title", "Porada"}, {"DATAMEMO/Count", "1"}, {"DATAMEMO/0", "  body jednání  "}}), false, false));
        TEdit_POZNAMKY *n = shown<TEdit_POZNAMKY>().value(0);
        QVERIFY(n);
        QCOMPARE(n->Edit_NAZEV->text(), QString("Porada"));
        QCOMPARE(n->Frame_Richedit1->PlainText(), QString("body jednání"));
        // Copying saves the note first (one row with the title) and hides the note editor.
        n->SB_CopyToUdalost->click();
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        QVERIFY(!n->isVisible());
        QCOMPARE(db.SelectInt("select count(*) from poznamky where nazev='Porada'"), 1);
        Teditudalost *e = shown<Teditudalost>().value(0);
        QVERIFY(e);
        QCOMPARE(e->Edit_NAZEV->text(), QString("Porada"));
        QCOMPARE(e->Frame_Richedit1->PlainText(), QString("body jednání"));
        // The note carries no date, so the event is expected on today's date.
        QCOMPARE(e->MKEDITDC_DATUM->text(), QDate::currentDate().toString("dd.MM.yyyy"));
        closeAll();

        // An inspection record; its first copy button makes an event of the next inspection.
        QVERIFY(main.OpenItemFile(file("r.zorva", "revize_1", {{"DATA/CISLO", "R-1"}, {"DATA/REVIDOVANE_ZARIZENI", "Kotel"},
                                                             {"DATA/DATUM_REVIZE", "1.3.2026"}, {"DATA/DATUM_DALSI_REVIZE", "1.3.2027"},
                                                             {"DATA/OBJEDNAL_FIRMA_ID", "OBR,O'Brien & syn,,,O'Brien,,,,,,,,,"}}),
                                  false, false));
        TFormEdit *r = shown<TFormEdit>().value(0);
        QVERIFY(r);
        QCOMPARE(r->core().text(r->core().fieldIndex("CISLO")), QString("R-1"));
        QCOMPARE(r->core().text(r->core().fieldIndex("OBJEDNAL_FIRMA_ID")), QString("800"));
        const QString saved = dir.filePath("revize-ulozena.zorva");
        r->askItemFilePath = [saved] { return saved; };
        r->button("SB_SAVE_ZORVA")->click();
        QVERIFY(QFile::exists(saved));
        // isVisibleTo checks that the button would be shown within the editor, even though the
        // editor itself is offscreen.
        QVERIFY(r->button("SB_CopyToZORVA_1")->isVisibleTo(r));
        // The resulting event takes its title from REVIDOVANE_ZARIZENI, its date from
        // DATUM_DALSI_REVIZE and its address from the orderer.
        r->button("SB_CopyToZORVA_1")->click();
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        QCOMPARE(db.SelectInt("select count(*) from evidence_revizi where cislo='R-1'"), 1);
        e = shown<Teditudalost>().value(0);
        QVERIFY(e);
        QCOMPARE(e->Edit_NAZEV->text(), QString("Kotel"));
        QCOMPARE(e->MKEDITDC_DATUM->text(), QString("01.03.2027"));
        QCOMPARE(e->FrameAdresar1->AddressIds(), QList<int>{800});
    }

    // A new record of a definition with an export type starts from its template file; a template
    // of another type is refused and the record stays as new.
    void recordTemplate() {
        FakePrompt prompt;
        // Built directly on the stack rather than through the main window, so it is released by
        // hand at the end.
        TFormEdit w(db);
        EditOpening o;
        o.number = 11;
        o.templateName = file("sablona.zorva", "REVIZE_1", {{"DATA/UMISTENI_ZARIZENI", "Kotelna"}, {"DATA/AKTIVNI", "0"}});
        QVERIFY(w.OpenDefinition(o));
        QCOMPARE(w.core().text(w.core().fieldIndex("UMISTENI_ZARIZENI")), QString("Kotelna"));
        QCOMPARE(w.core().text(w.core().fieldIndex("AKTIVNI")), QString("0"));
        QVERIFY(prompt.messages.isEmpty());
        TFormEdit other(db);
        o.templateName = file("jina.zorva", "JF", {{"DATA/UMISTENI_ZARIZENI", "Sklep"}});
        // OpenDefinition still succeeds with a refused template; only the fields stay empty and
        // message 1029 is shown.
        QVERIFY(other.OpenDefinition(o));
        QCOMPARE(other.core().text(other.core().fieldIndex("UMISTENI_ZARIZENI")), QString());
        QCOMPARE(prompt.messages, QStringList{LangText(1029)});
        w.Release();
        other.Release();
    }

    void refusedFilesAskOrSay() {
        FakePrompt prompt;
        Tmainform main;
        // The first question the fake prompt gets is answered yes.
        prompt.answers = {true};
        const QString newer = dir.filePath("novejsi.zorva");
        QFile f(newer);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written by hand rather than through ItemFile so the header can carry type=2 with data
        // type KU.
        f.write("[FILE]\r\ntype=2\r\n[DATATYPE]\r\ntype=KU\r\n");
        f.close();
        QVERIFY(!main.OpenItemFile(newer, false, false));
        QCOMPARE(prompt.questions, QStringList{LangText(1028)});
        QCOMPARE(prompt.messages.size(), 1);
        // After the question is answered, a single message reports the file name, that it exists,
        // and its size.
        QVERIFY(prompt.messages.first().startsWith("Soubor: " + newer + "\r\nSoubor existuje\r\nVelikost souboru:"));
        prompt.messages.clear();
        // A file of type FAKTURA is refused with message 1017, and no event editor is left open.
        QVERIFY(!main.OpenItemFile(file("x.zorva", "FAKTURA", {}), false, false));
        QCOMPARE(prompt.messages, QStringList{LangText(1017)});
        QVERIFY(shown<Teditudalost>().isEmpty());
    }

    // More files than an editor pool has windows: each is saved with no window at all.
    void folderImportOfHundredFifty() {
        FakePrompt prompt;
        Tmainform main;
        QTemporaryDir folder;
        for (int i = 0; i < 150; ++i) {
            ItemFile f;
            ItemFiles::WriteHeader(f, "KU");
            f.set("DATA", "title", QString("Dávka %1").arg(i));
            f.set("DATA", "date", "2.2.2027");
            QVERIFY(f.save(folder.filePath(QString("%1.zorva").arg(i))));
        }
        prompt.answers = {true};
        const QString caption = main.windowTitle();
        // Returns the number imported after one confirmation question that states the count.
        QCOMPARE(main.ImportItemFolder(folder.path()), 150);
        QCOMPARE(prompt.questions, QStringList{"Opravdu chcete importovat 150 položek typu ZORVA ?"});
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        QCOMPARE(db.SelectInt("select count(*) from ku where nazev starting with 'Dávka'"), 150);
        QVERIFY(shown<Teditudalost>().isEmpty());
        // The import is expected to leave the main window title unchanged.
        QCOMPARE(main.windowTitle(), caption);
        // Answered No, nothing is imported.
        prompt.answers = {false};
        // Answered no, the call returns 0 and the row count stays at 150.
        QCOMPARE(main.ImportItemFolder(folder.path()), 0);
        QCOMPARE(db.SelectInt("select count(*) from ku where nazev starting with 'Dávka'"), 150);
    }

    // The program started with a file while a copy runs: the running copy opens the item. The
    // second copy is the real program, given the file's name relative to its own working folder.
    void secondCopyHandsAFileToTheFirst() {
        FakePrompt prompt;
        QTemporaryDir runtime;
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const QString folder = PrivateFolder();
        QVERIFY(folder.startsWith(runtime.path()));
        Tmainform main;
        LocalSingleInstance first(folder);
        QVERIFY(first.listen());
        // Each hand-over received by the listening instance is passed to the main window as if it
        // had come from its own command line.
        connect(&first, &SingleInstance::handedOver, &main, [&main](const QString &text, bool ok) { main.ParamHandOver(text, ok); });
        // Written into dir, and the second process gets only the relative name, so it must resolve
        // it against its working folder.
        file("predani.zorva", "KU", {{"DATA/title", "Předáno druhou kopií"}, {"DATA/date", "3.3.2027"}});

        QProcess second;
        second.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.start(ZORVA_PROGRAM_PATH, {"predani.zorva"});
        QVERIFY(second.waitForStarted());
        // Polls the event loop for up to 30 seconds, which also lets the listener take the
        // hand-over while the second process runs.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30000);
        QCOMPARE(second.exitCode(), 0);
        // The editor may appear only after further event processing, so this also polls.
        QTRY_VERIFY(!shown<Teditudalost>().isEmpty());
        QCOMPARE(shown<Teditudalost>().first()->Edit_NAZEV->text(), QString("Předáno druhou kopií"));
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        // Shows the rule the second copy relies on: a relative name is made absolute against the
        // current folder.
        QCOMPARE(ParseCommandLine({"predani.zorva"}).parameter, QDir::current().absoluteFilePath("predani.zorva"));
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        if (oldRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
    }
};

// Creates the QApplication and runs the private slots in declaration order, with cleanup after
// each one.
QTEST_MAIN(TestItemWindows)
#include "tst_itemwindows.moc"
