// The grid on screen: a header click sorts, a filter reloads, typing searches, a double-click
// reaches the owner (or says there is no editor), mail goes through the mail interface.
// ZORVA_GRID_SHOT=<file.png> saves a picture of the grid.
#include "framework/widgets/framestringgrid.h"
#include "framework/browsedefinitions.h"
#include "framework/widgets/gridprint.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "localisation/langtext.h"
#include "platform/privatefolder.h"
#include "platform/mail.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// Holds one temporary database, its connection and one UserSettings that every test slot shares.
// QtTest runs the slots in declaration order, so state set earlier is still there for later slots,
// such as the four address rows from initTestCase and settings.searchDiacriticSensitive turned off
// in the first grid test.
class TestFrameStringGrid : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // initTestCase puts its address into the global SQLDATA, so it must live as long as any grid
    // built here. cleanupTestCase clears that pointer before disconnecting.
    TSQLDATA db;
    // Each grid gets it by pointer through SetSettings. A change made after a grid is open, as
    // with the diacritics flag, reaches that grid and every later test.
    UserSettings settings;

    // Reads the display text of column c down all model rows in their current order. After a
    // header click the list therefore shows the sorted order, not the load order.
    QStringList column(TFrameStringGrid &g, int c) {
        QStringList out;
        for (int r = 0; r < g.model()->rowCount(); ++r)
            out << g.model()->index(r, c).data().toString();
        return out;
    }
    // Clicks the centre of a header section: its viewport position plus half its width, at half
    // the header's height. A section starting at 200 and 100 wide is hit at x = 250. The click
    // goes to the header's viewport, where QHeaderView receives its mouse events.
    void clickHeader(TFrameStringGrid &g, int section) {
        QHeaderView *h = g.view()->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    }

private Q_SLOTS:
    void initTestCase() {
        // CreateSchemaDatabase returns an error text, and an empty one means the schema was made.
        QVERIFY(CreateSchemaDatabase(tdb).isEmpty());
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        SQLDATA = &db;
        // Four rows get ids 1 to 4 in this order. Kůň has no address, so the mail tests expect
        // four rows but three recipients, and an "e" in the surname matches only Adámek and
        // Zelený.
        const char *const rows[][4] = {{"Šťastný", "Jan", "jan@example.cz", "Praha"},
                                       {"Kůň", "Petr", "", "Brno"},
                                       {"Adámek", "Eva", "eva@example.cz", "Olomouc"},
                                       {"Zelený", "Ota", "ota@example.cz", "Ostrava"}};
        int id = 1;
        for (const auto &r : rows)
            QVERIFY(db.ExecSQL(QStringLiteral("insert into adresar_zakl(adresar_zakl_id,nazev,jmeno,email1,mesto,f_cist) "
                                              "values(%1,\"%2\",\"%3\",\"%4\",\"%5\",0)")
                                   .arg(id++)
                                   .arg(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), QString::fromUtf8(r[3])))
                        .isEmpty());
        // Category 7 is linked as main (hlavni=1) to id 1, Šťastný, whose first name Jan the
        // header test looks up. Its colour 255 is expected back as QColor(255, 0, 0).
        QVERIFY(db.ExecSQL(QStringLiteral("insert into adresar_c_kat(adresar_c_kat_id,adresar_c_kat_nazev,adresar_c_kat_barva) values(7,\"VIP\",255)")).isEmpty());
        QVERIFY(db.ExecSQL(QStringLiteral("insert into adresar_zakl_kat(adresar_zakl_id,adresar_c_kat_id,hlavni) values(1,7,1)")).isEmpty());
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        // With this odd-row colour the first grid test expects row 0 in 0xF0F0F0 and row 1 in
        // white.
        settings.oddRowColour = 0xF0F0F0;
    }

    // The window is shown and exposed first because header clicks and key presses need real
    // geometry.
    void headerClickSortsAndFilterReloads() {
        FakePrompt fp;
        TFrameStringGrid g;
        g.core().SetSettings(&settings);
        g.resize(900, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(g.OpenDefinition(QStringLiteral("BrowseAdresarZakladni"), {}, BrowseContext{}));
        // The user's odd-row colour bands the rows from the first.
        QCOMPARE(g.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF0, 0xF0, 0xF0));
        QCOMPARE(g.model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(g.model()->columnCount(), 7);
        clickHeader(g, 3); // "Jméno"
        QCOMPARE(column(g, 3), (QStringList{"Eva", "Jan", "Ota", "Petr"}));
        // Model column 3 is reported as sort column 4, because the core counts columns from 1; a
        // positive value is ascending.
        QCOMPARE(g.core().SortColumn(), 4);
        // A second click on the same section reverses the order and puts a ▼ before the caption.
        clickHeader(g, 3);
        QCOMPARE(column(g, 3), (QStringList{"Petr", "Ota", "Jan", "Eva"}));
        QVERIFY(g.model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString().startsWith(QStringLiteral("▼")));
        // The main category's colour is the row's text colour.
        const int jan = column(g, 3).indexOf(QStringLiteral("Jan"));
        QCOMPARE(g.model()->index(jan, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));

        // Operator 7 is "contains", as in the condition table of tst_stringgrid. Only the surnames
        // Adámek and Zelený contain "e", which leaves two rows and the label's plural form for 2.
        QVERIFY(g.SetColumnFilter(1, 7, QStringLiteral("e"), {}, false));
        QCOMPARE(g.model()->rowCount(), 2); // Adámek, Zelený
        QCOMPARE(g.findChild<QLabel *>(QStringLiteral("Label_POCET_ZAZNAMU"))->text(), QStringLiteral("2 záznamy"));
        // The filter mark is a drawn icon, not a character the fonts may lack.
        QVERIFY(!g.model()->headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
        // Only the filtered column carries the icon: column 2 has none, and the caption text of
        // column 1 stays exactly the core's caption.
        QVERIFY(g.model()->headerData(2, Qt::Horizontal, Qt::DecorationRole).isNull());
        QCOMPARE(g.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), g.core().Caption(1));
        // Clearing all filters reloads the four rows.
        g.ClearFilters();
        QCOMPARE(g.model()->rowCount(), 4);

        // Typing in the search box and Enter find the row, ignoring diacritics when asked to.
        settings.searchDiacriticSensitive = false;
        auto *box = g.findChild<QComboBox *>(QStringLiteral("JvComboBox_Search"));
        QVERIFY(box->isVisible());
        // With diacritic sensitivity off, "stastn" matches Šťastný. The search starts on Enter in
        // the box, not while typing.
        box->setEditText(QStringLiteral("stastn"));
        QTest::keyClick(box, Qt::Key_Return);
        // HitRow counts from 1, so the view's current row is one less.
        QCOMPARE(g.view()->currentIndex().row() + 1, g.core().HitRow());
        QCOMPARE(g.model()->index(g.core().HitRow() - 1, 1).data().toString(), QStringLiteral("Šťastný"));
        // The hit cell is painted 0x000080, which differs from both band colours.
        QCOMPARE(g.model()->index(g.core().HitRow() - 1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 0x80));
        // A search with no hit adds one message. The final check on fp.messages requires it to be
        // the only message of the test, so the optional picture step must not raise another.
        box->setEditText(QStringLiteral("nikdo"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(fp.messages.last(), QStringLiteral("Nepodařilo se najít hledaný řetezec !"));

        // Setting ZORVA_GRID_SHOT to a file path saves a picture. Column 6 is filtered to rows
        // containing "@", the search is repeated, and the selection is cleared so the hit colour
        // is visible; then the widget is grabbed.
        const QString shot = qEnvironmentVariable("ZORVA_GRID_SHOT");
        if (!shot.isEmpty()) {
            QVERIFY(g.SetColumnFilter(6, 7, QStringLiteral("@"), {}, false));
            box->setEditText(QStringLiteral("stastn"));
            QTest::keyClick(box, Qt::Key_Return);
            g.view()->clearSelection();
            g.grab().save(shot);
        }
        QVERIFY(fp.messages.size() == 1);
    }

    // Without a notifyHandler, a double-click only shows the no-editor message. With a handler,
    // the double-click and NewRecord both call it with 1232 first; the double-click passes 1 where
    // NewRecord passes 0.
    void doubleClickReachesTheOwner() {
        FakePrompt fp;
        TFrameStringGrid g;
        g.core().SetSettings(&settings);
        g.resize(600, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(g.OpenDefinition(QStringLiteral("Uzivatel"), {}, BrowseContext{}));
        // One click makes cell (0, 0) current, then a double-click follows at the same centre
        // point.
        auto doubleClickRow = [&] {
            const QRect r = g.view()->visualRect(g.model()->index(0, 0));
            QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(g.view()->viewport(), Qt::LeftButton, {}, r.center());
        };
        doubleClickRow();
        QCOMPARE(fp.messages, QStringList{QStringLiteral("Editor tohoto záznamu zatím není k dispozici.")});
        QList<QList<int>> calls;
        g.notifyHandler = [&](int m, int a, int b) {
            calls << QList<int>{m, a, b};
            return true;
        };
        doubleClickRow();
        QCOMPARE(calls, (QList<QList<int>>{{1232, 1, 0}}));
        g.NewRecord();
        QCOMPARE(calls.last(), (QList<int>{1232, 0, 0}));
        // "Uzivatel": the logged-in users red, the others blue.
        QCOMPARE(g.model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    }

    // Numbered mails are one per address; otherwise one message goes to all as blind copies.
    void mailGoesToEveryAddress() {
        // The fake client records each mail instead of sending it, and setMailClient(nullptr)
        // removes it again after the second send.
        FakePrompt fp;
        FakeMailClient mail;
        setMailClient(&mail);
        TFrameStringGrid g;
        g.core().SetSettings(&settings);
        QVERIFY(g.OpenDefinition(QStringLiteral("BrowseAdresarZakladni"), {}, BrowseContext{}));
        // Two yes answers are queued. The question counts all four rows although Kůň has no
        // address; the three mails go only to the rows that have one.
        fp.answers << true << true;
        g.MailColumn(6, QStringLiteral("Pozvánka"), QStringLiteral("Dobrý den "), true, 10);
        QCOMPARE(fp.questions.first(), QStringLiteral("Opravdu chcete odeslat mail na 4 adres ?"));
        QCOMPARE(mail.mails.size(), 3);
        QCOMPARE(mail.mails.first().subject, QStringLiteral("Pozvánka"));
        // With the numbered flag, the given text is kept as it is and followed directly by an
        // opening parenthesis.
        QVERIFY(mail.mails.first().body.startsWith(QStringLiteral("Dobrý den (")));
        QCOMPARE(fp.messages.last(), QStringLiteral("Maily byly odeslány do Vašeho poštovního klienta"));
        mail.mails.clear();
        // Without numbering, a single message goes out with no direct recipients and the three
        // addresses as blind copies.
        g.MailColumn(6, QStringLiteral("Pozvánka"), QStringLiteral("Dobrý den"), false, 1);
        setMailClient(nullptr);
        QCOMPARE(mail.mails.size(), 1);
        QVERIFY(mail.mails.first().recipients.isEmpty());
        QCOMPARE(mail.mails.first().blindRecipients.size(), 3);
        QVERIFY(mail.mails.first().blindRecipients.contains(QStringLiteral("eva@example.cz")));
    }

    // The mail program is started, not waited for: a mail window left open does not hold ours.
    void mailProgramIsNotWaitedFor() {
        // A fake xdg-email script is placed first in PATH, so XdgMailClient runs it instead of any
        // installed one.
        QTemporaryDir dir;
        QFile script(dir.filePath(QStringLiteral("xdg-email")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script sleeps 2 seconds, writes its arguments one per line to args.tmp, then renames
        // that file to args. As a result args appears only complete and only after the sleep.
        script.write("#!/bin/sh\nsleep 2\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                     "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n");
        script.close();
        // Owner read, write and execute; the execute bit lets the shell run the script.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
        XdgMailClient client;
        const QString error = client.newBulkMail({QStringLiteral("a@example.cz"), QStringLiteral("b@example.cz")}, QStringLiteral("S"),
                                                 QStringLiteral("Tělo"));
        // PATH is restored right after the call, before any check that could end the test early.
        qputenv("PATH", path);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // When newBulkMail returns, the script is still sleeping, so args must be missing; this
        // shows the call did not wait. The following wait allows up to 15 seconds for the script
        // to finish.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("args"))));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("args"))), 15000);
        QFile args(dir.filePath(QStringLiteral("args")));
        QVERIFY(args.open(QIODevice::ReadOnly));
        // The subject and body are passed as options, and each address as its own --bcc.
        QCOMPARE(QString::fromUtf8(args.readAll()),
                 QStringLiteral("--subject\nS\n--body\nTělo\n--bcc\na@example.cz\n--bcc\nb@example.cz\n"));
    }

    // Uses the core alone with no widget, and a PDF over 500 bytes counts as having content. With
    // ZORVA_GRID_SHOT set, print.pdf and print.png are written beside the named file; the PNG is
    // drawn from the print document on a 1000 by 700 white page.
    void printsToPdf() {
        StringGridCore core;
        core.SetSettings(&settings);
        QVERIFY(OpenBrowseDefinition(core, QStringLiteral("KJPrehledAut"), {}, BrowseContext{}));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.pdf"));
        QVERIFY(PrintHtmlToPdf(core.PrintHtml(), path));
        QVERIFY(QFileInfo(path).size() > 500);
        const QString shot = qEnvironmentVariable("ZORVA_GRID_SHOT");
        if (!shot.isEmpty()) {
            QVERIFY(OpenBrowseDefinition(core, QStringLiteral("BrowseAdresarZakladni"), {}, BrowseContext{}));
            PrintHtmlToPdf(core.PrintHtml(), QFileInfo(shot).dir().filePath(QStringLiteral("print.pdf")));
            const std::unique_ptr<QTextDocument> doc = PrintDocument(core.PrintHtml());
            doc->setPageSize(QSizeF(1000, 700));
            QImage image(1000, 700, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            doc->drawContents(&painter);
            painter.end();
            image.save(QFileInfo(shot).dir().filePath(QStringLiteral("print.png")));
        }
    }

    // Without a printer the PDF goes to the user's private folder, never to a shared one.
    void pdfGoesToThePrivateFolder() {
        // A printer would make PrintHtmlPage show a dialog, so the test runs only where none is
        // installed.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed: the print dialog would be shown");
        FakePrompt fp;
        // In "Browse/../x" each slash and dot becomes an underscore, four in all, so the name
        // cannot lead outside the private folder.
        const QString path = PrintHtmlPage(QStringLiteral("<p>x</p>"), QStringLiteral("Browse/../x"));
        QVERIFY(!path.isEmpty());
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(PrivateFolder()).absoluteFilePath());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Browse____x.pdf"));
        // Every group and other permission bit of the folder must be clear.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions() & others, QFile::Permissions());
        QFile::remove(path);
    }

    // Printed cells wrap between words and never inside one.
    void printedWordsAreWhole() {
        StringGridCore core;
        core.SetSettings(&settings);
        QVERIFY(OpenBrowseDefinition(core, QStringLiteral("BrowseAdresarZakladni"), {}, BrowseContext{}));
        const std::unique_ptr<QTextDocument> doc = PrintDocument(core.PrintHtml());
        // Setting the page size and calling documentSize() completes the layout, so each block's
        // lineCount() is filled in.
        doc->setPageSize(QSizeF(1600, 2200));
        doc->documentLayout()->documentSize();
        QTextTable *table = nullptr;
        // Keeps the first child frame that is a table.
        for (QTextFrame *f : doc->rootFrame()->childFrames())
            table = table ? table : qobject_cast<QTextTable *>(f);
        QVERIFY(table);
        int words = 0;
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextBlock block = table->cellAt(r, c).firstCursorPosition().block();
                // Only cells holding a single word are checked, since text with a space may wrap
                // between words. At least 11 such cells must each fit on one line.
                if (block.text().isEmpty() || block.text().contains(QLatin1Char(' ')))
                    continue;
                ++words;
                QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text()));
            }
        }
        QVERIFY(words > 10);
    }

    // Refresh and a language switch show the captions in the language now chosen.
    void captionsFollowTheLanguage() {
        TFrameStringGrid g;
        g.core().SetSettings(&settings);
        QVERIFY(g.OpenDefinition(QStringLiteral("BrowseAdresarZakladni"), {}, BrowseContext{}));
        QCOMPARE(g.core().Caption(0), QStringLiteral("Zkratka"));
        // Index 2 is English, as the record counts in tst_stringgrid show. Refresh must read the
        // captions again; the header may put a mark before the caption, so only the end is
        // compared.
        SetLanguageIndex(2);
        const QString english = LangText(QStringLiteral("Zkratka"));
        QVERIFY(english != QLatin1String("Zkratka"));
        g.Refresh();
        QVERIFY(g.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().endsWith(english));
        // The language goes back to 0 so later tests see Czech, and the LanguageChange event alone
        // must bring the caption back.
        SetLanguageIndex(0);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&g, &change);
        QCOMPARE(g.core().Caption(0), QStringLiteral("Zkratka"));
    }

    // What was typed to search one list is gone when the next one opens.
    void searchTextDoesNotCarryOver() {
        TFrameStringGrid g;
        g.core().SetSettings(&settings);
        QVERIFY(g.OpenDefinition(QStringLiteral("BrowseAdresarZakladni"), {}, BrowseContext{}));
        auto *box = g.findChild<QComboBox *>(QStringLiteral("JvComboBox_Search"));
        // Text is typed while one definition is open; opening another must empty the box.
        box->setEditText(QStringLiteral("Kůň"));
        QVERIFY(g.OpenDefinition(QStringLiteral("Uzivatel"), {}, BrowseContext{}));
        QCOMPARE(box->currentText(), QString());
        // Beside the navigation bar the list fits a 1024-pixel screen.
        QVERIFY2(g.minimumSizeHint().width() <= 700, qPrintable(QString::number(g.minimumSizeHint().width())));
    }

    // The title bar holds the whole title beside the window's buttons.
    void filterDialogShowsItsTitle() {
        TFrameStringGrid g;
        g.core().SetSettings(&settings);
        QVERIFY(g.OpenDefinition(QStringLiteral("BrowseElektroRevize"), {}, BrowseContext{}));
        int width = 0, titleWidth = -1;
        // The zero-delay timer fires once EditFilter's modal dialog runs its event loop. It
        // measures the dialog after adjustSize, then rejects it so EditFilter returns. If no modal
        // dialog is open, titleWidth stays -1 and the check after fails.
        QTimer::singleShot(0, &g, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            dialog->adjustSize();
            width = dialog->width();
            titleWidth = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle());
            qobject_cast<QDialog *>(dialog)->reject();
        });
        g.EditFilter(6); // "Datum další revize"
        QVERIFY(titleWidth > 0);
        // 140 pixels must remain beside the title for the window's buttons.
        QVERIFY2(width >= titleWidth + 140, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(titleWidth)));
    }

    // A date with its time is shown whole, whatever the caption's width.
    void dateColumnsShowTheirValues() {
        // A revision row with a date and a time; the grid must show it unchanged in row 1, column
        // 1.
        QVERIFY(db.ExecSQL(QStringLiteral("insert into evidence_revizi(evidence_revizi_id,cislo,datum_revize,aktivni) "
                                          "values(1,\"R1\",\"25.12.2024 10:30:00\",1)")).isEmpty());
        TFrameStringGrid g;
        g.core().SetSettings(&settings);
        QVERIFY(g.OpenDefinition(QStringLiteral("BrowseElektroRevize"), {}, BrowseContext{}));
        QCOMPARE(g.core().Cell(1, 1), QStringLiteral("25.12.2024 10:30:00"));
        // The column must be at least the text's width plus 8 pixels.
        QVERIFY(g.view()->columnWidth(1) >= g.view()->fontMetrics().horizontalAdvance(g.core().Cell(1, 1)) + 8);
    }

    void cleanupTestCase() {
        // The session is cleared and the global pointer reset before the connection closes.
        Session::clear();
        SQLDATA = nullptr;
        db.Disconnect();
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestFrameStringGrid)
#include "tst_framestringgrid.moc"
