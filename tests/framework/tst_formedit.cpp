// The generic record editor's window offscreen on a real database: typing, saving, the
// questions, the pool of 100, and (with ZORVA_DEMO_SHOT=<folder>) a picture of every definition.
#include "framework/widgets/formedit.h"
#include "framework/widgets/framestringgrid.h"
#include "framework/widgets/mkcombobox.h"

#include "app/core/editorpool.h"
#include "data/inifile.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

class TestFormEdit : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Connection shared by every test in this class; initTestCase also stores its address in the
    // global SQLDATA, and rows inserted by one test stay visible to the tests after it.
    TSQLDATA db;

    // Runs one statement and fails the current test with the statement and the returned error text
    // when ExecSQL returns a non-empty string; QVERIFY2 returns only from exec itself, so the
    // calling test goes on after a failure.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + QStringLiteral(": ") + e));
    }
    // Builds the request for one definition. Key 0 is how the tests below open a new record.
    // chooseText always returns -1, so any list of texts the editor offers gets that answer
    // without user input.
    static EditOpening opening(int number, int key = 0) {
        EditOpening o;
        o.number = number;
        o.recordId = key;
        o.chooseText = [](const QStringList &) { return -1; };
        return o;
    }
    // Maps a column name to its field index through core().fieldIndex, then casts the control with
    // qobject_cast, which yields null when the control has a different class.
    template <class T>
    static T *field(TFormEdit &w, const char *column) {
        return qobject_cast<T *>(w.control(w.core().fieldIndex(QLatin1String(column))));
    }

private Q_SLOTS:
    // Runs once before the tests: builds the schema, connects, signs in as user 1 in group 1, and
    // inserts the address 11 and the unit 901 that typingAndSaving later selects by key.
    void initTestCase() {
        QVERIFY(CreateSchemaDatabase(tdb).isEmpty());
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // typingAndSaving expects this address's list text to begin with the short name, a comma,
        // the full name and another comma, in that order.
        exec(QStringLiteral("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,mesto) values(11,\"ACME\",\"Acme s.r.o.\",\"Brno\")"));
        exec(QStringLiteral("insert into ZB_MJ(ZB_MJ_ID,POPIS,PRIORITA) values(901,\"kus\",1)"));
    }

    // Creates, saves, edits and deletes one record of definition 48, whose rows are stored in
    // ZB_ZBOZI, in a window whose second constructor argument is 3.
    void typingAndSaving() {
        FakePrompt fp;
        TFormEdit w(db, 3);
        QVERIFY(w.OpenDefinition(opening(48)));
        w.show();
        // The 3 passed to the constructor appears in parentheses at the end of the title.
        QCOMPARE(w.windowTitle(), QStringLiteral("Zorva - Editace ") + LangText(QStringLiteral("Zboží")) + QStringLiteral(" (3)"));
        // The delete button stays hidden until the record has a key; it is checked again after the
        // first save.
        QVERIFY(!w.button(QStringLiteral("SB_delete"))->isVisible());
        field<QLineEdit>(w, "NAZEV")->insert(QStringLiteral("Šroub"));
        QLineEdit *count = field<QLineEdit>(w, "POCET");
        // Replacing the count with a letter makes POCET invalid, so the first save must reject the
        // record.
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("x"));
        // ZvolIDInteger selects list entries by key, here the rows inserted in initTestCase.
        field<TMKComboBox>(w, "ZB_MJ_ID")->ZvolIDInteger(901);
        field<TMKComboBox>(w, "DODAVATEL_ID")->ZvolIDInteger(11);
        QCOMPARE(field<TMKComboBox>(w, "DODAVATEL_ID")->currentText().left(17), QStringLiteral("ACME,Acme s.r.o.,"));
        // An invalid field keeps the window open, says why and takes the focus.
        w.button(QStringLiteral("SB_SAVE"))->click();
        QVERIFY(fp.messages.last().startsWith(LangText(1024)));
        QVERIFY(w.inUse());
        QCOMPARE(w.focusWidget(), count);
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("12"));
        // A decimal comma is accepted on input, and after saving the field is reformatted: 99,9
        // becomes 99.90.
        field<QLineEdit>(w, "N_CENA")->setText(QStringLiteral("99,9"));
        // This button stores the record but keeps the window in use, so the new key can be read
        // afterwards.
        w.button(QStringLiteral("SB_SAVE_NO_CLOSE"))->click();
        QVERIFY(w.inUse());
        const int key = w.core().recordId();
        QVERIFY(key > 0);
        QVERIFY(w.button(QStringLiteral("SB_delete"))->isVisible());
        QCOMPARE(field<QLineEdit>(w, "N_CENA")->text(), QStringLiteral("99.90"));
        // Joins the four stored columns with slashes so that one comparison checks all of them.
        QCOMPARE(db.SelectStr(QStringLiteral("select NAZEV||\"/\"||POCET||\"/\"||ZB_MJ_ID||\"/\"||DODAVATEL_ID from ZB_ZBOZI where ZB_ZBOZI_ID=")
                              + QString::number(key)),
                 QStringLiteral("Šroub/12/901/11"));
        // Closing with changes asks; No closes without saving.
        QTest::keyClicks(field<QLineEdit>(w, "NAZEV"), QStringLiteral(" M6"));
        // No answer is queued in fp.answers here. Compared with the tests that queue true for Yes,
        // the question gets No.
        w.close();
        QCOMPARE(fp.questions.last(), LangText(1027));
        QVERIFY(!w.inUse());
        // The stored name is still the one from the first save, without the typed suffix.
        QCOMPARE(db.SelectStr(QStringLiteral("select NAZEV from ZB_ZBOZI where ZB_ZBOZI_ID=") + QString::number(key)), QStringLiteral("Šroub"));
        // Deleting asks first.
        QVERIFY(w.OpenDefinition(opening(48, key)));
        fp.answers << true;
        w.button(QStringLiteral("SB_delete"))->click();
        QCOMPARE(fp.questions.last(), LangText(1026));
        QVERIFY(!w.inUse());
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from ZB_ZBOZI where ZB_ZBOZI_ID=") + QString::number(key)), 0);
    }

    // Esc on a changed record asks first; Yes saves, and the window is free again either way.
    void escapeAsksAndFrees() {
        // The window is constructed without the slot number that typingAndSaving passes.
        FakePrompt fp;
        TFormEdit w(db);
        QVERIFY(w.OpenDefinition(opening(22)));
        w.show();
        field<QLineEdit>(w, "POPIS")->setText(QStringLiteral("Složenkou"));
        fp.answers << true;
        // reject is the slot that Esc calls on a dialog.
        w.reject();
        // Exactly one question is asked, so Yes goes straight to saving with no further prompt.
        QCOMPARE(fp.questions, QStringList{LangText(1027)});
        QVERIFY(!w.inUse());
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from C_ZPUSOB_PLATBY where POPIS=\"Složenkou\"")), 1);
    }

    // In network mode an existing record opens for viewing; "Odemknout" takes it for editing
    // unless another user has it open, and closing releases this record's lock only.
    void networkModeLocks() {
        FakePrompt fp;
        exec(QStringLiteral("insert into KATEGORIE_ZARIZENI(KATEGORIE_ZARIZENI_ID,NAZEV) values(601,\"Plyn\")"));
        exec(QStringLiteral("insert into KATEGORIE_ZARIZENI(KATEGORIE_ZARIZENI_ID,NAZEV) values(602,\"Voda\")"));
        // Network mode is the mode in which lock rows in MISTA matter. The end of the test sets it
        // back to 0 and clears MISTA, so later tests run without locks.
        db.SetNetMode(1);
        // Counts the lock rows for KATEGORIE_ZARIZENI that belong to one user id. The id is passed
        // as text because the column is compared with a quoted string.
        const auto locks = [this](const char *who) {
            return db.SelectInt(QStringLiteral("select count(*) from MISTA where MISTO='KATEGORIE_ZARIZENI' and UZIVATEL_ID='") + QLatin1String(who)
                                + QLatin1Char('\''));
        };
        // Record 602 is locked by user 1 before the editor exists; it is the lock that must
        // outlast the editor's close.
        QVERIFY(db.LockRecord(QStringLiteral("KATEGORIE_ZARIZENI"), 602, 1));
        PooledFormEdit editor(db, 1, nullptr);
        // Even though user 1 already holds a lock on 601, opening it in network mode gives a
        // read-only view.
        QVERIFY(db.LockRecord(QStringLiteral("KATEGORIE_ZARIZENI"), 601, 1));
        EditorRequest r;
        r.key = 601;
        r.definition = 12;
        editor.open(r);
        TFormEdit &w = *editor.window();
        QVERIFY(w.core().readOnly());
        QVERIFY(w.button(QStringLiteral("SB_Odemknout"))->isVisible());
        QVERIFY(field<QLineEdit>(w, "NAZEV")->isReadOnly());
        // Another user views it too: unlocking is refused with text 1120.
        exec(QStringLiteral("insert into MISTA(MISTO,REZIM,ZAZNAM,UZIVATEL_ID,CAS) values('KATEGORIE_ZARIZENI','1','601','2',CURRENT_TIMESTAMP)"));
        w.Unlock();
        QCOMPARE(fp.messages.last(), LangText(1120));
        QVERIFY(w.core().readOnly());
        // Once user 2's row is gone, the second Unlock succeeds.
        exec(QStringLiteral("delete from MISTA where UZIVATEL_ID='2'"));
        w.Unlock();
        QVERIFY(!w.core().readOnly());
        QVERIFY(!field<QLineEdit>(w, "NAZEV")->isReadOnly());
        QVERIFY(!w.button(QStringLiteral("SB_Odemknout"))->isVisible());
        field<QLineEdit>(w, "NAZEV")->setText(QStringLiteral("Plyn a topení"));
        // The true argument closes the window after saving, unlike Save(false) in
        // paymentWithItsItems. Closing drops the lock on 601.
        QVERIFY(w.Save(true));
        QCOMPARE(locks("1"), 1); // the other record's lock stays
        db.SetNetMode(0);
        exec(QStringLiteral("delete from MISTA"));
    }

    // A table opened by name takes its layout from the INI file; a bar-code field draws its value.
    void tableLayoutAndBarCode() {
        FakePrompt fp;
        QTemporaryDir dir;
        // The INI file lives in a temporary folder that is removed when the test ends.
        IniFile ini(dir.filePath(QStringLiteral("zorva.ini")));
        // Keys are named POLE_<position>_<property> in the section EDIT_TABLE_<table>; field 1
        // shows PRIORITA under the caption Kód with type integer_bar_code.
        ini.writeString(QStringLiteral("EDIT_TABLE_ZB_STAV"), QStringLiteral("POLE_001_NAZEV_POLE"), QStringLiteral("PRIORITA"));
        ini.writeString(QStringLiteral("EDIT_TABLE_ZB_STAV"), QStringLiteral("POLE_001_NAZEV_ZOBRAZOVANO"), QStringLiteral("Kód"));
        ini.writeString(QStringLiteral("EDIT_TABLE_ZB_STAV"), QStringLiteral("POLE_001_TYP"), QStringLiteral("integer_bar_code"));
        // The layout file is static and applies to every later OpenTable, so it is cleared right
        // after opening; the plain window below depends on that.
        TFormEdit::SetLayoutFile(ini.path());
        TFormEdit w(db);
        QVERIFY(w.OpenTable(QStringLiteral("ZB_STAV"), 0));
        TFormEdit::SetLayoutFile({});
        // Only the configured column becomes a field.
        QCOMPARE(w.core().fieldCount(), 1);
        QCOMPARE(w.label(0)->text(), QStringLiteral("Kód"));
        w.show();
        auto *bars = w.findChild<TBarCodeView *>(QStringLiteral("StBarCode1"));
        QVERIFY(bars);
        // Setting the text redraws the bars; the module count checked next is computed from this
        // eight-digit value.
        qobject_cast<QLineEdit *>(w.control(0))->setText(QStringLiteral("12345678"));
        QCOMPARE(bars->modules().size(), 6 * 11 + 13);
        // Without a layout every column is a field.
        TFormEdit plain(db);
        QVERIFY(plain.OpenTable(QStringLiteral("ZB_STAV"), 0));
        // With no layout, both columns of ZB_STAV in this schema become fields.
        QCOMPARE(plain.core().fieldCount(), 2);
        w.Release();
        plain.Release();
    }

    // The regular payment: its sums, and its items' list that accepts new rows once it is saved.
    void paymentWithItsItems() {
        FakePrompt fp;
        TFormEdit w(db);
        QList<QList<int>> asked;
        // Records every message the editor sends as a code and two numbers; returning true lets
        // the editor go on.
        w.notifyHandler = [&](int m, int a, int b) {
            asked << QList<int>{m, a, b};
            return true;
        };
        QVERIFY(w.OpenDefinition(opening(24)));
        w.show();
        QVERIFY(w.detailList());
        // The item list stays disabled while the header has no key.
        QVERIFY(!w.detailList()->isEnabled());
        QCOMPARE(w.computedLabel(0)->text(), QStringLiteral("0"));
        field<QLineEdit>(w, "TEXT")->setText(QStringLiteral("Nájem"));
        // Save(false) stores the header but keeps the window open, so the list and labels can be
        // checked afterwards.
        QVERIFY(w.Save(false));
        const int key = w.core().recordId();
        QVERIFY(w.detailList()->isEnabled());
        // NewRecord opens nothing itself. It sends message 1525 with the negated header key and
        // 25; for key 7 the arguments would be 1525, -7, 25.
        w.detailList()->NewRecord();
        QCOMPARE(asked.value(0), (QList<int>{1525, -key, 25}));
        // The item row is inserted directly because the handler opens no editor; it has PREDPIS
        // 100 and PLATBA 40.
        exec(QStringLiteral("insert into PRAV_PL_R(PRAV_PL_R_ID,PRAV_PL_H_ID,TEXT,PREDPIS,PLATBA) values(71,%1,\"Leden\",100,40)").arg(key));
        w.Reload();
        QCOMPARE(w.detailList()->core().RowCount(), 1);
        // With this single item, -60 equals PLATBA 40 minus PREDPIS 100.
        QCOMPARE(w.computedLabel(2)->text().toDouble(), -60.0);
        w.Release();
    }

    void intervalSpinSetsTheNextDate() {
        FakePrompt fp;
        TFormEdit w(db);
        EditOpening o = opening(11);
        // With period type R, the spin adds its value in years to DATUM_REVIZE: 15.03.2024 plus 3
        // gives 15.03.2027.
        o.inspectionPeriodType = QStringLiteral("R");
        QVERIFY(w.OpenDefinition(o));
        w.show();
        field<QLineEdit>(w, "DATUM_REVIZE")->setText(QStringLiteral("15.03.2024"));
        w.intervalSpin()->setValue(3);
        QCOMPARE(field<QLineEdit>(w, "DATUM_DALSI_REVIZE")->text(), QStringLiteral("15.03.2027"));
        // The control shows zero-padded day and month, while the core stores the same date without
        // padding.
        QCOMPARE(w.core().text(w.core().fieldIndex(QStringLiteral("DATUM_DALSI_REVIZE"))), QStringLiteral("15.3.2027"));
        // A new inspection offers earlier devices in an editable list.
        QVERIFY(qobject_cast<QComboBox *>(w.control(w.core().fieldIndex(QStringLiteral("REVIDOVANE_ZARIZENI")))));
        w.Release();
    }

    // Opening the 101st editor window shows the memory message and opens nothing.
    void poolOfAHundred() {
        FakePrompt fp;
        // The pool calls this factory with a slot number whenever it needs a new window.
        EditorPool pool([this](int slot) { return std::make_unique<PooledFormEdit>(db, slot, nullptr); });
        QList<PooledEditor *> open;
        // Slots are numbered from 1, so the i-th acquire must report slot i+1.
        for (int i = 0; i < kEditorPoolSize; ++i) {
            int slot = 0;
            PooledEditor *e = pool.acquire(&slot);
            open << e;
            QVERIFY(e);
            QCOMPARE(slot, i + 1);
            EditorRequest r;
            r.isNew = true;
            r.definition = 22;
            r.slot = slot;
            // Opening each window puts it in use, so the pool cannot hand it out again.
            e->open(r);
            QVERIFY(e->inUse());
        }
        QVERIFY(fp.messages.isEmpty());
        // Once every window is in use, acquire without a slot pointer returns null and shows
        // exactly one message.
        QVERIFY(!pool.acquire());
        QCOMPARE(fp.messages, QStringList{LangText(1022)});
        // A closed window is free again.
        open[2]->release();
        int slot = 0;
        // Releasing the third window makes it the only free one, so acquire returns that same
        // object with its slot 3.
        QCOMPARE(pool.acquire(&slot), open[2]);
        QCOMPARE(slot, 3);
    }

    // With ZORVA_DEMO_SHOT set: one picture per definition, new and filled from a saved record.
    void pictures() {
        // The test returns without checks unless ZORVA_DEMO_SHOT names a folder, which is created
        // if it is missing.
        const QString folder = qEnvironmentVariable("ZORVA_DEMO_SHOT");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        FakePrompt fp;
        // For each catalogue entry, a fresh window in slot 1 opens that definition as a new
        // record.
        for (const EditCatalogueEntry &e : EditCatalogue()) {
            TFormEdit w(db, 1);
            QVERIFY(w.OpenDefinition(opening(e.number)));
            w.show();
            // Lets pending layout and paint events run before the window is grabbed.
            QCoreApplication::processEvents();
            // File names pad the number to two digits, so definition 7 gives edit_07.png.
            QVERIFY(w.grab().save(folder + QStringLiteral("/edit_%1.png").arg(e.number, 2, 10, QLatin1Char('0'))));
            w.Release();
        }
    }
};

// Creates the application object and runs the private slots in declaration order, with
// initTestCase first.
QTEST_MAIN(TestFormEdit)
#include "tst_formedit.moc"
