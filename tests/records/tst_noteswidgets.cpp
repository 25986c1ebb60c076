/*
 * Drives the notes windows offscreen against a schema database that is created once and emptied of
 * notes and files before each test. The rich-text frame is covered for style toggles, inserted
 * text, dates and fields, read-only mode, sending and clicked web addresses. The note tree frame
 * is covered for loading, opening and drag moves. The note editor is covered for saving, close
 * questions, address links, view mode and rights, followed by the attached-files frame and the
 * text editor window. Helpers create notes through NoteEditorCore, synthesise key and drag events,
 * and save screenshots on request. Fake prompt and desktop-shell objects record messages,
 * questions and opened paths in place of dialogs and programs.
 */
#include "records/address/widgets/frameadresar.h"
#include "records/widgets/edit_poznamky.h"
#include "records/widgets/form_richedit.h"
#include "records/widgets/frame_poznamky.h"
#include "records/widgets/frame_richedit.h"
#include "records/widgets/frame_souboryb.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "exchange/rtf/rtfreader.h"
#include "exchange/rtf/rtftext.h"
#include "exchange/rtf/rtfwriter.h"
#include "localisation/langtext.h"
#include "records/noteeditor.h"
#include "security/widgets/frameprava.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

// The notes windows offscreen: what a user does with the mouse and the keyboard.
class TestNotesWidgets : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // The one connection for every test; initTestCase also points the global SQLDATA at it, so
    // widgets that read the global use this same database.
    TSQLDATA db;

    // Creates a note directly, without a window: parent 0 puts it on the top level, and the result
    // is the key the save assigned, or 0 when Save fails.
    int addNote(const QString &name, int parent, const QString &text = {}) {
        NoteEditorCore note(db);
        note.Load(0, parent, QString(), 1);
        note.SetContent(name, QString(), Rtf::fromPlainText(text));
        return note.Save() ? note.Key() : 0;
    }
    void shoot(QWidget *w, const QString &name) {
        // Screenshots are taken only when this environment variable names a folder; in a normal
        // run shoot returns here and writes nothing.
        const QString folder = qEnvironmentVariable("ZORVA_DEMO_SHOT");
        if (folder.isEmpty())
            return;
        // A failing QVERIFY here returns from shoot only, but the test is still marked failed.
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    // Typing as the keyboard does it, Czech letters included (QTest::keyClicks knows ASCII only).
    static void type(QWidget *w, const QString &text) {
        for (const QChar c : text) {
            // Qt::Key_unknown with the character as the event text makes the edit widgets insert
            // that text, so any Unicode character can be typed one press-and-release pair at a
            // time.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            // sendEvent delivers synchronously, so the text is in the widget when type returns.
            QCoreApplication::sendEvent(w, &press);
            QCoreApplication::sendEvent(w, &release);
        }
    }
    // A drag enters the widget, moves to the point and drops there (Qt delivers a drop only
    // after the drag entered).
    static void dragAndDrop(QWidget *w, const QPoint &at, QMimeData *data, Qt::DropAction action) {
        // The same mime data is offered to all three events, and the drop point is the same for
        // each.
        QDragEnterEvent enter(at, action, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &enter);
        QDragMoveEvent move(at, action, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        QDropEvent drop(at, action, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &drop);
        // The helper owns the mime data: callers allocate it with new and must not touch it after
        // the call.
        delete data;
    }
    // The run of the first character of `text` in the frame's document.
    static QTextCharFormat formatOf(TFrame_Richedit &f, const QString &text) {
        // indexOf gives -1 for text that is absent, which would read the format at position 0.
        const int at = f.RichEdit1->toPlainText().indexOf(text);
        QTextCursor c(f.RichEdit1->document());
        // charFormat reports the character just before the cursor, hence the +1: for "tučné" at
        // index 9 the cursor goes to 10 and reads the format of its first letter.
        c.setPosition(at + 1);
        return c.charFormat();
    }

private Q_SLOTS:
    void initTestCase() {
        // CreateSchemaDatabase returns error text, empty on success.
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        SQLDATA = &db;
        // User 1 in group 1 is the session every test runs as; notes created here belong to it.
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
    }
    // init runs before each test function, so every test starts with no notes and no attached
    // files, whatever the one before it wrote.
    void init() { db.ExecSQLList({QStringLiteral("delete from poznamky"), QStringLiteral("delete from soubor")}); }

    void styleTogglesApplyToWhatIsTypedNext() {
        TFrame_Richedit f;
        f.show();
        f.RichEdit1->setFocus();
        type(f.RichEdit1, QStringLiteral("obyčejné "));
        // With no selection the toggle sets the format for what is typed next, so only the
        // following word turns bold.
        f.SB_Bold->click();
        QVERIFY(f.SB_Bold->isChecked());
        type(f.RichEdit1, QStringLiteral("tučné "));
        // Bold goes off before strike-out goes on, so the last word is struck out but of normal
        // weight.
        f.SB_Bold->click();
        f.SB_StrikeOut->click();
        type(f.RichEdit1, QStringLiteral("škrtnuté"));
        QCOMPARE(formatOf(f, QStringLiteral("obyčejné")).fontWeight(), int(QFont::Normal));
        QCOMPARE(formatOf(f, QStringLiteral("tučné")).fontWeight(), int(QFont::Bold));
        QVERIFY(formatOf(f, QStringLiteral("škrtnuté")).fontStrikeOut());
        QCOMPARE(formatOf(f, QStringLiteral("škrtnuté")).fontWeight(), int(QFont::Normal));

        // Colour and size act on the selection.
        QTextCursor c = f.RichEdit1->textCursor();
        c.setPosition(0);
        // Positions 0 to 8 select exactly "obyčejné", which is eight characters.
        c.setPosition(8, QTextCursor::KeepAnchor);
        f.RichEdit1->setTextCursor(c);
        f.ApplyColour(QColor(200, 0, 0));
        // The spin box step applies a new size to the selection; the check compares against
        // whatever value the spin box ends on, not a fixed size.
        f.JvSpinEdit1->stepUp();
        QCOMPARE(formatOf(f, QStringLiteral("obyčejné")).foreground().color(), QColor(200, 0, 0));
        QCOMPARE(formatOf(f, QStringLiteral("obyčejné")).fontPointSize(), double(f.JvSpinEdit1->value()));

        // What is saved keeps it all.
        const QByteArray rtf = f.SaveRtf();
        QTextDocument back;
        // The saved RTF is read into a separate document, so the text check shows it survives a
        // round trip rather than just staying in the editor.
        Rtf::read(rtf, &back);
        QCOMPARE(back.toPlainText(), QStringLiteral("obyčejné tučné škrtnuté"));
        QVERIFY(rtf.contains("\\b "));
        QVERIFY(rtf.contains("\\strike "));
        // The colour must appear in the RTF colour table with its three components.
        QVERIFY(rtf.contains("\\red200\\green0\\blue0"));
        QVERIFY(f.Modified());
    }

    void insertTextDateAndFields() {
        TFrame_Richedit f;
        f.LoadRtf(Rtf::fromPlainText(QStringLiteral("Vážený XXX, dne")));
        QTextCursor c = f.RichEdit1->textCursor();
        c.setPosition(7);
        // In "Vážený XXX, dne" the name takes positions 0 to 5 and a space follows, so 7 to 10
        // selects "XXX".
        c.setPosition(10, QTextCursor::KeepAnchor);
        f.RichEdit1->setTextCursor(c);
        f.InsertText(QStringLiteral("pane"));
        QCOMPARE(f.PlainText(), QStringLiteral("Vážený pane, dne"));
        QVERIFY(!f.RichEdit1->textCursor().hasSelection());
        // The inserted text replaces the selection and the caret ends after it: 7 plus the four
        // letters of "pane" gives 11.
        QCOMPARE(f.RichEdit1->textCursor().position(), 11);
        // An empty insertion leaves the document unchanged.
        f.InsertText(QString());
        QCOMPARE(f.PlainText(), QStringLiteral("Vážený pane, dne"));
        f.RichEdit1->moveCursor(QTextCursor::End);
        f.InsertText(QStringLiteral(" "));
        f.SB_InsertDatum->click();
        QVERIFY(f.PlainText().endsWith(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));

        // The field button stays hidden until at least one field is registered.
        QVERIFY(!f.SB_InsertField->isVisibleTo(&f));
        f.RegisterField(QStringLiteral("Jméno"), QStringLiteral("#n-JMENO;"), QString());
        f.RegisterField(QStringLiteral("Adresa"), QStringLiteral("#n-ADRESA;"), QStringLiteral("Dlouhá 5,Praha,110 00"));
        QVERIFY(f.SB_InsertField->isVisibleTo(&f));
        QList<QStringList> offered;
        QList<int> picks;
        // Both choosers are replaced by lambdas that record each offered list and answer with the
        // next queued pick, so one insertField call consumes its picks in order.
        f.chooseFromList = [&](const QStringList &items) { offered << items; return picks.takeFirst(); };
        f.chooseOption = [&](const QStringList &items) { offered << items; return picks.takeFirst(); };
        const auto insertField = [&](QList<int> choice) {
            picks = choice;
            offered.clear();
            // Each call first empties the document, so PlainText then holds only what InsertField
            // put in.
            f.LoadRtf(QByteArray());
            f.InsertField();
            return f.PlainText();
        };
        // Pick 0 chooses the field with an empty value, and only one choice is asked for.
        QCOMPARE(insertField({0}), QStringLiteral("#n-JMENO;"));              // no value: the placeholder
        // Picks 1 then 1: the second field, whose value is inserted as it stands.
        QCOMPARE(insertField({1, 1}), QStringLiteral("Dlouhá 5,Praha,110 00")); // the value itself
        QCOMPARE(insertField({1, 0, 0}), QStringLiteral("#n-ADRESA;"));        // the whole field
        // Choosing piece 2 writes its number into the placeholder.
        QCOMPARE(insertField({1, 0, 2}), QStringLiteral("#n-ADRESA,2;"));      // piece 2
        QCOMPARE(offered.last().size(), 3);                                     // two commas: two pieces
        // A cancelled list, answered with -1, inserts nothing.
        QCOMPARE(insertField({-1}), QString());                                 // list cancelled
        f.ClearFields();
        QVERIFY(f.Fields().isEmpty());
    }

    void readOnlyAndSendButtons() {
        // The fake shell records the command lines the frame would run instead of launching them.
        FakeDesktopShell shell;
        TFrame_Richedit f;
        QVERIFY(!f.SB_SEND_TO_APPLICATION->isEnabled());
        // With the first argument empty, only the send-to-application button is enabled; the HTML
        // send button stays disabled.
        f.SetSendPrograms(QString(), QStringLiteral("/usr/bin/sender"), QStringLiteral("--file=%s"));
        QVERIFY(f.SB_SEND_TO_APPLICATION->isEnabled());
        QVERIFY(!f.SB_SEND_DO_HTML->isEnabled());
        // Read-only mode disables every editing and file button listed below but keeps sending
        // available.
        f.SetReadOnly(true);
        for (QWidget *w : std::initializer_list<QWidget *>{f.SB_PRINT, f.SB_SAVE, f.SB_Bold, f.SB_Italic, f.SB_Underline, f.SB_StrikeOut,
                                                           f.JvColorButton1, f.JvSpinEdit1, f.SB_Undo, f.SB_InsertDatum})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f.RichEdit1->isReadOnly());
        QCOMPARE(f.JvSpinEdit1->value(), 10);  // no size of its own: the document's
        QVERIFY(f.SB_SEND_TO_APPLICATION->isEnabled());
        f.LoadRtf(Rtf::fromPlainText(QStringLiteral("Text k odeslání")));
        // The text is written to an .html file, whose path replaces %s in the argument template,
        // as the command-line checks below show.
        QVERIFY(f.SendHtmlToProgram(true));
        QCOMPARE(shell.opened.size(), 1);
        QVERIFY(shell.opened.first().startsWith(QStringLiteral("/usr/bin/sender --file=")));
        QVERIFY(shell.opened.first().endsWith(QStringLiteral(".html")));
        QVERIFY(!shell.opened.first().contains(QStringLiteral("/tmp/~")));
    }

    void clickOnWebAddressOpensIt() {
        FakeDesktopShell shell;
        TFrame_Richedit f;
        f.resize(600, 300);
        f.show();
        // The window must be exposed before cursorRect gives coordinates that match what the mouse
        // click hits.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.LoadRtf(Rtf::fromPlainText(QStringLiteral("Viz www.zorva.cz/navod pro více")));
        QTextCursor c(f.RichEdit1->document());
        // Position 8 lies inside the web address, which starts at index 4 after "Viz ".
        c.setPosition(8);
        const QPoint at = f.RichEdit1->cursorRect(c).center();
        QTest::mouseClick(f.RichEdit1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(shell.opened, QStringList{QStringLiteral("http://www.zorva.cz/navod")});
        // Position 2 is inside "Viz", plain text, so a click there opens nothing more.
        c.setPosition(2);
        QTest::mouseClick(f.RichEdit1->viewport(), Qt::LeftButton, {}, f.RichEdit1->cursorRect(c).center());
        QCOMPARE(shell.opened.size(), 1);
    }

    void treeFrame() {
        FakePrompt prompt;
        // The frame reads through the test's connection passed in here.
        TFrame_POZNAMKY frame(db);
        frame.resize(300, 400);
        frame.SetExpandedSetting(false);
        frame.Load();
        frame.TreeView1->clearSelection();
        // With nothing selected, opening shows message 1046 instead of emitting a signal.
        frame.OpenSelected();
        QCOMPARE(prompt.messages, QStringList{LangText(1046)});

        const int work = addNote(QStringLiteral("Práce"), 0);
        const int meetings = addNote(QStringLiteral("Porady"), work);
        const int january = addNote(QStringLiteral("Leden"), meetings);
        const int home = addNote(QStringLiteral("Domácnost"), 0);
        frame.Load();
        // Top-level notes come in name order, so "Domácnost" precedes "Práce", and sub-notes
        // follow their parent depth first.
        QCOMPARE(frame.Keys(), (QList<int>{home, work, meetings, january}));
        QCOMPARE(frame.SelectedKey(), home);  // collapsed, first top-level note selected
        QVERIFY(!frame.ItemOf(work)->isExpanded());
        QVERIFY(frame.ItemOf(work)->font(0).bold());
        QVERIFY(!frame.ItemOf(meetings)->font(0).bold());

        QList<QPair<int, QString>> opened, created;
        connect(&frame, &TFrame_POZNAMKY::openNoteRequested, this, [&](int k, const QString &p) { opened.append({k, p}); });
        connect(&frame, &TFrame_POZNAMKY::newNoteRequested, this, [&](int k, const QString &p) { created.append({k, p}); });
        frame.TreeView1->setCurrentItem(frame.ItemOf(january));
        frame.OpenSelected();
        // The path sent with an opened note lists its ancestors only, without the note's own name.
        QCOMPARE(opened.value(0), (QPair<int, QString>{january, QStringLiteral("Práce -> Porady")}));
        frame.SB_VlozDoChild->click();
        // A new note under the selected one gets a path that ends with the selected note.
        QCOMPARE(created.value(0), (QPair<int, QString>{january, QStringLiteral("Práce -> Porady -> Leden")}));
        frame.SB_VlozDoRoot->click();
        // A new top-level note has parent 0 and an empty path.
        QCOMPARE(created.value(1), (QPair<int, QString>{0, QString()}));

        // Drops on the note's own descendant or on itself do nothing; on another top-level note
        // it moves.
        frame.SetExpandedSetting(true);
        // The tree must be expanded and shown before dropping, since the drop point comes from the
        // target row's on-screen rectangle.
        frame.Load();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const auto drop = [&](int dragged, int target) {
            frame.TreeView1->setCurrentItem(frame.ItemOf(dragged));
            const QPoint at = frame.TreeView1->visualItemRect(frame.ItemOf(target)).center();
            // A drag inside the tree comes from the tree itself, which a test cannot fake; the
            // drop is handed on from the point where it happens.
            frame.TreeView1->DropAt(at);
        };
        // Dropping a note on its own descendant would create a cycle, so the parent stays 0;
        // dropping it on itself likewise changes nothing.
        drop(work, january);
        drop(work, work);
        QCOMPARE(db.SelectInt(QStringLiteral("select nadriz_id from poznamky where poznamky_id=") + QString::number(work)), 0);
        // The moved note takes its sub-note with it; after the reload the order is home, meetings,
        // january, work, and the moved note stays selected.
        drop(meetings, home);
        QCOMPARE(db.SelectInt(QStringLiteral("select nadriz_id from poznamky where poznamky_id=") + QString::number(meetings)), home);
        QCOMPARE(frame.Keys(), (QList<int>{home, meetings, january, work}));
        QCOMPARE(frame.SelectedKey(), meetings);
        shoot(&frame, QStringLiteral("notes_tree"));

        // Shown again, the page reads what was written meanwhile.
        frame.hide();
        // Written while the frame is hidden; "Zápisky" sorts after every other top-level name, so
        // it must come last once the frame is shown.
        const int later = addNote(QStringLiteral("Zápisky"), 0);
        frame.show();
        QCOMPARE(frame.Keys().last(), later);
    }

    void editorSavesStyledCzechText() {
        FakePrompt prompt;
        const int parent = addNote(QStringLiteral("Práce"), 0);
        TEdit_POZNAMKY editor(db);
        // Key 0 opens a new note under parent; the last argument appears in the window title.
        QVERIFY(editor.Open(0, parent, QStringLiteral("Práce"), 7));
        QCOMPARE(editor.windowTitle(), QStringLiteral("Zorva - editace záznamu (7)"));
        // A new note has no delete button and no creator yet, shown as "?".
        QVERIFY(!editor.SB_Delete->isVisibleTo(&editor));
        QCOMPARE(editor.Label_Vytvoril->text(), QStringLiteral("?"));
        editor.resize(1000, 700);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        type(editor.Edit_NAZEV, QStringLiteral("Porada „Řízení“"));
        editor.Frame_Richedit1->RichEdit1->setFocus();
        type(editor.Frame_Richedit1->RichEdit1, QStringLiteral("Účastníci: "));
        editor.Frame_Richedit1->SB_Bold->click();
        type(editor.Frame_Richedit1->RichEdit1, QStringLiteral("Šárka Dvořáková"));
        shoot(&editor, QStringLiteral("note_editor"));
        // Saving must emit noteChanged exactly once, carrying the new note's key as its first
        // argument.
        QSignalSpy changed(&editor, &TEdit_POZNAMKY::noteChanged);
        // A successful save closes the window, leaves it not in use and shows no message.
        editor.SB_Save->click();
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(!editor.isVisible());
        QVERIFY(!editor.InUse());
        QCOMPARE(changed.size(), 1);
        const int key = changed.first().first().toInt();

        // A second window reads the note back from the database, so name, text, bold run and
        // parent are checked as stored, not as held in memory.
        TEdit_POZNAMKY again(db);
        QVERIFY(again.Open(key, 0, QStringLiteral("Práce"), 8));
        QCOMPARE(again.Edit_NAZEV->text(), QStringLiteral("Porada „Řízení“"));
        QCOMPARE(again.Frame_Richedit1->PlainText(), QStringLiteral("Účastníci: Šárka Dvořáková"));
        QCOMPARE(formatOf(*again.Frame_Richedit1, QStringLiteral("Šárka")).fontWeight(), int(QFont::Bold));
        QCOMPARE(db.SelectInt(QStringLiteral("select nadriz_id from poznamky where poznamky_id=") + QString::number(key)), parent);
        QVERIFY(again.SB_Delete->isVisibleTo(&again));
        QVERIFY(again.Label_Vytvoril->text() != QLatin1String("?"));

        // Closing without a change asks nothing; with a change it asks 1045, and No writes nothing.
        again.show();
        // With nothing changed since loading, closing asks no question.
        again.close();
        QVERIFY(prompt.questions.isEmpty());
        QVERIFY(again.Open(key, 0, QString(), 8));
        again.show();
        type(again.Edit_NAZEV, QStringLiteral(" změněno"));
        // The answer No to question 1045 closes the window without writing, so the stored name
        // keeps its old value.
        prompt.answers = {false};
        again.close();
        QCOMPARE(prompt.questions, QStringList{LangText(1045)});
        QCOMPARE(db.SelectStr(QStringLiteral("select nazev from poznamky where poznamky_id=") + QString::number(key)), QStringLiteral("Porada „Řízení“"));

        // Without a main window the copy buttons say that there are no event and task editors.
        again.SB_CopyToUdalost->click();
        again.SB_CopyToUkoly->click();
        QCOMPARE(prompt.messages.size(), 2);
        QVERIFY(prompt.messages.at(0).contains(QStringLiteral("událostí")));
        QVERIFY(prompt.messages.at(1).contains(QStringLiteral("úkolů")));
    }

    // The address links chosen in the note's frame go with the note's save, a new note's too, and
    // a second save of the same window replaces them rather than adding them again.
    void editorWritesAddressLinks() {
        FakePrompt prompt;
        db.ExecSQLList({QStringLiteral("delete from spoj_adresar_zakl_poznamky"), QStringLiteral("delete from adresar_zakl"),
                        QStringLiteral("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev) values(31,\"ABC\",\"Firma ABC\")"),
                        QStringLiteral("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev) values(32,\"XYZ\",\"Firma XYZ\")")});
        // TMKDATASET rows and columns are numbered from 1; the linked address ids are returned
        // ascending and comma-joined, empty when there are none.
        const auto links = [this](int note) {
            TMKDATASET rows;
            db.FillDataset(QStringLiteral("select adresar_zakl_id from spoj_adresar_zakl_poznamky where poznamky_id=") + QString::number(note)
                               + QStringLiteral(" order by adresar_zakl_id"),
                           rows);
            QStringList ids;
            for (int r = 1; r <= rows.RecordCount(); ++r)
                ids << rows.Value(r, 1);
            return ids.join(QLatin1Char(','));
        };
        TEdit_POZNAMKY editor(db);
        QVERIFY(editor.Open(0, 0, QString(), 1));
        editor.show();
        editor.Edit_NAZEV->setText(QStringLiteral("Jednání"));
        int pick = 31;
        // The address picker is replaced by a lambda returning the current value of pick, so each
        // click adds that address.
        editor.FrameAdresar1->pickAddress = [&pick](const QString &) { return pick; };
        editor.FrameAdresar1->SB_Vyber1->click();
        QVERIFY(editor.Modified());
        // The note is saved first because the links need its key; Saved then writes the links for
        // that key.
        QVERIFY(editor.Core().Save());
        editor.FrameAdresar1->Saved(editor.Core().Key());
        const int key = editor.Core().Key();
        QCOMPARE(links(key), QStringLiteral("31"));
        pick = 32;
        editor.FrameAdresar1->SB_Vyber1->click();
        // The second save writes both links without adding 31 a second time.
        QVERIFY(editor.SaveAndClose(false));
        QCOMPARE(links(key), QStringLiteral("31,32"));

        // Opened again: the links are there; removing one and saving takes it away.
        TEdit_POZNAMKY again(db);
        QVERIFY(again.Open(key, 0, QString(), 2));
        // The reopened window lists the links already stored and counts as unmodified.
        QCOMPARE(again.FrameAdresar1->AddressIds(), QList<int>({31, 32}));
        QVERIFY(!again.Modified());
        again.show();
        again.FrameAdresar1->ListBox1->setCurrentRow(0);
        // Row 0 holds address 31, which is removed.
        again.FrameAdresar1->SBDelete->click();
        prompt.answers = {true};
        again.close();  // a removed link is a change: 1045, Yes saves
        QCOMPARE(prompt.questions, QStringList{LangText(1045)});
        QCOMPARE(links(key), QStringLiteral("32"));
        QVERIFY(prompt.messages.isEmpty());
    }

    void editorViewModeAndRights() {
        FakePrompt prompt;
        const int key = addNote(QStringLiteral("Cizí"), 0, QStringLiteral("text"));
        TEdit_POZNAMKY view(db);
        // The extra argument opens the note for viewing: fields disabled, text read-only and the
        // unlock button shown.
        QVERIFY(view.Open(key, 0, QString(), 1, 1));
        QVERIFY(view.SB_Odemknout->isVisibleTo(&view));
        QVERIFY(!view.Edit_NAZEV->isEnabled());
        QVERIFY(view.Frame_Richedit1->RichEdit1->isReadOnly());
        QVERIFY(db.LockRecord(QStringLiteral("POZNAMKY"), key, 1));
        // Unlocking makes the window editable and switches the core to open mode 2.
        view.SB_Odemknout->click();
        QVERIFY(view.Edit_NAZEV->isEnabled());
        QVERIFY(!view.Frame_Richedit1->RichEdit1->isReadOnly());
        QCOMPARE(view.Core().OpenMode(), 2);
        view.show();
        view.close();
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from mista")), 0);

        // With f_editovat changed on the record, the window opened next is read-only for this
        // session's user and group.
        QVERIFY(db.ExecSQL(QStringLiteral("update poznamky set f_editovat=77 where poznamky_id=") + QString::number(key)).isEmpty());
        TEdit_POZNAMKY readOnly(db);
        QVERIFY(readOnly.Open(key, 0, QString(), 2));
        QVERIFY(!readOnly.SB_Save->isEnabled());
        QVERIFY(!readOnly.SB_Delete->isEnabled());
        QVERIFY(!readOnly.Frame_Prava1->isEnabled());
        QVERIFY(readOnly.Frame_Richedit1->RichEdit1->isReadOnly());
        // Opening a key that does not exist fails.
        QVERIFY(!readOnly.Open(key + 1000, 0, QString(), 2));
    }

    void attachedFilesFrame() {
        FakePrompt prompt;
        FakeDesktopShell shell;
        QTemporaryDir dir;
        TFrame_SouboryB frame(db);
        // With 0 as the second argument the frame offers neither new files nor opening, and
        // refuses drops.
        frame.Load(1, 0, false);
        QVERIFY(!frame.SB_NEW_SOUBOR->isEnabled());
        QVERIFY(!frame.SB_OTEVRIT->isEnabled());
        QVERIFY(!frame.acceptDrops());

        frame.Load(1, 5, true);
        QVERIFY(!frame.SB_NEW_SOUBOR->isEnabled());
        // Read-only mode still allows opening a linked file but not adding one.
        QVERIFY(frame.SB_OTEVRIT->isEnabled());  // open stays in read-only
        frame.Load(1, 5, false);
        // The description dialog is replaced: "Smlouva" becomes "Smlouva 2024", any other text is
        // returned unchanged.
        frame.askDescription = [](const QString &current) { return current == QLatin1String("Smlouva") ? QStringLiteral("Smlouva 2024") : current; };
        const QString a = dir.filePath(QStringLiteral("smlouva.pdf"));
        QVERIFY(frame.AddFiles({a}, {QStringLiteral("Smlouva")}));
        // With no row current, opening fails and shows message 1047.
        frame.ListBox1->setCurrentRow(-1);
        QVERIFY(!frame.OpenSelected());
        QCOMPARE(prompt.messages, QStringList{LangText(1047)});

        // Files dropped from the desktop: the path is the description.
        const QString b = dir.filePath(QStringLiteral("b dopis.txt"));
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(b)});
        // A dropped local file is added with its full path as description.
        dragAndDrop(&frame, QPoint(5, 5), data, Qt::CopyAction);
        QCOMPARE(frame.Files().size(), 2);
        // The dropped file is listed first and the earlier file second, whose tooltip is its path.
        QCOMPARE(frame.ListBox1->item(0)->text(), b);
        QCOMPARE(frame.ListBox1->item(1)->toolTip(), a);

        frame.ListBox1->setCurrentRow(1);
        // Editing row 1 passes its description "Smlouva" to the replaced dialog and stores the
        // answer.
        QVERIFY(frame.EditDescription());
        QCOMPARE(frame.Files().at(1).description, QStringLiteral("Smlouva 2024"));
        frame.ListBox1->setCurrentRow(1);
        QVERIFY(frame.OpenSelected());
        QCOMPARE(shell.opened, QStringList{a});
        frame.ListBox1->setCurrentRow(0);
        // Deleting asks question 1051; Yes removes the link from the list.
        prompt.answers = {true};
        QVERIFY(frame.DeleteLink());
        QCOMPARE(prompt.questions, QStringList{LangText(1051)});
        QCOMPARE(frame.Files().size(), 1);

        // A new text document: an empty ODF file, attached and opened.
        const QString odt = dir.filePath(QStringLiteral("zápis.odt"));
        // The new document is created on disk, not empty, attached to the list and handed to the
        // shell to open.
        QVERIFY(frame.NewDocument(odt, false));
        QVERIFY(QFileInfo(odt).size() > 0);
        QCOMPARE(frame.Files().size(), 2);
        QCOMPARE(shell.opened.last(), odt);
        frame.resize(420, 160);
        frame.show();
        shoot(&frame, QStringLiteral("attached_files"));
    }

    void textEditorWindow() {
        TForm_RichEdit form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Zorva"));
        QVERIFY(form.Frame_Richedit1->SB_Open->isEnabled());
        form.Frame_Richedit1->LoadRtf(Rtf::fromPlainText(QStringLiteral("Příliš žluťoučký kůň\núpěl ďábelské ódy")));
        form.show();
        shoot(&form, QStringLiteral("text_editor"));
    }
};

// QTEST_MAIN creates a full application object, which the widgets need.
QTEST_MAIN(TestNotesWidgets)
#include "tst_noteswidgets.moc"
