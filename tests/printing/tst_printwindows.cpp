/*
 * Drives the printing windows offscreen against a schema database and reads back what they print
 * from the PDFs the HTML engine writes, using word positions in millimetres (or, for the printer
 * path, the ink in a rendered image). Modal windows are answered by a self-rearming timer started
 * before the blocking call, which finds the active modal widget and presses its buttons. The label
 * settings window is one instance kept for the whole run, so tests that change it put its values
 * back. Files go to a shared temporary folder, and QStandardPaths test mode keeps saved set-ups
 * away from the user's own.
 */
#include "pdfwords.h"
#include "calendar/calendardates.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "framework/browsedefinitions.h"
#include "framework/widgets/framestringgrid.h"
#include "printing/calendarprint.h"
#include "printing/htmlfile.h"
#include "printing/labelsettingsfile.h"
#include "printing/widgets/calendarprintjob.h"
#include "printing/widgets/formnastavenistitku.h"
#include "printing/widgets/formtiskslozenkya.h"
#include "printing/widgets/htmlengine.h"
#include "printing/widgets/htmlprintwindow.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The print window and the print jobs' windows, offscreen, with what they print read back from
// the PDF the engine writes.
class tst_printwindows : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    TempDatabase tdb;
    // Connection to the test database; it is also published through SQLDATA for the code under
    // test.
    TSQLDATA db;

    // When ZORVA_SHOT names a folder, keeps a copy of the PDF there under the given name.
    static void shot(const QString &pdf, const QString &name) {
        if (qEnvironmentVariableIsSet("ZORVA_SHOT"))
            QFile::copy(pdf, qEnvironmentVariable("ZORVA_SHOT") + QLatin1Char('/') + name);
    }

private Q_SLOTS:
    void initTestCase() {
        // Test mode moves the QStandardPaths locations to test folders, so the page set-up saved
        // later does not touch the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        // The code under test reads the current user and groups from Session, so both are set
        // before any window opens.
        Session::setCurrentUserId(1);
        Session::setGroups({1});
    }
    // Clears the global pointer before the connection member is destroyed.
    void cleanupTestCase() { SQLDATA = nullptr; }

    // The browse grid's "Tisk štítků": the rows as shown, captions first, and the settings
    // window without the page count.
    void gridPrintsItsRowsAsLabels() {
        // Two address rows whose short names sort as A1, then B2.
        QCOMPARE(db.ExecSQLList({QStringLiteral("insert into adresar_zakl(nazev_zkraceny,nazev,f_cist,f_editovat,f_smazat,f_administrovat) "
                                                "values(\"A1\",\"Alfa\",0,0,0,0);"),
                                 QStringLiteral("insert into adresar_zakl(nazev_zkraceny,nazev,f_cist,f_editovat,f_smazat,f_administrovat) "
                                                "values(\"B2\",\"Beta\",0,0,0,0);")}),
                 QString());
        // FakePrompt records messages in its list instead of showing them; the test expects none.
        FakePrompt fp;
        TFrameStringGrid g;
        g.show();
        QVERIFY(g.OpenDefinition(QStringLiteral("BrowseAdresarZakladni"), {}, BrowseContext{}));
        // The caption row comes first, then the rows as the grid shows them.
        const QList<QStringList> rows = g.RowsForLabels();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).mid(0, 2), (QStringList{QStringLiteral("Zkratka"), QStringLiteral("Název")}));
        QCOMPARE(rows.at(2).mid(0, 2), (QStringList{QStringLiteral("B2"), QStringLiteral("Beta")}));
        bool pageCountHidden = false;
        // click() blocks in the modal window's own event loop, so this lambda is queued first and
        // polls every 50 ms for the settings window. It is a std::function so it can queue itself
        // again, and its captures by reference stay valid because click() returns only after the
        // window closes.
        std::function<void()> answer = [&] {
            if (auto *settings = qobject_cast<TFormNastaveniStitku *>(QApplication::activeModalWidget())) {
                pageCountHidden = !settings->JvSpinEdit_PocetStran->isVisible();
                // Rejecting the window ends the print without a page.
                settings->reject();
                return;
            }
            QTimer::singleShot(50, answer);
        };
        QTimer::singleShot(0, answer);
        auto *button = g.findChild<QAbstractButton *>(QStringLiteral("SB_TiskStitku"));
        QVERIFY(button);
        button->click();
        QVERIFY(pageCountHidden);
        QVERIFY(fp.messages.isEmpty());
        // Removes the rows so later tests see an empty address table.
        QCOMPARE(db.ExecSQL(QStringLiteral("delete from adresar_zakl")), QString());
    }

    void printWindow() {
        // The text sits absolutely at 20 mm from the left and 30 mm from the top.
        const TemporaryHtmlPage page(QStringLiteral("<html><head></head><body><p style=\"position:absolute;top:30mm;left:20mm;margin:0\">"
                                                    "Příliš žluťoučký</p></body></html>"),
                                     dir.path());
        THtmlPrintWindow window(page.path(), false);
        window.show();
        // The page must be loaded before it is saved as a PDF.
        QVERIFY(window.WaitForLoad());
        for (const char *name : {"SB_Tisk", "SB_Nahled", "SB_Ulozit", "SB_VzhledStranky", "SB_Pdf", "SB_Zavrit"})
            QVERIFY2(window.findChild<QPushButton *>(QLatin1String(name)), name);
        if (qEnvironmentVariableIsSet("ZORVA_SHOT")) {
            QTest::qWait(500);
            window.grab().save(qEnvironmentVariable("ZORVA_SHOT") + QStringLiteral("/printwindow.png"));
        }
        const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
        QVERIFY(window.SavePdf(pdf));
        QString error;
        const QList<PdfWord> words = ReadPdfWords(pdf, &error);
        const PdfWord *w = FindPdfWord(words, QStringLiteral("žluťoučký"));
        QVERIFY2(w, qPrintable(error));
        // Left below 26 mm: the 20 mm position plus the page margin.
        QVERIFY(FindPdfWord(words, QStringLiteral("Příliš"))->left < 26);
        // Top between 34.5 and 38 mm: the 30 mm position plus the margin and the line's own
        // offset.
        QVERIFY(w->top > 34.5 && w->top < 38);
        // The page set-up's margins move the page.
        PageSetup wide;
        wide.marginLeft = QStringLiteral("25");
        window.SetPageSetup(wide);
        QVERIFY(window.SavePdf(pdf));
        // A 25 mm left margin moves the word to 20 + 25 = 45 mm.
        QVERIFY(qAbs(FindPdfWord(ReadPdfWords(pdf, &error), QStringLiteral("Příliš"))->left - 45) < 1);
        const QString saved = dir.filePath(QStringLiteral("saved.html"));
        QVERIFY(window.SavePage(saved));
        QFile f(saved);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // SavePage writes the page's bytes, not UTF-8, so the Czech word is matched as raw bytes.
        QVERIFY(f.readAll().contains("P\xF8\xEDli\x9A"));
    }

    // "Tisk" with immediate printing: the print dialog comes once the page is there, the page
    // goes to the printer it names, and the window closes itself.
    void immediatePrintThroughThePrintDialog() {
        const TemporaryHtmlPage page(QStringLiteral("<html><body><p style=\"position:absolute;top:50mm;left:40mm;margin:0\">"
                                                    "Okamžitě</p></body></html>"),
                                     dir.path());
        const QString pdf = dir.filePath(QStringLiteral("printer.pdf"));
        bool dialogSeen = false;
        std::function<void()> answer = [&] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                dialogSeen = true;
                // The dialog sets the printer up from its own inputs when accepted: choose the
                // PDF printer there and name its file.
                auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
                auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
                QVERIFY(printers && file);
                printers->setCurrentIndex(printers->count() - 1);
                file->setText(pdf);
                dialog->accept();
                return;
            }
            QTimer::singleShot(50, answer);
        };
        QTimer::singleShot(0, answer);
        // Blocks until the window has printed and closed itself.
        ShowHtmlPrintWindow(page.path(), true);
        QVERIFY(dialogSeen);
        QVERIFY(!QApplication::activeModalWidget());
        // The engine hands the printer its pages as pictures: look for the ink of the text where
        // it belongs (40 mm from the left and 50 mm down, plus the 5 mm margins).
        QProcess p;
        // Renders the PDF at 100 dpi; -singlefile names the image after the prefix plus ".png".
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                           dir.filePath(QStringLiteral("printer"))});
        QVERIFY(p.waitForFinished(60000));
        const QImage image(dir.filePath(QStringLiteral("printer.png")));
        QVERIFY2(!image.isNull(), p.readAllStandardError().constData());
        // Millimetres to pixels from the A4 width of 210 mm: about 827 px wide at 100 dpi gives
        // about 3.94 dots per mm.
        const double dotsPerMm = image.width() / 210.0;
        // Counts the pixels darker than mid-grey inside a rectangle given in millimetres.
        auto inkIn = [&](double left, double top, double width, double height) {
            int dark = 0;
            for (int y = int(top * dotsPerMm); y < int((top + height) * dotsPerMm); ++y)
                for (int x = int(left * dotsPerMm); x < int((left + width) * dotsPerMm); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        // Ink where the text belongs, starting at 45 mm across and 55 mm down, and none left of 44
        // mm or above 54 mm.
        QVERIFY(inkIn(45, 55, 25, 6) > 20);
        QCOMPARE(inkIn(0, 0, 44, 297), 0);
        QCOMPARE(inkIn(0, 0, 210, 54), 0);
    }

    void labelSettingsWindowIsKeptForTheRun() {
        // Each call returns the same window, so its values carry over between tests.
        TFormNastaveniStitku *w = LabelSettingsWindow();
        // The defaults are a 200 × 287 mm paper and three template lines.
        QCOMPARE(w->JvSpinEdit_SirkaPapiru->value(), 200);
        QCOMPARE(w->JvSpinEditVyskaPapiru->value(), 287);
        QCOMPARE(w->TextLabelu->toPlainText(), QStringLiteral("<b>č.štítku:%000</b><br>\n%001<br>\n%002<br>"));
        // In list mode the page count is hidden, because the list decides the number of pages.
        w->SetForList(true);
        w->show();
        if (qEnvironmentVariableIsSet("ZORVA_SHOT"))
            w->grab().save(qEnvironmentVariable("ZORVA_SHOT") + QStringLiteral("/labelsettings.png"));
        QVERIFY(!w->JvSpinEdit_PocetStran->isVisible());
        w->SetForList(false);
        QVERIFY(w->JvSpinEdit_PocetStran->isVisible());
        w->hide();
        w->JvSpinEdit_POcetRadku->setValue(7);
        QCOMPARE(LabelSettingsWindow(), w);
        // Settings() reads the values from the window's inputs, even while the window is hidden.
        QCOMPARE(LabelSettingsWindow()->Settings().rowCount, 7);

        const QString path = dir.filePath(QStringLiteral("w.zorva_label"));
        // A save and load round trip brings back the row count and the three template lines.
        QVERIFY(w->SaveTo(path));
        w->JvSpinEdit_POcetRadku->setValue(5);
        w->TextLabelu->setPlainText(QStringLiteral("x"));
        QVERIFY(w->LoadFrom(path));
        QCOMPARE(w->JvSpinEdit_POcetRadku->value(), 7);
        QCOMPARE(w->Settings().text.size(), 3);
        FakePrompt p;
        // A file that cannot be read shows one message and leaves every value as it was.
        QVERIFY(!w->LoadFrom(dir.filePath(QStringLiteral("none.zorva_label"))));
        QCOMPARE(p.messages.size(), 1);
        QCOMPARE(w->JvSpinEdit_POcetRadku->value(), 7);
        // Puts the row count back to 5 for the tests that use the window after this one.
        w->JvSpinEdit_POcetRadku->setValue(5);
    }

    // "Tisk štítků" of a list: the settings window, then the sheet in the print window.
    void printLabelsOfAList() {
        // A caption row and two records, one of them holding markup.
        QList<QStringList> grid{{QStringLiteral("Název"), QStringLiteral("Město")},
                                {QStringLiteral("Alfa"), QStringLiteral("Brno")},
                                {QStringLiteral("<i>Beta</i>"), QStringLiteral("Zlín")}};
        const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
        bool settingsSeen = false;
        bool printed = false;
        QString shownPath;
        std::function<void()> answer = [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // Two modal windows come in turn. After the settings window the lambda queues itself
            // again to wait for the print window, and returns only once that window is closed.
            if (auto *settings = qobject_cast<TFormNastaveniStitku *>(modal)) {
                settingsSeen = !settings->JvSpinEdit_PocetStran->isVisible();
                settings->TextLabelu->setPlainText(QStringLiteral("%001 %002"));
                settings->findChild<QPushButton *>(QStringLiteral("BitBtn_Tisk"))->click();
            } else if (auto *window = qobject_cast<THtmlPrintWindow *>(modal)) {
                shownPath = window->Path();
                printed = window->SavePdf(pdf);
                window->accept();
                return;
            }
            QTimer::singleShot(50, answer);
        };
        QTimer::singleShot(0, answer);
        // Blocks through both windows.
        PrintLabels(nullptr, &grid);
        QVERIFY(settingsSeen);
        QVERIFY(printed);
        QVERIFY2(!QFile::exists(shownPath), "the temporary page is deleted after the window");
        QString error;
        const QList<PdfWord> words = ReadPdfWords(pdf, &error);
        // Markup from a cell is printed as text.
        QVERIFY2(FindPdfWord(words, QStringLiteral("<i>Beta</i>")), qPrintable(error));
        // Alfa stands at 10 mm: the label's 5 mm plus the 5 mm page margin. Beta, the second
        // record, is one 50 mm row step below it in the same column.
        QVERIFY(qAbs(FindPdfWord(words, QStringLiteral("Alfa"))->left - 10) < 1);
        QVERIFY(qAbs(FindPdfWord(words, QStringLiteral("<i>Beta</i>"))->top - FindPdfWord(words, QStringLiteral("Alfa"))->top - 50) < 1);
        // Gives the shared window its default settings back.
        LabelSettingsWindow()->SetSettings(LabelSettings{});
    }

    void postalOrderForm() {
        FakePrompt p;
        TFormTiskSlozenkyA form;
        QCOMPARE(form.windowTitle(), QStringLiteral("ZORVA - Tisk  složenky A"));
        // The delivered template, in a program folder of the test's own.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("form")));
        // Copies the delivered template into a program folder of the test's own, so the filled
        // copy can sit beside it.
        const QString templ = PostalOrderTemplatePath(dir.path());
        QVERIFY(QFile::copy(PostalOrderTemplatePath(qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + QStringLiteral("/printing")), templ));
        form.SetTemplatePath(templ);
        form.show();
        QCOMPARE(form.Label_prijmeni->text(), QStringLiteral("Odesílatel Příjmení"));
        QVERIFY(form.Edit_zprava_pro_prijemce_01->isVisible());

        // A cash-on-delivery order read from its file: payer captions, no message lines.
        const QString data = dir.filePath(QStringLiteral("dobirka.ini"));
        QFile f(data);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[SLOZENKA_A]\r\nucel_platby=Kniha\r\nodesilatel_prijmeni=Nov\xE1k\r\ncastka=1251.5\r\nv_symbol=77\r\n"
                "cislo_uctu=123457\r\nkod_banky=0300\r\nadresa_majitele_uctu_01=Zorva s.r.o.\r\ntyp=2\r\n");
        f.close();
        QVERIFY(form.LoadFrom(data));
        // Type 2 selects the cash-on-delivery button, switches the captions from sender to payer
        // and hides the message lines.
        QVERIFY(form.RB_DobirkovaA->isChecked());
        QCOMPARE(form.Label_prijmeni->text(), QStringLiteral("Plátce Příjmení"));
        QCOMPARE(form.Label_jmeno->text(), QStringLiteral("Plátce Jméno"));
        QCOMPARE(form.Label_adresa->text(), QStringLiteral("Plátce Adresa"));
        QVERIFY(!form.Edit_zprava_pro_prijemce_01->isVisible());
        QVERIFY(!form.Label_zprava->isVisible());
        QCOMPARE(form.Edit_odesilatel_prijmeni->text(), QStringLiteral("Novák"));
        if (qEnvironmentVariableIsSet("ZORVA_SHOT"))
            form.grab().save(qEnvironmentVariable("ZORVA_SHOT") + QStringLiteral("/postalform.png"));

        const QString pdf = dir.filePath(QStringLiteral("postal.pdf"));
        QString shown;
        bool immediate = true;
        // Replaces the window with a PDF render. The filled file exists only while this runs, so
        // it must be read here.
        form.showPage = [&](const QString &path, bool now) {
            shown = path;
            immediate = now;
            QString error;
            QVERIFY2(RenderHtmlToPdf(path, pdf, PageLayoutOf(PageSetup{}), &error), qPrintable(error));
        };
        // false asks for a preview instead of immediate printing.
        form.PrintForm(false);
        QVERIFY(p.messages.isEmpty());
        QVERIFY(!immediate);
        // The folder is writable, so the filled form was written beside the template as ".$$$".
        QVERIFY(shown.endsWith(QStringLiteral(".$$$")));
        QVERIFY2(!QFile::exists(shown), "the filled form is deleted after showing");
        shot(pdf, QStringLiteral("postal.pdf"));
        QString error;
        const QList<PdfWord> words = ReadPdfWords(pdf, &error);
        QVERIFY2(!words.isEmpty(), qPrintable(error));
        // The amount, one character per box of 5 mm from 120 mm (plus the 5 mm margin):
        // "    1251.50" puts "1" in box 5 and the last "0" in box 11.
        const PdfWord *one = nullptr;
        // The first "1" near the top of the page is the amount's digit.
        for (const PdfWord &w : words)
            if (!one && w.text == QLatin1String("1") && w.top < 22)
                one = &w;
        QVERIFY(one);
        QVERIFY2(qAbs(one->left - (5 + 140 + 1.5)) < 1.5, qPrintable(QString::number(one->left)));
        // The amount is spelled out in the feminine form, its decimals are printed as "50/100",
        // and the account number is joined to the bank code.
        QVERIFY(FindPdfWord(words, QStringLiteral("jedentisícdvěstapadesátjedna")));
        QVERIFY(FindPdfWord(words, QStringLiteral("50/100")));
        const PdfWord *purpose = FindPdfWord(words, QStringLiteral("Kniha"));
        QVERIFY(purpose);
        QVERIFY(qAbs(purpose->left - 13) < 1);
        QVERIFY(purpose->top > 46.5 && purpose->top < 50);
        QVERIFY(FindPdfWord(words, QStringLiteral("123457/0300")));

        // A wrong amount is refused before anything is written; a wrong page set-up only warns.
        form.Edit_castka->setText(QStringLiteral("12 Kč"));
        shown.clear();
        form.PrintForm(true);
        QVERIFY(shown.isEmpty());
        QCOMPARE(p.messages.size(), 1);
        form.Edit_castka->setText(QStringLiteral("12"));
        PageSetup wrong;
        wrong.footer = QStringLiteral("Strana 1");
        // A footer in the saved set-up makes PageSetupWarning speak: the form still prints,
        // immediately as asked, after a second message.
        QVERIFY(SavePageSetup(wrong));
        form.PrintForm(true);
        QVERIFY(immediate);
        QCOMPARE(p.messages.size(), 2);
        QVERIFY(p.messages.last().contains(QStringLiteral("Současné nastavení je nesprávné. Tisk proběhne špatně !")));
        // Removes the saved set-up so later tests use the default one.
        QFile::remove(PageSetupPath());
    }

    void calendarPrint() {
        // Two timed events on 5.1.2027, the later one in a category with a colour, and an all-day
        // event on 14.1.2027.
        const QStringList batch{
            QStringLiteral("insert into ku(ku_id,datum,cas_od,nazev,f_cist,f_editovat,f_smazat,f_alarm,f_administrovat,aktivni) "
                           "values(500,\"5.1.2027\",\"5.1.2027 9:30\",\"Porada <vedení>\",0,0,0,0,0,\"1\");"),
            QStringLiteral("insert into ku(ku_id,datum,cas_od,nazev,f_cist,f_editovat,f_smazat,f_alarm,f_administrovat,aktivni) "
                           "values(501,\"5.1.2027\",\"5.1.2027 8:00\",\"Snídaně\",0,0,0,0,0,\"1\");"),
            QStringLiteral("insert into ku(ku_id,datum,nazev,f_cist,f_editovat,f_smazat,f_alarm,f_administrovat,aktivni) "
                           "values(502,\"14.1.2027\",\"Výročí\",0,0,0,0,0,\"1\");"),
            QStringLiteral("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(90,\"Práce\",32896);"),
            QStringLiteral("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(500,90,1);")};
        QCOMPARE(db.ExecSQLList(batch), QString());
        const int colour = 32896; // olive, #808000
        QString error;
        const QList<PrintedEvent> events = ReadPrintedEvents(db, QDate(2027, 1, 1), QDate(2027, 1, 17), {}, true, true, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Events come ordered by day and start time, so Snídaně at 8:00 comes first although it
        // was inserted second. An event without a category has colour -1, and an all-day event has
        // an empty start.
        QCOMPARE(events.size(), 3);
        QCOMPARE(events.at(0).title, QStringLiteral("Snídaně"));
        QCOMPARE(events.at(0).start, QStringLiteral("8:00"));
        QCOMPARE(events.at(0).colour, -1);
        QCOMPARE(events.at(1).start, QStringLiteral("9:30"));
        QCOMPARE(events.at(1).colour, colour);
        QCOMPARE(events.at(2).day, QDate(2027, 1, 14));
        QCOMPARE(events.at(2).start, QString());

        CalendarPrintOptions options;
        options.today = QDate(2027, 1, 13);
        const QString html = CalendarPrintHtml(QDate(2027, 1, 1), QDate(2027, 1, 17), events, options);
        // Whole weeks from the Monday before the first day to the Sunday after the last.
        QVERIFY(html.contains(QStringLiteral("<TR><TD valign=\"top\"><b>53.&nbsp;týden</b></TD>")));
        QVERIFY(html.contains(QStringLiteral("<b>2.&nbsp;týden</b>")));
        QVERIFY(!html.contains(QStringLiteral("<b>3.&nbsp;týden</b>")));
        QVERIFY(html.contains(QStringLiteral("<font color=\"#008000\"><b>1.1.2027</b></font><br>")));  // holiday
        QVERIFY(html.contains(QStringLiteral("<font color=\"#FF0000\"><b>13.1.2027</b></font><br>")));  // today
        QVERIFY(html.contains(QStringLiteral("<font color=\"#0000FF\"><b>14.1.2027</b></font><br>\r\nVýročí<br>")));
        // A timed line is start and title joined by &nbsp;. Spaces in the title become &nbsp; and
        // markup is escaped, and a coloured event is wrapped in a font tag of HtmlColour.
        QVERIFY(html.contains(QStringLiteral("8:00&nbsp;Snídaně<br><font color=\"") + HtmlColour(colour)
                              + QStringLiteral("\">9:30&nbsp;Porada&nbsp;&lt;vedení&gt;</font><br>")));

        // Through the print window: each text under its day.
        const QString pdf = dir.filePath(QStringLiteral("calendar.pdf"));
        bool called = false;
        std::function<void()> answer = [&] {
            if (auto *window = qobject_cast<THtmlPrintWindow *>(QApplication::activeModalWidget())) {
                QVERIFY(window->SavePdf(pdf));
                window->accept();
                return;
            }
            QTimer::singleShot(50, answer);
        };
        QTimer::singleShot(0, answer);
        // The generator receives the range and its HTML is shown in the print window, which the
        // timer saves as a PDF and closes.
        PrintCalendar(nullptr, QDate(2027, 1, 1), QDate(2027, 1, 17), [&](const QDate &, const QDate &) {
            called = true;
            return html;
        });
        QVERIFY(called);
        shot(pdf, QStringLiteral("calendar.pdf"));
        const QList<PdfWord> words = ReadPdfWords(pdf, &error);
        const PdfWord *tuesday = FindPdfWord(words, QStringLiteral("5.1.2027"));
        const PdfWord *breakfast = FindPdfWord(words, QStringLiteral("Snídaně"));
        const PdfWord *meeting = FindPdfWord(words, QStringLiteral("Porada"));
        const PdfWord *nextTuesday = FindPdfWord(words, QStringLiteral("12.1.2027"));
        const PdfWord *anniversary = FindPdfWord(words, QStringLiteral("Výročí"));
        QVERIFY2(tuesday && breakfast && meeting && nextTuesday && anniversary, qPrintable(error));
        // Each event sits right of and below its day's date, and the next week's Tuesday stands in
        // the same column further down.
        QVERIFY(breakfast->left > tuesday->left && breakfast->left < tuesday->left + 12);
        QVERIFY(breakfast->top > tuesday->top && meeting->top > breakfast->top);
        QVERIFY(qAbs(nextTuesday->left - tuesday->left) < 0.5);
        QVERIFY(nextTuesday->top > meeting->top);
        // The 14th's event stands in the Thursday column, more than 20 mm right of the Tuesday.
        QVERIFY(anniversary->left > nextTuesday->left + 20);
        QVERIFY(FindPdfWord(words, QStringLiteral("Úterý")));
        // Each text stays inside its day: the next day's date starts right of the longest line.
        const PdfWord *wednesday = FindPdfWord(words, QStringLiteral("6.1.2027"));
        // Takes the words within 30 mm of Tuesday's column, between its date and the next week's.
        for (const PdfWord &w : words)
            if (qAbs(w.left - tuesday->left) < 30 && w.top > tuesday->top && w.top < nextTuesday->top)
                QVERIFY2(w.left < wednesday->left, qPrintable(w.text));

        // An empty date ends the print without a word.
        called = false;
        // With an invalid start date the generator is never called and no window opens; no answer
        // is queued, so a window would block the test.
        PrintCalendar(nullptr, QDate(), QDate(2027, 1, 17), [&](const QDate &, const QDate &) {
            called = true;
            return QString();
        });
        QVERIFY(!called);
    }
};

QTEST_MAIN(tst_printwindows)
#include "tst_printwindows.moc"
