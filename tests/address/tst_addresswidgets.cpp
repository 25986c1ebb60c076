/*
 * Drives the address editor, the address link frame and the editor pool offscreen against a
 * temporary database built from the schema. initTestCase connects one TSQLDATA, publishes it
 * through the global SQLDATA with a session for user 1, and seeds three categories. Every slot
 * then works on that shared database, so rows written in one slot (saved addresses, locks) are
 * visible to later ones. Dialogs and desktop launches are captured by FakePrompt and
 * FakeDesktopShell, and the editor's template hooks are replaced by lambdas so output can be
 * compared directly. Link-frame tests register an AddressEditors opener over an EditorPool and
 * clear it before returning.
 */
#include "records/address/widgets/addresspool.h"
#include "records/address/widgets/edit_uzivatel_zakl.h"
#include "records/address/widgets/frameadresar.h"
#include "records/widgets/frame_richedit.h"
#include "records/widgets/frame_souboryb.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include "data/configuration.h"
#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "exchange/rtf/rtftext.h"
#include "localisation/langtext.h"
#include "security/widgets/frameprava.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// The address book's windows offscreen, on a real database: what a user types and clicks.
class TestAddressWidgets : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Owned by the fixture and also published globally in initTestCase, so it must outlive every
    // widget that reads SQLDATA.
    TSQLDATA db;

    // ExecSQL returns an error text, empty on success. On failure the statement is printed
    // together with that text.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Screenshots are taken only when the ZORVA_DEMO_SHOT variable names a folder; otherwise this
    // returns at once, so no test depends on it.
    void shoot(QWidget *w, const QString &name) {
        const QString folder = qEnvironmentVariable("ZORVA_DEMO_SHOT");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    // Typing as the keyboard does it, Czech letters included (QTest::keyClicks knows ASCII only).
    static void type(QLineEdit *w, const QString &text) {
        // Sends one key press per character carrying the character as its text, which is what the
        // line edit inserts from. No release events are needed for that.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &press);
        }
    }
    // Collects top-level editor windows that are currently in use, so editors that exist but were
    // released are not counted.
    static QList<Tedit_UZIVATEL_ZAKL *> openEditors() {
        QList<Tedit_UZIVATEL_ZAKL *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *editor = qobject_cast<Tedit_UZIVATEL_ZAKL *>(w); editor && editor->InUse())
                out << editor;
        return out;
    }
    // Number of lock rows in mista held on the given address key; zero means unlocked.
    int locks(int key) {
        return db.SelectInt(QString("select count(*) from mista where misto='ADRESAR_ZAKL' and zaznam='%1'").arg(key));
    }
    // Reads the colour that the identifier checks set on an input's palette.
    static QColor textColour(QLineEdit *e) { return e->palette().color(QPalette::Text); }
    int categoryKey(const QString &name) {
        return db.SelectInt(QStringLiteral("select adresar_c_kat_id from adresar_c_kat where adresar_c_kat_nazev=") + QuoteStr(name));
    }
    // Wraps a value in double quotes and doubles any inner quote, the literal form the inserts in
    // this file also use.
    static QString QuoteStr(const QString &s) { return QLatin1Char('"') + QString(s).replace("\"", "\"\"") + QLatin1Char('"'); }

    // Every text input with a Czech value, quotes and an apostrophe included.
    static QMap<QString, QString> everyField() {
        // Keys are the field names under which the editor's edits map holds its line edits. The
        // values carry Czech letters, a double quote and an apostrophe to check that saving and
        // loading keep them intact.
        return {{"NAZEV_ZKRACENY", "ŽLUŤ"},
                {"NAZEV", "Žluťoučký kůň \"U Řeky\" s.r.o."},
                {"NAZEV2", "pobočka Ústí"},
                {"TITUL", "Ing."},
                {"JMENO", "Šárka"},
                {"PRIJMENI", "Dvořáková-O'Neill"},
                {"ZA_PRIJMENIM", "CSc."},
                {"FUNKCE", "jednatelka"},
                {"ULICE", "Čápova 12, 2. patro"},
                {"MESTO", "České Budějovice"},
                {"PSC", "370 01"},
                {"STAT", "Česká republika"},
                {"EMAIL1", "sarka@zlutoucky.cz"},
                {"EMAIL2", "info@zlutoucky.cz"},
                {"TELEFON1", "+420 387 123 456"},
                {"TELEFON2", "387 654 321"},
                {"MOBIL1", "777 123 456"},
                {"MOBIL2", "s:sarka.d"},
                {"FAX1", "387 111 222"},
                {"WWW1", "www.zlutoucky.cz"},
                {"WWW2", "https://kun.example/ř"},
                {"ICO", "12345679"},
                {"DIC", "CZ12345679"},
                {"BU_UCET", "19-123"},
                {"BU_BANKA", "0800"}};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        // Failure text comes from LastConnectError, so a broken connection is reported with its
        // cause.
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        // Code under test reaches the database through this global, so it is set before any widget
        // is built.
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // Inserted with order 1 to 3, so the category list shows these as items 0, 1 and 2, which
        // the slots below index directly.
        exec("insert into adresar_c_kat(adresar_c_kat_nazev,adresar_c_kat_barva,adresar_c_kat_poradi) values(\"Dodavatelé\",255,1)");
        exec("insert into adresar_c_kat(adresar_c_kat_nazev,adresar_c_kat_barva,adresar_c_kat_poradi) values(\"Odběratelé\",32768,2)");
        exec("insert into adresar_c_kat(adresar_c_kat_nazev,adresar_c_kat_barva,adresar_c_kat_poradi) values(\"Úřady\",8421504,3)");
    }
    void cleanupTestCase() {
        // Reset before the fixture's db member is destroyed, so no dangling global remains.
        SQLDATA = nullptr;
        Session::clear();
    }

    // A new address typed in, categorised and saved, then opened again: everything as typed.
    void newFillSaveReload() {
        FakePrompt prompt;
        Tedit_UZIVATEL_ZAKL editor(db);
        // Key 0 opens a new address; the second argument is the slot number shown in the window
        // title.
        QVERIFY(editor.Open(0, 3));
        QCOMPARE(editor.windowTitle(), LangText(1072) + " (3)");
        // An unsaved address has no creator yet, and delete, unlock and attaching files stay
        // unavailable until it has a key.
        QCOMPARE(editor.Label_Vytvoril->text(), QString("?"));
        QVERIFY(!editor.SB_delete->isVisibleTo(&editor));
        QVERIFY(!editor.SB_Odemknout->isVisibleTo(&editor));
        QVERIFY(!editor.Frame_SouboryB1->SB_NEW_SOUBOR->isEnabled());  // nothing to attach to yet
        QCOMPARE(editor.CheckListBox_Kategorie->count(), 3);
        editor.resize(1280, 800);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Loading the empty form must not count as a change.
        QVERIFY(!editor.Modified());

        const QMap<QString, QString> values = everyField();
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            QLineEdit *e = editor.edits.value(it.key());
            QVERIFY2(e, qPrintable(it.key()));
            e->setFocus();
            // Text arrives as key events, so the editor's change tracking fires just as it would
            // for a user.
            type(e, it.value());
        }
        QVERIFY(editor.Modified());
        // Odběratelé and Úřady ticked, Úřady made main by a double-click.
        editor.CheckListBox_Kategorie->item(1)->setCheckState(Qt::Checked);
        // The first ticked category becomes the main one, marked by a leading ">".
        editor.CheckListBox_Kategorie->item(2)->setCheckState(Qt::Checked);
        QVERIFY(editor.CheckListBox_Kategorie->item(1)->text().startsWith(">"));
        const QRect r = editor.CheckListBox_Kategorie->visualItemRect(editor.CheckListBox_Kategorie->item(2));
        // The single click selects the item before the double-click makes it the main category.
        QTest::mouseClick(editor.CheckListBox_Kategorie->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(editor.CheckListBox_Kategorie->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(editor.CheckListBox_Kategorie->item(2)->text().startsWith(">"));
        editor.Frame_Richedit1->RichEdit1->setPlainText("Volat jen dopoledne.\nPozor na \"uvozovky\".");
        shoot(&editor, "address_editor_new");

        // The spy captures the new record's key, which is the signal's first argument.
        QSignalSpy changed(&editor, &Tedit_UZIVATEL_ZAKL::addressChanged);
        editor.SB_Save->click();
        // Any message raised by saving would fail here, with its text shown.
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join("\n")));
        QVERIFY(!editor.isVisible());
        QVERIFY(!editor.InUse());
        QCOMPARE(changed.size(), 1);
        // The key assigned by the database is read from the signal rather than assumed.
        const int key = changed.first().first().toInt();
        QVERIFY(key > 0);

        Tedit_UZIVATEL_ZAKL again(db);
        // A fresh editor is opened in a different slot, so nothing carries over from the first
        // one.
        QVERIFY(again.Open(key, 4));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QCOMPARE(again.edits.value(it.key())->text(), it.value());
        QCOMPARE(again.CB_TITUL->currentText(), QString("Ing."));
        QCOMPARE(again.Frame_Richedit1->PlainText(), QString("Volat jen dopoledne.\nPozor na \"uvozovky\"."));
        // Exactly one link row carries hlavni=1, and it points to the category that was
        // double-clicked.
        QCOMPARE(db.SelectInt(QString("select adresar_c_kat_id from adresar_zakl_kat where hlavni=1 and adresar_zakl_id=%1").arg(key)),
                 categoryKey("Úřady"));
        QCOMPARE(db.SelectInt(QString("select count(*) from adresar_zakl_kat where adresar_zakl_id=%1").arg(key)), 2);
        QVERIFY(again.CheckListBox_Kategorie->item(2)->text().startsWith(">"));
        QCOMPARE(again.CheckListBox_Kategorie->item(0)->checkState(), Qt::Unchecked);
        QVERIFY(again.Label_Vytvoril->text() != "?");
        QVERIFY(again.SB_delete->isVisibleTo(&again));
        QVERIFY(again.Frame_SouboryB1->SB_NEW_SOUBOR->isEnabled());
        QVERIFY(!again.Modified());

        // A file attached in the editor belongs to this address (target kind 1).
        QVERIFY(again.Frame_SouboryB1->AddFiles({"/home/sarka/smlouva.odt"}, {"Smlouva"}));
        // Attaching writes at once, without Save, since the address now has a key.
        QCOMPARE(db.SelectInt(QString("select count(*) from soubor where cil=1 and cil_id=%1").arg(key)), 1);

        // Closing without a change asks nothing; with a change 1045, and No writes nothing.
        again.show();
        // Nothing was changed, so no question is asked.
        again.close();
        QVERIFY(prompt.questions.isEmpty());
        QVERIFY(again.Open(key, 4));
        again.show();
        again.Edit_MESTO->setFocus();
        // One typed change is enough to make closing ask question 1045.
        type(again.Edit_MESTO, " 2");
        again.close();
        QCOMPARE(prompt.questions, QStringList{LangText(1045)});
        // The stored city still holds the saved value, so declining discards the typed change.
        QCOMPARE(db.SelectStr(QString("select mesto from adresar_zakl where adresar_zakl_id=%1").arg(key)), QString("České Budějovice"));
        // Closing releases the editor even though nothing was saved.
        QVERIFY(!again.InUse());
    }

    void identifierColours_data() {
        QTest::addColumn<QString>("ico");
        QTest::addColumn<QString>("dic");
        QTest::addColumn<QString>("account");
        // One character per input, in the order IČO, DIČ, account.
        QTest::addColumn<QString>("marks");  // IČO, DIČ, account: + green, - red
        QTest::newRow("all valid") << "12345679" << "CZ12345679" << "19-123" << "+++";
        // A trailing space makes the IČO invalid, while a short account number passes.
        QTest::newRow("blank behind the IČO") << "12345679 " << "" << "123" << "--+";
        QTest::newRow("empty") << "" << "" << "" << "---";
        // A ten-digit DIČ and a sixteen-digit account are both accepted.
        QTest::newRow("DIČ of a person") << "" << "CZ7801011230" << "0000190000000123" << "-++";
        QTest::newRow("wrong check digits") << "12345678" << "CZ12345678" << "19-124" << "---";
    }
    // The font turns green or red as the user types, and only a valid IČO or DIČ opens its
    // register, filled into the configured address.
    void identifierColours() {
        QFETCH(QString, ico);
        QFETCH(QString, dic);
        QFETCH(QString, account);
        QFETCH(QString, marks);
        FakeDesktopShell shell;
        Tedit_UZIVATEL_ZAKL editor(db);
        Configuration config;
        // Each %s in the configured address is replaced by the identifier.
        config.wwwInfoIco = "https://rejstrik.example/ico?%s";
        config.wwwInfoDic = "https://dph.example/dic=%s";
        // Configuration is given before Open here, while contactButtons sets it on an already open
        // editor; both take effect.
        editor.SetConfiguration(config);
        QVERIFY(editor.Open(0, 1));
        editor.show();
        const QColor green(0, 128, 0), red(255, 0, 0);
        // Typing into each input in turn triggers the colour checks as the text changes.
        for (auto [edit, value] : {std::pair{editor.Edit_ICO, ico}, {editor.Edit_DIC, dic}, {editor.Edit_BU_UCET, account}}) {
            edit->setFocus();
            type(edit, value);
        }
        QCOMPARE(textColour(editor.Edit_ICO), marks[0] == '+' ? green : red);
        QCOMPARE(textColour(editor.Edit_DIC), marks[1] == '+' ? green : red);
        QCOMPARE(textColour(editor.Edit_BU_UCET), marks[2] == '+' ? green : red);
        QCOMPARE(editor.SB_ICO_INFO->isEnabled(), marks[0] == '+');
        QCOMPARE(editor.SB_DIC_INFO->isEnabled(), marks[1] == '+');
        // Clicking a disabled button does nothing, so only valid identifiers reach the shell.
        editor.SB_ICO_INFO->click();
        editor.SB_DIC_INFO->click();
        QStringList expected;
        // The IČO goes into the address trimmed, and the DIČ without its first two characters.
        if (marks[0] == '+')
            expected << "https://rejstrik.example/ico?" + ico.trimmed();
        if (marks[1] == '+')
            expected << "https://dph.example/dic=" + dic.mid(2);
        QCOMPARE(shell.opened, expected);
        // Gives the editor back so its in-use state is cleared before it is destroyed.
        editor.Release();
    }

    // Mail, web and dialling go to the desktop's programs; dialling without a program says 1148.
    void contactButtons() {
        FakePrompt prompt;
        FakeDesktopShell shell;
        Tedit_UZIVATEL_ZAKL editor(db);
        QVERIFY(editor.Open(0, 1));
        // Leading and trailing blanks are trimmed before the mailto address is built.
        editor.Edit_EMAIL1->setText(" sarka@zlutoucky.cz ");
        editor.Edit_WWW1->setText("www.zlutoucky.cz");
        editor.Edit_WWW2->setText("https://kun.example/");
        editor.Edit_TELEFON1->setText("387 123 456");
        editor.Edit_MOBIL1->setText("s:sarka.d");
        editor.SB_SENDMAIL1->click();
        editor.SB_SENDMAIL2->click();  // empty: nothing
        editor.SB_WWW1->click();
        editor.SB_WWW2->click();
        // With no phone program configured, dialling shows message 1148 and opens nothing.
        editor.SB_Telefon1->click();
        QCOMPARE(prompt.messages, QStringList{LangText(1148)});
        Configuration config;
        config.phoneProgram = "/usr/bin/volej";
        // %s is replaced by the number, and the result is appended to the program path after a
        // space.
        config.phoneParameter = "--cislo %s";
        config.phoneSkype = "/usr/bin/skype";
        editor.SetConfiguration(config);
        editor.SB_Telefon1->click();
        // A number starting with "s:" goes to the phoneSkype program as "/callto:" followed by the
        // rest of the number.
        editor.SB_Mobil1->click();
        QCOMPARE(shell.opened, QStringList({"mailto:sarka@zlutoucky.cz", "http://www.zlutoucky.cz", "https://kun.example/",
                                            "/usr/bin/volej --cislo 387 123 456", "/usr/bin/skype /callto:sarka.d"}));
        editor.Release();
    }

    // Templates are filled from what the inputs show, saved or not; a Word template is refused.
    void templatePreviewAndPrint() {
        FakePrompt prompt;
        QTemporaryDir dir;
        const QString rtfPath = dir.filePath("dopis.rtf");
        QFile file(rtfPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Placeholders are written doubly escaped, as a word processor saves them, and the caption
        // key itself uses RTF hex escapes.
        file.write("{\\rtf1\\ansi\\ansicpg1250 V\\'e1\\'9een\\'e1 firmo \\\\#n-NAZEV;, \\'fa\\'e8et \\\\#p-\\'da\\'e8et;/\\\\#c-25;, ulice "
                   "\\\\#n-ULICE,2;.}");
        file.close();
        Tedit_UZIVATEL_ZAKL editor(db);
        QVERIFY(editor.Open(0, 5));
        // Values are only set on the inputs and never saved, yet the filling reads them.
        editor.Edit_NAZEV->setText("Kůň a syn");
        editor.Edit_BU_UCET->setText("19-123");
        editor.Edit_BU_BANKA->setText("0800");
        editor.Edit_ULICE->setText("Dlouhá 5,vchod B,3. patro");
        QByteArray previewed, printed;
        QString title;
        // These hooks replace the real preview, print and file dialog, so the produced bytes can
        // be compared.
        editor.previewTemplate = [&](const QByteArray &rtf) { previewed = rtf; };
        editor.printTemplate = [&](const QByteArray &rtf, const QString &t) {
            printed = rtf;
            title = t;
        };
        // Only a filter containing *.rtf returns a path, so the print buttons must ask with that
        // filter to get the template.
        editor.askFileName = [&](bool, const QString &filter, const QString &) {
            return filter.contains("*.rtf") ? rtfPath : QString();
        };
        editor.SB_PRINT->click();
        // plainText strips the RTF for comparison: the caption key resolves to the account, number
        // 25 to the bank code, and piece 2 of the street to its second part.
        QCOMPARE(Rtf::plainText(previewed), QString("Vážená firmo Kůň a syn, účet 19-123/0800, ulice vchod B."));
        editor.SB_PRINT_AND_EXIT->click();
        // Print and exit fills the same template again and passes the window title as the print
        // title.
        QCOMPARE(printed, previewed);
        QCOMPARE(title, editor.windowTitle());

        // The template editor gets the insert fields with the current values.
        QList<AddressTemplateInsertField> fields;
        // The template editor receives the current insert fields instead of opening.
        editor.editTemplate = [&](const QByteArray &, const QList<AddressTemplateInsertField> &f) { fields = f; };
        editor.SB_RTF_PRINT_EDIT->click();
        QCOMPARE(fields.size(), 25);
        // Entry 1 is the full name, carrying the unsaved input text as its value.
        QCOMPARE(fields.at(1).placeholder, QString("#n-NAZEV;"));
        QCOMPARE(fields.at(1).value, QString("Kůň a syn"));

        QFile word(dir.filePath("dopis.doc"));
        QVERIFY(word.open(QIODevice::WriteOnly));
        word.close();
        // A Word file and a missing file are refused with the same messages AddressTemplateRefusal
        // returns, shown through the prompt.
        editor.PrintTemplate(word.fileName(), true);
        editor.PrintTemplate(dir.filePath("chybi.rtf"), true);
        QCOMPARE(prompt.messages, QStringList({"Word neni k dispozici.", "Dokument nebyl nalezen."}));
        editor.Release();
    }

    // Opened from a link: view mode until unlocked, under the record lock when locking is on; a
    // second opening of the same address is refused by the lock and closes again. A deleted
    // address says 1050 and gives its slot back.
    void fromALinkViewUnlockDelete() {
        FakePrompt prompt;
        // Inserted directly, so the address exists without going through an editor.
        exec("insert into adresar_zakl(adresar_zakl_id,nazev,f_cist,f_editovat,f_smazat,f_administrovat) values(700,\"Prohlížená\",0,0,0,0)");
        // Each pool slot builds a PooledAddressEditor with a default configuration.
        EditorPool pool([this](int) { return std::make_unique<PooledAddressEditor>(db, [] { return Configuration{}; }); });
        AddressEditors editors(pool, &db);
        // The frame opens editors through this global opener. It is reset at the end so no later
        // test reaches the destroyed locals.
        setAddressEditorOpener(&editors);
        // Net mode 1 turns on record locking, so opening writes a lock row into mista.
        db.SetNetMode(1);
        TFrameAdresar frame(db);
        frame.Load("POZNAMKY", 0);
        // Add returns an empty string when the address was linked.
        QCOMPARE(frame.Add(700), QString());
        frame.ListBox1->setCurrentRow(0);
        frame.OpenSelected();
        QList<Tedit_UZIVATEL_ZAKL *> open = openEditors();
        QCOMPARE(open.size(), 1);
        Tedit_UZIVATEL_ZAKL *editor = open.first();
        // Mode 1 is viewing: inputs are read-only, save is disabled and unlock is offered.
        QCOMPARE(editor->Core().OpenMode(), 1);
        QCOMPARE(locks(700), 1);
        QVERIFY(editor->Edit_NAZEV->isReadOnly());
        QVERIFY(editor->SB_Odemknout->isVisible());
        QVERIFY(!editor->SB_Save->isEnabled());

        // The second opening hits the lock and asks one question; the count staying at 1 shows no
        // extra editor remained in use.
        frame.OpenSelected();
        QCOMPARE(prompt.questions.size(), 1);
        QCOMPARE(openEditors().size(), 1);

        // Unlocking switches the editor to mode 2, with editable inputs and save enabled.
        editor->SB_Odemknout->click();
        QCOMPARE(editor->Core().OpenMode(), 2);
        QVERIFY(!editor->Edit_NAZEV->isReadOnly());
        QVERIFY(editor->SB_Save->isEnabled());
        // The queued answer confirms the delete question 1026.
        prompt.answers = {true};
        editor->SB_delete->click();
        QCOMPARE(prompt.questions.last(), LangText(1026));
        QCOMPARE(db.SelectInt("select count(*) from adresar_zakl where adresar_zakl_id=700"), 0);
        // Deleting removes the record and its lock, and releases the editor.
        QCOMPARE(locks(700), 0);
        QVERIFY(openEditors().isEmpty());
        // Locking is turned off again, so later slots see no lock rows.
        db.SetNetMode(0);

        prompt.messages.clear();
        // Opening the deleted address now reports 1050, and no editor stays in use.
        frame.OpenSelected();
        QCOMPARE(prompt.messages, QStringList{LangText(1050)});
        QVERIFY(openEditors().isEmpty());
        QVERIFY(prompt.messages.size() == 1);
        setAddressEditorOpener(nullptr);
    }

    // "Vytvoří a přidá adresu": the new address's editor is modal; what it saved is linked.
    void newAddressFromTheLinkFrame() {
        FakePrompt prompt;
        EditorPool pool([this](int) { return std::make_unique<PooledAddressEditor>(db, [] { return Configuration{}; }); });
        AddressEditors editors(pool, &db);
        setAddressEditorOpener(&editors);
        TFrameAdresar frame(db);
        frame.Load("KU", 0);
        frame.show();
        // The new-address editor runs modally inside the click below, so this zero timer fires
        // within that modal loop to fill and save it.
        QTimer::singleShot(0, [&] {
            const QList<Tedit_UZIVATEL_ZAKL *> open = openEditors();
            QCOMPARE(open.size(), 1);
            QVERIFY(open.first()->isModal());
            open.first()->Edit_NAZEV_ZKRACENY->setText("NOVA");
            open.first()->Edit_NAZEV->setText("Nová firma");
            open.first()->SB_Save->click();
        });
        // Returns only after the modal editor has closed.
        frame.SB_VyberNew->click();
        QCOMPARE(frame.AddressIds().size(), 1);
        // The list shows the saved address as short name, comma, full name, and the frame counts
        // the new link as an unsaved change.
        QCOMPARE(frame.ListBox1->item(0)->text(), QString("NOVA, Nová firma"));
        QVERIFY(frame.Modified());
        QVERIFY(prompt.messages.isEmpty());
        setAddressEditorOpener(nullptr);
    }

    // At most 100 editors are open at once: the 101st is refused with 1022 and opens nothing.
    void poolOfAHundred() {
        FakePrompt prompt;
        EditorPool pool([this](int) { return std::make_unique<PooledAddressEditor>(db, [] { return Configuration{}; }); });
        // Slots are numbered from 1 and handed out in order while none is released.
        for (int i = 1; i <= 100; ++i) {
            int slot = 0;
            auto *editor = dynamic_cast<PooledAddressEditor *>(pool.acquire(&slot));
            QVERIFY(editor);
            QCOMPARE(slot, i);
            EditorRequest request;
            request.isNew = true;
            request.slot = slot;
            // Opening marks the editor in use, so the pool cannot hand it out again.
            editor->open(request);
            QVERIFY(editor->inUse());
            if (i == 100)
                QCOMPARE(editor->window()->windowTitle(), LangText(1072) + " (100)");
        }
        QVERIFY(prompt.messages.isEmpty());
        // With all 100 slots in use, acquire returns null and shows message 1022.
        QVERIFY(!pool.acquire());
        QCOMPARE(prompt.messages, QStringList{LangText(1022)});
        // No 101st editor was constructed for the refused request.
        QCOMPARE(pool.created(), 100);
    }
};

// Widgets are shown here, so a full GUI application is needed.
QTEST_MAIN(TestAddressWidgets)
#include "tst_addresswidgets.moc"
