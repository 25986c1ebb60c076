/*
 * Renders label sheets and HTML pages to PDF, then reads the words back with pdftotext. Each
 * label's first word is checked against the position worked out from LabelSettings through
 * LabelsPerPage, LabelPosition and PageTop, with paper pages of 287 mm of content. The later tests
 * run the CLI for label printing from a temporary database, number-to-words output and HTML
 * printing, and check the exit codes and the files it writes.
 */
#include "pdfwords.h"
#include "printing/htmlfile.h"
#include "printing/labelsettingsfile.h"
#include "printing/labelsheet.h"
#include "printing/widgets/htmlengine.h"
#include "tests/support/schemadatabase.h"
#include "data/sqldata.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

// Label sheets printed to PDF through the print window's engine, read back with pdftotext:
// every text must stand where its label is on the paper.
class tst_labelpdf : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // The paper position of label number n (1-based, running across pages) of the default
    // sheet, printed on A4 with margins of 5 mm: the sheet's page p begins (p − 1) × 287 + 1 mm
    // down the page, and each paper page shows 287 mm of it.
    struct Expected {
        // Pages are 1-based; left and top are in millimetres from the top left of the paper page.
        int page;
        double left;
        double top;
    };
    static Expected expectedPlace(const LabelSettings &s, int n) {
        const int perPage = LabelsPerPage(s);
        // For example, with 8 labels per sheet page, label 11 falls on sheet page 2 as the third
        // label there.
        const int sheetPage = (n - 1) / perPage + 1;
        const LabelPlace place = LabelPosition(s, (n - 1) % perPage + 1);
        const double documentTop = PageTop(s, sheetPage) + place.top;
        const double contentHeight = 297 - 10;
        // A document top of 300 mm gives paper page int(300 / 287) + 1 = 2 and a top of 5 + 300 −
        // 287 = 18 mm.
        const int paperPage = int(documentTop / contentHeight) + 1;
        return {paperPage, 5.0 + place.left, 5.0 + documentTop - (paperPage - 1) * contentHeight};
    }

    // Label n's first word is firstWords[n − 1]; FindPdfWord returns the first match, so these
    // words must be unique in the PDF.
    void checkPlaces(const QList<PdfWord> &words, const LabelSettings &s, const QStringList &firstWords) {
        for (int n = 1; n <= firstWords.size(); ++n) {
            const PdfWord *w = FindPdfWord(words, firstWords.at(n - 1));
            QVERIFY2(w, qPrintable(firstWords.at(n - 1)));
            const Expected e = expectedPlace(s, n);
            const QString where = QStringLiteral("%1: page %2 at %3/%4 mm, expected page %5 at %6/%7 mm")
                                      .arg(w->text).arg(w->page).arg(w->left).arg(w->top).arg(e.page).arg(e.left).arg(e.top);
            QVERIFY2(w->page == e.page, qPrintable(where));
            // A 1 mm error is allowed across, for rounding in the engine and in pdftotext.
            QVERIFY2(qAbs(w->left - e.left) < 1.0, qPrintable(where));
            // The line's glyphs start a little below the top of its box.
            QVERIFY2(w->top >= e.top - 0.5 && w->top < e.top + 3.0, qPrintable(where));
        }
    }

private Q_SLOTS:
    void sheetOfElevenRecords() {
        LabelSettings s;
        // The first column's value is followed by a break, so the second column starts one line
        // lower.
        s.text = QStringList{QStringLiteral("%001<br>"), QStringLiteral("%002")};
        // The first row holds the column titles and is not printed as a label. Label n is record
        // n, which is what checkPlaces expects.
        QList<QStringList> grid{{QStringLiteral("Název"), QStringLiteral("Město")}};
        QStringList names;
        for (int i = 1; i <= 11; ++i) {
            names << QStringLiteral("Firma%1").arg(i);
            grid << QStringList{names.last(), QStringLiteral("Město%1").arg(i)};
        }
        // The page writes the HTML into the test's temporary directory; an empty path means it
        // failed, with the reason in error().
        const TemporaryHtmlPage page(LabelSheetHtml(s, &grid), dir.path());
        QVERIFY2(!page.path().isEmpty(), qPrintable(page.error()));
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        QString error;
        // The default PageSetup gives the A4 paper with 5 mm margins that expectedPlace assumes.
        QVERIFY2(RenderHtmlToPdf(page.path(), pdf, PageLayoutOf(PageSetup{}), &error), qPrintable(error));
        int pages = 0;
        const QList<PdfWord> words = ReadPdfWords(pdf, &error, &pages);
        QVERIFY2(!words.isEmpty(), qPrintable(error));
        checkPlaces(words, s, names);
        // No empty sheet after the last label page.
        QCOMPARE(pages, 2);
        // The second line of each label is one line lower.
        QVERIFY(FindPdfWord(words, QStringLiteral("Město5"))->top > FindPdfWord(words, QStringLiteral("Firma5"))->top + 3);
        // If ZORVA_SHOT is set, a copy of the PDF is kept there for inspection.
        if (qEnvironmentVariableIsSet("ZORVA_SHOT"))
            QFile::copy(pdf, qEnvironmentVariable("ZORVA_SHOT") + QStringLiteral("/labels.pdf"));
    }

    void blankNumberedSheetsOfAnOtherLayout() {
        LabelSettings s;
        s.pageCount = 2;
        s.colCount = 3;
        s.rowCount = 0; // one row
        s.labelWidth = 60;
        s.labelHeight = 30;
        s.marginLeft = 10;
        s.marginTop = 20;
        // With no grid the text has no columns to fill; the expected words N1 to N6 show each
        // label numbered in running order.
        s.text = QStringList{QStringLiteral("N%000")};
        const TemporaryHtmlPage page(LabelSheetHtml(s, nullptr), dir.path());
        const QString pdf = dir.filePath(QStringLiteral("blank.pdf"));
        QString error;
        QVERIFY2(RenderHtmlToPdf(page.path(), pdf, PageLayoutOf(PageSetup{}), &error), qPrintable(error));
        int pages = 0;
        const QList<PdfWord> words = ReadPdfWords(pdf, &error, &pages);
        QVERIFY2(!words.isEmpty(), qPrintable(error));
        // Three labels in one row on each of two sheet pages give six labels on two paper pages.
        QCOMPARE(pages, 2);
        checkPlaces(words, s, {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4"),
                               QStringLiteral("N5"), QStringLiteral("N6")});
    }

    void printLabelsCommand() {
        TempDatabase tdb;
        // CreateSchemaDatabase returns an empty string on success.
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        {
            TSQLDATA db;
            QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
            QStringList batch;
            const char *const names[] = {"Alfa", "Beta", "<b>&</b>", "Delta"};
            // Each row gets a short name Z1 to Z4, the city Brno and all four flags set to 0. The
            // third full name is markup, used to check that it is printed as text.
            for (int i = 0; i < 4; ++i)
                batch << QStringLiteral("insert into adresar_zakl(nazev_zkraceny,nazev,mesto,f_cist,f_editovat,f_smazat,f_administrovat) "
                                        "values(\"Z%1\",\"%2\",\"Brno\",0,0,0,0);")
                             .arg(QString::number(i + 1), QString::fromUtf8(names[i]));
            // ExecSQLList returns an empty string when the whole batch succeeds.
            QCOMPARE(db.ExecSQLList(batch), QString());
        }
        LabelSettings s;
        s.text = QStringList{QStringLiteral("%001 %002")};
        const QString layout = dir.filePath(QStringLiteral("adresy.zorva_label"));
        QVERIFY(SaveLabelSettings(layout, s));
        const QString pdf = dir.filePath(QStringLiteral("cli.pdf"));
        QProcess p;
        // The database user and password come before the print command; the rest selects the
        // browse, the user, the saved layout and the output PDF.
        p.start(QStringLiteral(ZORVA_CLI_PATH),
                {QStringLiteral("--db-user"), tdb.user(), QStringLiteral("--db-password"), tdb.password(), QStringLiteral("print"),
                 QStringLiteral("labels"), QStringLiteral("--db"), tdb.connectionString(), QStringLiteral("--browse"),
                 QStringLiteral("BrowseAdresarZakladni"), QStringLiteral("--user"), QStringLiteral("1"), QStringLiteral("--layout"), layout,
                 QStringLiteral("--pdf"), pdf});
        // Two minutes is allowed because the run connects to the database and renders the page.
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QString error;
        const QList<PdfWord> words = ReadPdfWords(pdf, &error);
        QVERIFY2(!words.isEmpty(), qPrintable(error));
        // The list is sorted by its first column; the cells come out as written, markup included.
        checkPlaces(words, s, {QStringLiteral("Z1"), QStringLiteral("Z2"), QStringLiteral("Z3"), QStringLiteral("Z4")});
        QVERIFY(FindPdfWord(words, QStringLiteral("<b>&</b>")));
        QVERIFY(FindPdfWord(words, QStringLiteral("Alfa")));

        // Wrong arguments and a missing layout change nothing and say so.
        p.start(QStringLiteral(ZORVA_CLI_PATH), {QStringLiteral("print"), QStringLiteral("labels"), QStringLiteral("--browse"),
                                                 QStringLiteral("X")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        // A layout file that does not exist ends with exit code 1, and no PDF may be left behind.
        p.start(QStringLiteral(ZORVA_CLI_PATH),
                {QStringLiteral("print"), QStringLiteral("labels"), QStringLiteral("--db"), tdb.connectionString(), QStringLiteral("--browse"),
                 QStringLiteral("BrowseAdresarZakladni"), QStringLiteral("--user"), QStringLiteral("1"), QStringLiteral("--layout"),
                 dir.filePath(QStringLiteral("none.zorva_label")), QStringLiteral("--pdf"), dir.filePath(QStringLiteral("none.pdf"))});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));
    }

    void wordsCommand_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::newRow("czech") << QStringList{QStringLiteral("1251")} << 0 << QStringLiteral("jedentisícdvěstapadesátjeden\n");
        // The part after the decimal point is not spelled out; only 1251 appears.
        QTest::newRow("english") << QStringList{QStringLiteral("1251.50"), QStringLiteral("--lang"), QStringLiteral("en")} << 0
                                 << QStringLiteral("onethousandtwohundredfiftyone\n");
        QTest::newRow("blanks") << QStringList{QStringLiteral(" 11 ")} << 0 << QStringLiteral("jedenáct\n");
        // A value out of range still writes its message to stdout, with exit code 1.
        QTest::newRow("out of range") << QStringList{QStringLiteral("1000000")} << 1 << QStringLiteral("HODNOTA_MIMO_ROZSAH!\n");
        // An unknown language and a missing number are usage errors: exit code 2 and nothing on
        // stdout.
        QTest::newRow("bad language") << QStringList{QStringLiteral("1"), QStringLiteral("--lang"), QStringLiteral("de")} << 2 << QString();
        QTest::newRow("no number") << QStringList{} << 2 << QString();
    }

    void wordsCommand() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QProcess p;
        p.start(QStringLiteral(ZORVA_CLI_PATH), QStringList{QStringLiteral("words")} + args);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), exitCode);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), out);
    }

    void printHtmlCommand() {
        const QString html = dir.filePath(QStringLiteral("page.html"));
        QFile f(html);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body><div style=\"position:absolute;top:40mm;left:50mm\">\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD</div></body></html>");
        f.close();
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        QProcess p;
        p.start(QStringLiteral(ZORVA_CLI_PATH), {QStringLiteral("print"), QStringLiteral("html"), html, QStringLiteral("--pdf"), pdf});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QString error;
        const QList<PdfWord> words = ReadPdfWords(pdf, &error);
        const PdfWord *w = FindPdfWord(words, QStringLiteral("Žluťoučký"));
        QVERIFY2(w, qPrintable(error));
        // The word is placed at 50 mm across and 40 mm down; the 5 mm margin gives 55 mm and 45
        // mm. The top window starts 0.5 mm early because glyphs sit a little below the top of
        // their box.
        QVERIFY(qAbs(w->left - 55) < 1);
        QVERIFY(w->top >= 44.5 && w->top < 48);
    }
};

// QTEST_MAIN is used here instead of the GUI-less form, so the tests run with a GUI application
// object.
QTEST_MAIN(tst_labelpdf)
#include "tst_labelpdf.moc"
