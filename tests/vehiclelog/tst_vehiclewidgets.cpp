/*
 * Shows the vehicle log's widgets (the trip entry frame, the car editor, the print dialog) and the
 * HTML print window against the VehicleFixture database, and drives them with simulated clicks and
 * typing. Messages and questions go through FakePrompt: its queued answers decide each question,
 * and its lists record what was shown. init empties the trip, distance and per-address reason
 * tables before each test, and settings files live in a temporary directory. The last test writes
 * a composed log book to PDF and reads its words back page by page.
 */
#include "vehiclefixture.h"

#include "data/inifile.h"
#include "framework/widgets/mkcombobox.h"
#include "framework/widgets/mkeditdc.h"
#include "framework/widgets/mklistbox.h"
#include "localisation/langtext.h"
#include "printing/widgets/htmlprintwindow.h"
#include "tests/printing/pdfwords.h"
#include "tests/support/fakeprompt.h"
#include "vehiclelog/widgets/dialogkjtisk.h"
#include "vehiclelog/widgets/edit_kj_auto.h"
#include "vehiclelog/widgets/framezadavanijizd.h"
#include "vehiclelog/widgets/logbookprint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// The vehicle log's windows offscreen on a real database: trips entered with clicks, the car
// editor, the print dialog and the printed book written to PDF.
class TestVehicleWidgets : public QObject {
    Q_OBJECT
    VehicleFixture f;
    QTemporaryDir dir;

    // Exactly one item must match. It is scrolled into view first, because the click lands on the
    // centre of the item's visible rectangle.
    static void clickAddress(TMKListBox *list, const QString &text) {
        const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(items.size() == 1, qPrintable(text));
        list->scrollToItem(items.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    }
    // Reads the seven edits of one side in order, matching the expected lists below.
    static QStringList side(QLineEdit *const *edits) {
        QStringList out;
        for (int i = 0; i < 7; ++i)
            out << edits[i]->text();
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        // Qt's test mode points standard locations at test directories instead of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        QVERIFY(f.open());
    }
    void init() { QVERIFY(f.db.ExecSQLList({"delete from kj", "delete from kj_vzdalenost", "delete from kj_duvod"}).isEmpty()); }

    void enterTrips() {
        IniFile ini(dir.filePath("zorva.ini"));
        // The first frequent slot holds address 3, shown by its short text SKL, and
        // posunpriulozeni checks the shift-on-save box.
        ini.writeInteger("KNIHA_JIZD", "adress_01", 3);
        ini.writeBool("KNIHA_JIZD", "posunpriulozeni", true);
        QVERIFY(f.db.ExecSQLList({DistanceInsertStatement(1, 2, 205, 210), "insert into kj_c_duvod(duvod) values(\"Servis\")"}).isEmpty());
        FakePrompt p;
        TFrameZadavaniJizd frame(f.db, &ini);
        frame.resize(1200, 760);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Two cars, Fabia first; index 1 selected below is therefore car 1, as the stored
        // kj_auto_id shows.
        QCOMPARE(frame.MKCB_AUTO->count(), 2);
        QCOMPARE(frame.MKCB_AUTO->itemText(0), QStringLiteral("Fabia"));
        QCOMPARE(frame.MKLB_ADRESY->count(), 3);
        QCOMPARE(frame.MKCB_Caste_Adresy[0]->currentText(), QStringLiteral("SKL"));
        QCOMPARE(frame.MKCB_DUVOD->itemText(0), QStringLiteral("Servis"));
        QVERIFY(frame.ChB_PosunPriUlozeni->isChecked());
        // Save stays disabled until a destination is chosen.
        QVERIFY(!frame.BitBtn_SAVE->isEnabled());

        // Two clicks with "Do" chosen and the shift on: the first address moves to the origin.
        clickAddress(frame.MKLB_ADRESY, "DOMA");
        clickAddress(frame.MKLB_ADRESY, "NOV");
        // With "Do" chosen and the shift on insert on by default, DOMA (address 1) moved to the
        // origin and NOV (address 2) became the destination. The distance 205–210 comes from the
        // stored 1→2 pair.
        QCOMPARE(side(frame.Edit_OD), (QStringList{"Sídlo s.r.o.", "", "", "Dlouhá 5", "11000", "Praha", "CZ"}));
        QCOMPARE(side(frame.Edit_DO), (QStringList{"", "Jan", "Novák", "Náměstí 1", "60200", "Brno", ""}));
        QCOMPARE(frame.Label_OD_ID->text(), QStringLiteral("1"));
        QCOMPARE(frame.Label_DO_ID->text(), QStringLiteral("2"));
        QCOMPARE(frame.Edit_VZDALENOST->value(), 205);
        QCOMPARE(frame.Edit_VZDALENOST_MAX->value(), 210);
        QVERIFY(frame.BitBtn_SAVE->isEnabled());

        // Missing date: text 1041 and nothing written.
        QTest::mouseClick(frame.BitBtn_SAVE, Qt::LeftButton);
        // The date is still empty, so the only message is 1041 and no row is written.
        QCOMPARE(p.messages, QStringList{LangText(1041)});
        QCOMPARE(f.db.SelectInt("select count(*) from kj"), 0);

        // A date typed with leading zeros is stored as "3.3.2026".
        frame.Edit_DATUM->setText("03.03.2026");
        frame.MKCB_AUTO->setCurrentIndex(1);
        frame.MKCB_DUVOD->setCurrentIndex(0);
        frame.ComboBox_Zakazka->setCurrentText("Z-1");
        QTest::mouseClick(frame.BitBtn_SAVE, Qt::LeftButton);
        // No new message appears, so the save went through.
        QCOMPARE(p.messages.size(), 1);
        // The trip copies the address names into its own columns and gets order 1.
        QCOMPARE(f.db.SelectRow("select kj_auto_id,zakazka,datum,poradi,duvod,od_id,do_id,vzdalenost,od_nazev,do_prijmeni from kj", "|"),
                 QStringLiteral("1|Z-1|3.3.2026|1|Servis|1|2|205|Sídlo s.r.o.|Novák"));
        QVERIFY(!frame.BitBtn_SAVE->isEnabled());
        // "Posun při uložení": the destination is the next leg's origin.
        QCOMPARE(frame.Label_OD_ID->text(), QStringLiteral("2"));
        QCOMPARE(frame.Label_DO_ID->text(), QStringLiteral("0"));
        QCOMPARE(side(frame.Edit_DO), QStringList(7, QString()));

        // The frequent address, then a distance saved both ways.
        QTest::mouseClick(frame.SB_Caste_Adresy[0], Qt::LeftButton);
        // "Do" is still chosen, so the frequent button fills the destination with address 3. No
        // 2→3 pair is stored, so the distance is 0.
        QCOMPARE(frame.Edit_DO[0]->text(), QStringLiteral("Sklad \"Jih\""));
        QCOMPARE(frame.Edit_VZDALENOST->value(), 0);
        frame.Edit_VZDALENOST->setValue(180);
        // A maximum of 175 below the minimum of 180 gives 1042, and nothing is stored.
        frame.Edit_VZDALENOST_MAX->setValue(175);
        QTest::mouseClick(frame.SB_SAVE_VZDALENOST, Qt::LeftButton);
        QCOMPARE(p.messages.last(), LangText(1042));
        frame.Edit_VZDALENOST_MAX->setValue(190);
        QTest::mouseClick(frame.SB_SAVE_VZDALENOST, Qt::LeftButton);
        // Both directions are stored with 180. The numeric column prints two decimals.
        QCOMPARE(f.db.SelectColumn("select od_adresar_zakl_id||'>'||do_adresar_zakl_id||'='||vzdalenost from kj_vzdalenost "
                                   "where vzdalenost=180 order by od_adresar_zakl_id",
                                   ","),
                 QStringLiteral("2>3=180.00,3>2=180.00"));
        frame.MKCB_DUVOD->setCurrentText("Inventura");
        // SpeedButton2 stores the typed reason as address 3's usual reason and adds it to the
        // combo box.
        QTest::mouseClick(frame.SpeedButton2, Qt::LeftButton);
        QCOMPARE(f.db.SelectStr("select duvod from kj_duvod where adresar_zakl_id=3"), QStringLiteral("Inventura"));
        QVERIFY(frame.MKCB_DUVOD->findText("Inventura") >= 0);

        // The next day; "Od" switches the shift on insert off; the settings go to the file.
        QTest::mouseClick(frame.SpeedButton1, Qt::LeftButton);
        // SpeedButton1 moves to the next day and keeps the two-digit format of the date.
        QCOMPARE(frame.Edit_DATUM->text(), QStringLiteral("04.03.2026"));
        frame.RB_Od->click();
        // Choosing "Od" disables the shift-on-insert box.
        QVERIFY(!frame.ChB_PosunPriVlozeni->isEnabled());
        clickAddress(frame.MKLB_ADRESY, "DOMA");
        // DOMA fills only the origin; destination 3 stays.
        QCOMPARE(frame.Label_OD_ID->text(), QStringLiteral("1"));
        QCOMPARE(frame.Label_DO_ID->text(), QStringLiteral("3"));
        // The second frequent slot is set to NOV (address 2) but not yet saved.
        frame.MKCB_Caste_Adresy[1]->setCurrentIndex(frame.MKCB_Caste_Adresy[1]->findText("NOV"));
        frame.ChB_PosunPriVlozeni->setChecked(false);
        // A change notice reloads the lists and leaves unsaved settings alone.
        frame.ReloadLists();
        QVERIFY(!frame.ChB_PosunPriVlozeni->isChecked());
        QCOMPARE(frame.MKCB_Caste_Adresy[1]->currentText(), QStringLiteral("NOV"));
        QCOMPARE(frame.Label_OD_ID->text(), QStringLiteral("1"));
        // BitBtn_SaveToIni writes the frequent slots and the checkboxes to the file.
        QTest::mouseClick(frame.BitBtn_SaveToIni, Qt::LeftButton);
        IniFile saved(dir.filePath("zorva.ini"));
        QCOMPARE(saved.readString("KNIHA_JIZD", "adress_01"), QStringLiteral("3"));
        QCOMPARE(saved.readString("KNIHA_JIZD", "adress_02"), QStringLiteral("2"));
        // The default of true makes a missing key fail this check.
        QVERIFY(!saved.readBool("KNIHA_JIZD", "posunprivlozeni", true));
        // The screenshot is taken only when ZORVA_SHOT is set.
        if (qEnvironmentVariableIsSet("ZORVA_SHOT"))
            frame.grab().save(qEnvironmentVariable("ZORVA_SHOT") + "/tripentry.png");
    }

    void carEditor() {
        FakePrompt p;
        {
            // Key 0 opens an empty new car, for which delete is disabled.
            Tedit_KJ_AUTO editor(f.db);
            QVERIFY(editor.Open(0));
            editor.show();
            QCOMPARE(editor.windowTitle(), QStringLiteral("Zorva - Editace Auta "));
            QVERIFY(!editor.SB_DELETE->isEnabled());
            QTest::keyClicks(editor.Edit_SPZ, "3C4 5678");
            QTest::keyClicks(editor.Edit_POPIS, "Superb");
            QTest::mouseClick(editor.SB_SAVE, Qt::LeftButton);
            // Saving closes the editor; the block destroys it before the database is checked.
            QVERIFY(!editor.isVisible());
        }
        const int key = f.db.SelectInt("select kj_auto_id from kj_auto where popis='Superb'");
        // The fixture already holds cars 1 and 2, so the new key is above 2.
        QVERIFY(key > 2);
        QCOMPARE(f.db.SelectStr("select spz from kj_auto where kj_auto_id=" + QString::number(key)), QStringLiteral("3C4 5678"));

        // A trip for the new car makes deleting the car impossible.
        QVERIFY(f.db.ExecSQL("insert into kj(kj_auto_id,datum,poradi,vzdalenost) values (" + QString::number(key) + ",\"1.3.2026\",1,10)").isEmpty());
        Tedit_KJ_AUTO editor(f.db);
        QVERIFY(editor.Open(key));
        editor.show();
        p.answers << true;
        QTest::mouseClick(editor.SB_DELETE, Qt::LeftButton);
        // Even with yes queued, deletion ends in message 1033 and the editor stays open.
        QCOMPARE(p.messages, QStringList{LangText(1033)});
        QVERIFY(editor.isVisible());
        // A changed car asks 1027 on close; No closes without writing.
        QTest::keyClicks(editor.Edit_POPIS, " 2");
        p.answers << false;
        editor.close();
        QCOMPARE(p.questions.last(), LangText(1027));
        QVERIFY(!editor.isVisible());
        // Only one "Superb" row exists, so the appended " 2" was not written.
        QCOMPARE(f.db.SelectInt("select count(*) from kj_auto where popis='Superb'"), 1);
    }

    // The dialog with every input; cancelled, or without a car, nothing is printed.
    void printDialog() {
        QVERIFY(f.db.ExecSQLList({"insert into kj(kj_auto_id,datum,poradi,vzdalenost,duvod) values (1,\"2.3.2026\",1,12,\"Servis\")",
                                  "insert into kj(kj_auto_id,datum,poradi,vzdalenost,duvod) values (1,\"15.3.2026\",1,30,\"Jednání\")",
                                  "insert into kj(kj_auto_id,datum,poradi,vzdalenost,duvod) values (1,\"1.4.2026\",1,99,\"Servis\")"})
                    .isEmpty());
        // The test value 593 turns on test mode, which the accepted page shows through its mark.
        IniFile ini(dir.filePath("print.ini"));
        ini.writeString("KJ", "test", "593");
        for (const bool accept : {false, true}) {
            QString page;
            bool tachometerShown = false;
            int jednani = -1;
            // The zero-delay timer fires once PrintLogBook's modal dialog runs its event loop; if
            // no dialog of this type is active, it does nothing.
            QTimer::singleShot(0, this, [&, accept] {
                auto *d = qobject_cast<TForm_DialogKJTisk *>(QApplication::activeModalWidget());
                if (!d)
                    return;
                tachometerShown = d->Edit_Tachometr->isVisibleTo(d);
                jednani = d->CB_Duvod[0]->findText("Jednání");
                d->CB_Auto->setCurrentIndex(d->CB_Auto->findText("Octavia"));
                d->Edit_Od->setText("01.03.2026");
                d->Edit_Do->setText("31.03.2026");
                d->Edit_Titulek1->setText("Kniha jízd – březen");
                d->Edit_Tachometr->setText("10000");
                d->CB_Duvod[1]->setCurrentText("Servis");
                accept ? d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click() : d->reject();
            });
            // PrintLogBook returns whether the dialog was accepted, and it calls the page callback
            // only then.
            QCOMPARE(PrintLogBook(f.db, &ini, nullptr, [&](const QString &html) { page = html; }), accept);
            QCOMPARE(page.isEmpty(), !accept);
            QVERIFY(tachometerShown);
            QCOMPARE(jednani, 1);  // after the empty choice, in the order of the reasons
            if (accept) {
                // The odometer values are 10000 + 12 and 10042 after 30 more; the 1.4.2026 trip
                // lies outside March.
                QVERIFY(page.contains("       2.3.2026   12 km  Stav tachometru  10012 km  Servis"));
                QVERIFY(page.contains("      15.3.2026   30 km  Stav tachometru  10042 km  Jednání"));
                QVERIFY(!page.contains("1.4.2026"));
                QVERIFY(page.contains("Kniha jízd – březen"));
                QVERIFY(page.contains(LogBookTestModeMark()));
            }
        }
        // Shown again, the dialog still holds what was typed last.
        QString kept;
        // On the third showing, the fields are read back before rejecting.
        QTimer::singleShot(0, this, [&] {
            if (auto *d = qobject_cast<TForm_DialogKJTisk *>(QApplication::activeModalWidget())) {
                kept = d->Edit_Titulek1->text() + "|" + d->Edit_Tachometr->text() + "|" + d->CB_Duvod[1]->currentText() + "|" + d->CB_Auto->currentText();
                d->reject();
            }
        });
        QVERIFY(!PrintLogBook(f.db, &ini, nullptr, [](const QString &) {}));
        QCOMPARE(kept, QStringLiteral("Kniha jízd – březen|10000|Servis|Octavia"));

        // Built directly from the database alone, the dialog hides the odometer field but still
        // shows the period.
        TForm_DialogKJTisk carOnly(f.db);
        QVERIFY(!carOnly.Edit_Tachometr->isVisibleTo(&carOnly));
        QVERIFY(carOnly.Edit_Od->isVisibleTo(&carOnly));
    }

    // Printed to PDF, a book of several pages carries the heading on each and, in the test
    // mode, its mark on each.
    void testModeOnEveryPrintedPage_data() {
        QTest::addColumn<bool>("testMode");
        QTest::newRow("test mode") << true;
        QTest::newRow("normal") << false;
    }
    void testModeOnEveryPrintedPage() {
        QFETCH(bool, testMode);
        QList<LogBookTrip> trips;
        // Forty trips, two a day for twenty days from 1.3.2026, with 10–49 km each, so the PDF has
        // at least two pages.
        for (int i = 0; i < 40; ++i) {
            LogBookTrip t;
            t.date = QDate(2026, 3, 1).addDays(i / 2);
            t.km = 10 + i;
            t.reason = "Servis";
            t.from.nazev = "Sídlo";
            t.from.mesto = "Praha";
            t.to.prijmeni = "Novák";
            t.to.mesto = "Brno";
            trips << t;
        }
        LogBookOptions o;
        o.testMode = testMode;
        o.titles = {"Octavia"};
        QFile file(dir.filePath("book.html"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(LogBookHtml(ComposeLogBook(trips, o), o).toUtf8());
        file.close();
        // The HTML is loaded from a file into the print window, which must finish loading before
        // SavePdf.
        THtmlPrintWindow window(file.fileName(), false);
        window.show();
        QVERIFY(window.WaitForLoad());
        const QString pdf = dir.filePath("book.pdf");
        QVERIFY(window.SavePdf(pdf));
        QString error;
        int pages = 0;
        const QList<PdfWord> words = ReadPdfWords(pdf, &error, &pages);
        QVERIFY2(!words.isEmpty(), qPrintable(error));
        QVERIFY(pages >= 2);
        // On each page the heading word and the title occur exactly once, and the mark occurs once
        // in test mode and never otherwise.
        for (int page = 1; page <= pages; ++page) {
            int marks = 0, headings = 0, titles = 0;
            for (const PdfWord &w : words) {
                if (w.page != page)
                    continue;
                marks += w.text == "TESTOVACÍ";
                headings += w.text == "Vytištěno";
                titles += w.text == "Octavia";
            }
            QCOMPARE(marks, testMode ? 1 : 0);
            QCOMPARE(headings, 1);
            QCOMPARE(titles, 1);
        }
        // The total appears somewhere in the document.
        QVERIFY(FindPdfWord(words, "Celkem"));
        if (qEnvironmentVariableIsSet("ZORVA_SHOT"))
            QFile::copy(pdf, qEnvironmentVariable("ZORVA_SHOT") + (testMode ? "/book-test.pdf" : "/book.pdf"));
    }
};

QTEST_MAIN(TestVehicleWidgets)
#include "tst_vehiclewidgets.moc"
