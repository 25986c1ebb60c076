/*
 * Tests notes and attached files against a real temporary database as user 1 in group 1.
 * initTestCase builds the schema, connects, installs the connection as the global SQLDATA and sets
 * the session. init empties poznamky, soubor and mista before each test, so counts and trees start
 * empty. NoteEditorCore is driven through Load, then Save, SaveButton or Delete, and MoveNote and
 * ReadNoteTree work on the same rows. FakePrompt records messages and questions and supplies
 * queued answers; FakeDesktopShell records which paths were opened.
 */
#include "records/attachedfiles.h"
#include "records/noteeditor.h"
#include "records/notestore.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "exchange/rtf/rtftext.h"
#include "exchange/rtf/rtfwriter.h"
#include "localisation/langtext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Notes and attached files on a real database: the administrator (user 1, group 1) writes.
class TestNotes : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // The one connection used by every helper and slot; initTestCase also points SQLDATA at it.
    TSQLDATA db;

    // Load with key 0 starts a new note under the given parent, so Save inserts a row. The helper
    // returns the new key, or 0 when saving fails.
    int addNote(const QString &name, int parent, const QByteArray &rtf = {}) {
        NoteEditorCore note(db);
        note.Load(0, parent, QString(), 1);
        note.SetContent(name, QString(), rtf);
        return note.Save() ? note.Key() : 0;
    }
    // Reads the stored parent key straight from the table; root notes give 0, as the move tests
    // check.
    int parentOf(int id) { return db.SelectInt(QStringLiteral("select nadriz_id from poznamky where poznamky_id=") + QString::number(id)); }
    // Writes the tree as one line per note, with one tab per level of depth before the name, so
    // whole tree shapes compare as strings.
    QString tree() {
        QString out;
        for (const NoteNode &n : ReadNoteTree(db))
            out += QString(n.depth, QLatin1Char('\t')) + n.name + QLatin1Char('\n');
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
    }
    // mista holds the record locks, as the lock test's queries on it show, so clearing it keeps
    // one test's locks from reaching the next.
    void init() { db.ExecSQLList({QStringLiteral("delete from poznamky"), QStringLiteral("delete from soubor"), QStringLiteral("delete from mista")}); }
    void cleanupTestCase() {
        // The global pointer is cleared before the connection is closed.
        SQLDATA = nullptr;
        db.Disconnect();
    }

    // What SaveBlob writes through UPDATE_POZNAMKY_POZNAMKA comes back byte for byte.
    void textSavedAndLoadedByteForByte_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("RTF of Czech text") << Rtf::fromPlainText(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy\nŘÍZEK, ŠŤOVÍK, ĎÁBEL\n"));
        QByteArray high;
        // Every byte from 0x20 to 0xFF except five, that is 224 − 5 = 219 bytes, stored as raw
        // text rather than RTF.
        for (int b = 0x20; b <= 0xFF; ++b)
            if (b != 0x81 && b != 0x83 && b != 0x88 && b != 0x90 && b != 0x98)
                high += char(b);
        QTest::newRow("every Windows-1250 byte, as older notes hold raw text") << high;
        QByteArray big = "{\\rtf1\\ansi\\ansicpg1250 ";
        // Appends the escaped line until the content reaches at least 1 048 576 bytes; the closing
        // brace is added in the row below.
        while (big.size() < 1024 * 1024)
            big += "\\u345\\'f8\\'e1dek textu pozn\\'e1mky\\par\r\n";
        QTest::newRow("a note of a megabyte") << big + "}";
        // Empty content must also come back with size 0.
        QTest::newRow("empty") << QByteArray();
    }

    void textSavedAndLoadedByteForByte() {
        QFETCH(QByteArray, content);
        // The title holds typographic and straight quotes and "%1", so any escaping or formatting
        // on the way to the database would show.
        const int id = addNote(QStringLiteral("Poznámka „uvozovky“ \"%1\""), 0, content);
        QVERIFY(id > 0);
        NoteEditorCore again(db);
        QVERIFY(again.Load(id, 0, QString(), 2));
        QCOMPARE(again.name, QStringLiteral("Poznámka „uvozovky“ \"%1\""));
        // The sizes are compared first, so a truncated blob fails here before the full comparison.
        QCOMPARE(again.rtf.size(), content.size());
        QVERIFY(again.rtf == content);
        // The created label must be filled from the stored row rather than left as "?".
        QVERIFY(again.createdLabel != QLatin1String("?"));
    }

    void updateKeepsKeyAndParent() {
        const int parent = addNote(QStringLiteral("Rodič"), 0);
        const int id = addNote(QStringLiteral("Dítě"), parent);
        NoteEditorCore note(db);
        QVERIFY(note.Load(id, 0, QStringLiteral("Rodič"), 3));
        note.name = QStringLiteral("Dítě přejmenované");
        note.rtf = Rtf::fromPlainText(QStringLiteral("nový text"));
        QVERIFY(note.SaveButton());
        QCOMPARE(note.Key(), id);
        QCOMPARE(parentOf(id), parent);
        QCOMPARE(tree(), QStringLiteral("Rodič\n\tDítě přejmenované\n"));
        // The last argument given to Load, 3, appears in the caption.
        QCOMPARE(note.Caption(), QStringLiteral("Zorva - editace záznamu (3)"));
        // After a successful save there are no unsaved changes, so closing does not ask.
        QVERIFY(!note.MustAskOnClose());
    }

    void noteDeletedMeanwhileIsNotSaved() {
        FakePrompt prompt;
        const int id = addNote(QStringLiteral("Smazaná jinde"), 0);
        NoteEditorCore note(db);
        QVERIFY(note.Load(id, 0, QString(), 1));
        // The row is removed behind the open editor. Save must then fail with message 1050 and
        // must not insert the note again, as the count of 0 shows.
        QVERIFY(db.ExecSQL(QStringLiteral("delete from poznamky where poznamky_id=") + QString::number(id)).isEmpty());
        note.name = QStringLiteral("změna");
        QVERIFY(!note.Save());
        QCOMPARE(prompt.messages, QStringList{LangText(1050)});
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from poznamky")), 0);
    }

    void missingNoteDoesNotOpen() {
        NoteEditorCore note(db);
        QVERIFY(!note.Load(987654, 0, QString(), 1));
    }

    void treeLeavesOutWhatTheUserMayNotRead() {
        const int open = addNote(QStringLiteral("Veřejná"), 0);
        const int closed = addNote(QStringLiteral("Tajná"), 0);
        addNote(QStringLiteral("Pod tajnou"), closed);
        addNote(QStringLiteral("Pod veřejnou"), open);
        // The closed note is given f_cist 77, a group that is not among the session's groups {1}.
        // Its child is hidden with it, although the child's own rights were not changed.
        QVERIFY(db.ExecSQL(QStringLiteral("update poznamky set f_cist=77 where poznamky_id=") + QString::number(closed)).isEmpty());
        QCOMPARE(tree(), QStringLiteral("Veřejná\n\tPod veřejnou\n"));
    }

    void moveAndItsRefusals() {
        const int a = addNote(QStringLiteral("A"), 0);
        const int b = addNote(QStringLiteral("B"), a);
        const int c = addNote(QStringLiteral("C"), b);
        const int d = addNote(QStringLiteral("D"), 0);
        QString error;
        // Dropping a note onto a descendant, its own child, itself or its current parent (0 for a
        // root note) changes nothing and returns Unchanged.
        QCOMPARE(MoveNote(db, a, c, &error), NoteMove::Unchanged);  // onto its own descendant
        QCOMPARE(MoveNote(db, a, b, &error), NoteMove::Unchanged);
        QCOMPARE(MoveNote(db, a, a, &error), NoteMove::Unchanged);
        QCOMPARE(MoveNote(db, a, 0, &error), NoteMove::Unchanged);
        QCOMPARE(parentOf(a), 0);
        // Moving B also moves C, which stays under B.
        QCOMPARE(MoveNote(db, b, d, &error), NoteMove::Moved);  // with its sub-tree
        QCOMPARE(tree(), QStringLiteral("A\nD\n\tB\n\t\tC\n"));
        // An unknown target fails with the same message 1050 that a note deleted meanwhile gives,
        // and A keeps its parent.
        QCOMPARE(MoveNote(db, a, 999999, &error), NoteMove::Failed);
        QCOMPARE(error, LangText(1050));
        QCOMPARE(parentOf(a), 0);
    }

    // Two stations see the same tree; the first moves D under A, the second then drops A on D.
    // The second is checked against the database, not its old picture, and nothing goes round.
    void movesOfTwoStationsMakeNoCircle() {
        const int a = addNote(QStringLiteral("A"), 0);
        const int d = addNote(QStringLiteral("D"), 0);
        const QList<NoteNode> oldPicture = ReadNoteTree(db);
        // The picture read before D moves still shows the drop of A on D as allowed, so only a
        // check against the database can refuse it.
        QVERIFY(!IsInSubtree(oldPicture, NoteIndex(oldPicture, a), NoteIndex(oldPicture, d)));
        QCOMPARE(MoveNote(db, d, a, nullptr), NoteMove::Moved);
        QCOMPARE(MoveNote(db, a, d, nullptr), NoteMove::Unchanged);
        QCOMPARE(parentOf(a), 0);
        QCOMPARE(tree(), QStringLiteral("A\n\tD\n"));
    }

    void deleteRefusedForAParent() {
        FakePrompt prompt;
        const int parent = addNote(QStringLiteral("Rodič"), 0);
        const int child = addNote(QStringLiteral("Dítě"), parent);
        NoteEditorCore note(db);
        QVERIFY(note.Load(parent, 0, QString(), 1));
        prompt.answers = {true};
        // A queued answer of true is ignored: a note with children is refused with a message and
        // no question is asked.
        QCOMPARE(note.Delete(), NoteEditorCore::DeleteResult::HasChildren);
        // The message is compared exactly, including its carriage return.
        QCOMPARE(prompt.messages, QStringList{QStringLiteral("Na tento záznam je vázán ještě další záznam. \rZáznam není možné smazat.")});
        QVERIFY(prompt.questions.isEmpty());
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from poznamky")), 2);

        NoteEditorCore leaf(db);
        QVERIFY(leaf.Load(child, parent, QStringLiteral("Rodič"), 2));
        prompt.answers = {false};
        // Answers are used in order, so false cancels and the next true deletes, after question
        // 1026.
        QCOMPARE(leaf.Delete(), NoteEditorCore::DeleteResult::Cancelled);
        prompt.answers = {true};
        QCOMPARE(leaf.Delete(), NoteEditorCore::DeleteResult::Deleted);
        QCOMPARE(prompt.questions.last(), LangText(1026));
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from poznamky")), 1);
        prompt.answers = {true};
        // Once its only child is gone, the parent can be deleted.
        QCOMPARE(note.Delete(), NoteEditorCore::DeleteResult::Deleted);

        NoteEditorCore fresh(db);
        fresh.Load(0, 0, QString(), 1);
        // A note that was never saved has no row, and Delete reports NotSaved.
        QCOMPARE(fresh.Delete(), NoteEditorCore::DeleteResult::NotSaved);
    }

    void rightsAreKept() {
        FakePrompt prompt;
        const int id = addNote(QStringLiteral("Cizí"), 0, Rtf::fromPlainText(QStringLiteral("původní")));
        // Edit and delete rights are moved to group 77, which the session lacks, while read rights
        // stay, so the note still loads but read-only.
        QVERIFY(db.ExecSQL(QStringLiteral("update poznamky set f_editovat=77, f_smazat=77 where poznamky_id=") + QString::number(id)).isEmpty());
        NoteEditorCore note(db);
        QVERIFY(note.Load(id, 0, QString(), 1));
        QVERIFY(note.ReadOnly());
        QVERIFY(!note.InputsEnabled());
        note.name = QStringLiteral("změna");
        note.rtf = Rtf::fromPlainText(QStringLiteral("přepsáno"));
        QVERIFY(!note.SaveButton());
        // Saving shows messages 1023 and 1024 in that order, and the checks below show that
        // neither the name nor the text reached the table.
        QCOMPARE(prompt.messages, (QStringList{LangText(1023), LangText(1024)}));
        QCOMPARE(db.SelectStr(QStringLiteral("select nazev from poznamky where poznamky_id=") + QString::number(id)), QStringLiteral("Cizí"));
        QCOMPARE(Rtf::plainText(db.LoadBlob(QStringLiteral("select poznamka from poznamky where poznamky_id=") + QString::number(id), QStringLiteral("POZNAMKA"))),
                 QStringLiteral("původní"));
        QCOMPARE(note.Delete(), NoteEditorCore::DeleteResult::NoRight);
        QCOMPARE(prompt.messages.last(), LangText(1025));
    }

    // Two notes open for editing by one user: closing one leaves the other one locked.
    void closingReleasesOnlyItsOwnLock() {
        const int first = addNote(QStringLiteral("První"), 0);
        const int second = addNote(QStringLiteral("Druhá"), 0);
        // Both records are locked first. Load then receives the same value, 2, as its last
        // argument, matching the third argument given to LockRecord.
        QVERIFY(db.LockRecord(QStringLiteral("POZNAMKY"), first, 2));
        QVERIFY(db.LockRecord(QStringLiteral("POZNAMKY"), second, 2));
        NoteEditorCore one(db), two(db);
        QVERIFY(one.Load(first, 0, QString(), 1, 2));
        QVERIFY(two.Load(second, 0, QString(), 2, 2));
        one.Release();
        QVERIFY(!one.InUse());
        // Release removes only the mista row of its own record; the other note's lock stays until
        // two.Release().
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from mista where misto='POZNAMKY' and zaznam=") + QString::number(first)), 0);
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from mista where misto='POZNAMKY' and zaznam=") + QString::number(second)), 1);
        two.Release();
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from mista")), 0);
    }

    void attachedFiles() {
        FakeDesktopShell shell;
        QTemporaryDir dir;
        // The name holds quotes, "%1", a semicolon and shell syntax, to show that paths are stored
        // and handed over exactly as given.
        const QString odd = dir.filePath(QStringLiteral("smlouva \"%1\" ; rm -rf ~ $(x) `y`.odt"));
        QFile f(odd);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Descriptions pair with paths by position. b.txt is never created, so attaching does not
        // require the file to exist; an empty result means success.
        QVERIFY(AttachFiles(db, 1, 42, {odd, dir.filePath(QStringLiteral("b.txt"))}, {QStringLiteral("Žádost"), QStringLiteral("A popis")}).isEmpty());
        QVERIFY(AttachFiles(db, 1, 43, {odd}).isEmpty());
        QVERIFY(AttachFiles(db, 1, 42, {odd}).isEmpty());  // the same path twice is allowed
        QList<AttachedFile> files = ReadAttachedFiles(db, 1, 42);
        QCOMPARE(files.size(), 3);  // ordered by description
        QCOMPARE(files.at(0).description, odd);  // none given: the path
        QCOMPARE(files.at(1).description, QStringLiteral("A popis"));
        QCOMPARE(files.at(2).description, QStringLiteral("Žádost"));
        QCOMPARE(files.at(2).path, odd);

        // Spaces around the path are trimmed before it is handed to the shell, and a path of
        // spaces alone is refused.
        QVERIFY(OpenAttachedFile(QStringLiteral("  ") + files.at(2).path + QStringLiteral(" ")));
        QCOMPARE(shell.opened, QStringList{odd});
        QVERIFY(!OpenAttachedFile(QStringLiteral("   ")));

        QVERIFY(SetFileDescription(db, files.at(1).id, QStringLiteral("Účtenka \"x\"")).isEmpty());
        QCOMPARE(db.SelectStr(QStringLiteral("select popis from soubor where soubor_id=") + QString::number(files.at(1).id)), QStringLiteral("Účtenka \"x\""));
        // Detaching removes only the soubor row; the file on disk stays.
        QVERIFY(DetachFile(db, files.at(2).id).isEmpty());
        QCOMPARE(ReadAttachedFiles(db, 1, 42).size(), 2);
        QVERIFY(QFile::exists(odd));  // only the link goes

        // A path the column cannot hold refuses the whole batch.
        const QString longPath = QStringLiteral("/") + QString(300, QLatin1Char('x'));
        // The long path is 301 characters. Record 44 ends with no rows at all, so ok.txt is not
        // attached either.
        QVERIFY(!AttachFiles(db, 1, 44, {dir.filePath(QStringLiteral("ok.txt")), longPath}).isEmpty());
        QCOMPARE(ReadAttachedFiles(db, 1, 44).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNotes)
#include "tst_notes.moc"
