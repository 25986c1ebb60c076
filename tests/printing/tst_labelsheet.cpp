/*
 * Builds label sheets as HTML and checks the result through the label geometry, page count,
 * template text and settings-file functions. LabelPosition, LabelsPerPage and LabelPageCount give
 * the numbers that LabelSheetHtml writes into its per-page and per-label style blocks, so each
 * test compares the computed place with the place read back from the generated page. LabelText
 * fills one label from a template and a row of cells. SaveLabelSettings and LoadLabelSettings
 * round-trip the settings through an INI-style file.
 */
#include "printing/labelsettingsfile.h"
#include "printing/labelsheet.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class tst_labelsheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geometry_data();
    void geometry();
    void pageCount_data();
    void pageCount();
    void sheetOfAList();
    void blankNumberedLabels();
    void labelText_data();
    void labelText();
    void settingsFile();
};

namespace {
// The style line of a class in the page: top and left in millimetres.
QPair<int, int> placeOf(const QString &html, const QString &cls) {
    const QRegularExpression re(QStringLiteral("\\.") + cls + QStringLiteral(" \\{[^}]*top: (\\d+)mm; left: (\\d+)mm;"));
    const QRegularExpressionMatch m = re.match(html);
    return m.hasMatch() ? qMakePair(m.captured(1).toInt(), m.captured(2).toInt()) : qMakePair(-1, -1);
}
} // namespace

void tst_labelsheet::geometry_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    // With 2 columns and 5 rows the expected places show a 5 mm corner, a 50 mm step down and a 90
    // mm step across. Label 5 is 5 + 4×50 = 205 mm down, and label 6 starts the second column at 5
    // + 90 = 95 mm.
    QTest::newRow("first") << 2 << 5 << 1 << 5 << 5;
    QTest::newRow("last of the first column") << 2 << 5 << 5 << 205 << 5;
    QTest::newRow("first of the second column") << 2 << 5 << 6 << 5 << 95;
    QTest::newRow("last") << 2 << 5 << 10 << 205 << 95;
    // A sheet of no rows or columns has one: no division by zero, every label in place.
    QTest::newRow("0 rows") << 2 << 0 << 2 << 5 << 95;
    QTest::newRow("0 columns") << 0 << 5 << 3 << 105 << 5;
}

void tst_labelsheet::geometry() {
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, k);
    QFETCH(int, top);
    QFETCH(int, left);
    LabelSettings s;
    s.colCount = cols;
    s.rowCount = rows;
    // The computed place and the style written into the page must agree; the sheet is built
    // without a list (nullptr).
    const LabelPlace p = LabelPosition(s, k);
    QCOMPARE(p.top, top);
    QCOMPARE(p.left, left);
    const QString html = LabelSheetHtml(s, nullptr);
    QCOMPARE(placeOf(html, QStringLiteral("label%1").arg(k)), qMakePair(top, left));
    // The page must have no style for the label one past a full page, e.g. ".label11 " on a 2×5
    // sheet.
    QVERIFY(!html.contains(QStringLiteral(".label%1 ").arg(LabelsPerPage(s) + 1)));
}

void tst_labelsheet::pageCount_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("pages");
    // Pages are the records divided by labels per page, rounded up: 11 on 10 gives 2, 63 on 3×7 =
    // 21 gives 3, and no records give no page. A 0×0 sheet holds one label, so 3 records make 3
    // pages.
    QTest::newRow("none") << 2 << 5 << 0 << 0;
    QTest::newRow("one") << 2 << 5 << 1 << 1;
    QTest::newRow("full sheet") << 2 << 5 << 10 << 1;
    QTest::newRow("11 rows") << 2 << 5 << 11 << 2;
    QTest::newRow("thirds") << 3 << 7 << 63 << 3;
    QTest::newRow("0 × 0") << 0 << 0 << 3 << 3;
}

void tst_labelsheet::pageCount() {
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, records);
    QFETCH(int, pages);
    LabelSettings s;
    s.colCount = cols;
    s.rowCount = rows;
    QCOMPARE(LabelPageCount(s, records), pages);
}

void tst_labelsheet::sheetOfAList() {
    LabelSettings s;
    // The first row holds captions and is not printed. The 11 data rows make 11 labels: 10 on the
    // default first page and 1 on the second.
    QList<QStringList> grid{{QStringLiteral("Název"), QStringLiteral("Město")}};
    for (int i = 1; i <= 11; ++i)
        grid << QStringList{QStringLiteral("Firma %1").arg(i), QStringLiteral("Brno")};
    const QString html = LabelSheetHtml(s, &grid);
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n")));
    QCOMPARE(placeOf(html, QStringLiteral("page1")), qMakePair(0, 0));
    QCOMPARE(placeOf(html, QStringLiteral("page2")), qMakePair(288, 0));
    // Only the first page's style ends with page-break-after; the last page's style carries no
    // break.
    QVERIFY(html.contains(QStringLiteral("top: 0mm; left: 0mm;background-color: white; color: black; border-style: none; "
                                         "border-width:medium; page-break-after: always;}")));
    QVERIFY(html.contains(QStringLiteral("top: 288mm; left: 0mm;background-color: white; color: black; border-style: none; "
                                         "border-width:medium; }")));
    // The second page holds one label, in position 1, numbered on from the first page.
    const QString page2 = html.mid(html.indexOf(QStringLiteral("<div class=\"page2\">")));
    QCOMPARE(page2.count(QStringLiteral("<div class=\"label")), 1);
    // The label classes start again at 1 on each page, while the printed label number goes on from
    // the first page.
    QVERIFY(page2.contains(QStringLiteral("<div class=\"label1\">\r\n<b>č.štítku:11</b><br>\r\nFirma 11<br>\r\nBrno<br>\r\n</div>")));
    QCOMPARE(html.count(QStringLiteral("<div class=\"label")), 11);
    // Records fill the first column from top to bottom, then the next.
    QVERIFY(html.contains(QStringLiteral("<div class=\"label6\">\r\n<b>č.štítku:6</b><br>\r\nFirma 6<br>")));
    QVERIFY(html.endsWith(QStringLiteral("</div>\r\n</body>\r\n</html>\r\n")));
}

void tst_labelsheet::blankNumberedLabels() {
    LabelSettings s;
    // Without a list the page count decides the sheets: 3 pages of 10 labels give labels numbered
    // 1 to 30.
    s.pageCount = 3;
    const QString html = LabelSheetHtml(s, nullptr);
    QCOMPARE(html.count(QStringLiteral("<div class=\"label")), 30);
    for (int n = 1; n <= 30; ++n)
        QVERIFY2(html.contains(QStringLiteral("č.štítku:%1</b>").arg(n)), qPrintable(QString::number(n)));
    // Without a list the column markers stay as they are.
    QVERIFY(html.contains(QStringLiteral("%001<br>")));
    // Each page's style is placed lower down: page 2 at 288 mm and page 3 at 575 mm.
    QCOMPARE(placeOf(html, QStringLiteral("page3")), qMakePair(575, 0));
}

void tst_labelsheet::labelText_data() {
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("text");
    const QStringList ab{QStringLiteral("Alfa"), QStringLiteral("Beta")};
    // %0nn takes cell nn counted from 1, and %000 is the label number passed in (7 here). Each %s
    // takes the next cell in order and is left as written once the cells run out.
    QTest::newRow("first column twice") << "%001 %001" << ab << "Alfa Alfa";
    QTest::newRow("plain markers in order") << "%s/%s/%s" << ab << "Alfa/Beta/%s";
    QTest::newRow("number") << "%000-%002" << ab << "7-Beta";
    // Markers past the last cell, a short "%9" and a lone "%" stay unchanged.
    QTest::newRow("beyond the columns") << "%003 %9 %" << ab << "%003 %9 %";
    // Cell text is HTML-escaped before it goes into the label.
    QTest::newRow("escaped") << "%001" << QStringList{QStringLiteral("<b>A & B</b>")} << "&lt;b&gt;A &amp; B&lt;/b&gt;";
    // A cell holding a marker is printed as written, not filled again.
    QTest::newRow("marker in a cell") << "%s|%002" << QStringList{QStringLiteral("%002 %000"), QStringLiteral("x")}
                                      << "%002 %000|x";
    // A template-filler placeholder inside a cell is not expanded either.
    QTest::newRow("placeholder in a cell") << "%001" << QStringList{QStringLiteral("\\#CASTKA;")} << "\\#CASTKA;";
}

void tst_labelsheet::labelText() {
    QFETCH(QString, templ);
    QFETCH(QStringList, cells);
    QFETCH(QString, text);
    QCOMPARE(LabelText(templ, 7, &cells), text);
}

void tst_labelsheet::settingsFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("adresy.zorva_label"));
    {
        // An existing file with another section at the same path.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[OTHER]\r\nkey=1\r\n");
    }
    LabelSettings s;
    s.pageCount = 4;
    s.colCount = 3;
    s.rowCount = 8;
    s.labelWidth = 70;
    s.labelHeight = 36;
    s.marginLeft = 0;
    s.text = QStringList{QStringLiteral("<i>%001</i>"), QStringLiteral("Příjmení: %002")};
    QVERIFY(SaveLabelSettings(path, s));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Saving rewrites the whole file instead of merging into it.
    QVERIFY2(!bytes.contains("OTHER"), "an older file is replaced");
    // The main section starts with version, then page count, then the default paper width of 200.
    QVERIFY(bytes.contains("[ZORVA_LABEL]\r\nversion=1\r\npagecount=4\r\npaper_width=200\r\n"));
    QVERIFY(bytes.contains("label_margin_left=0"));
    // The text lines go in their own section as Count plus keys numbered from 0; the non-ASCII
    // line is matched as the raw bytes in the file.
    QVERIFY(bytes.contains("[ZORVA_LABEL_TEXT]\r\nCount=2\r\n0=<i>%001</i>\r\n1=P\xF8\xEDjmen\xED: %002"));

    LabelSettings back;
    QVERIFY(LoadLabelSettings(path, back));
    QCOMPARE(back.colCount, 3);
    QCOMPARE(back.labelHeight, 36);
    QCOMPARE(back.marginLeft, 0);
    // Every saved value, the text lines included, comes back unchanged from the load.
    QCOMPARE(back.text, s.text);

    // A key missing from the file leaves the value the dialog holds.
    const QString partial = dir.filePath(QStringLiteral("partial.zorva_label"));
    QFile p(partial);
    QVERIFY(p.open(QIODevice::WriteOnly));
    p.write("[ZORVA_LABEL]\r\nrowcount=7\r\n");
    p.close();
    LabelSettings mixed;
    mixed.labelWidth = 66;
    QVERIFY(LoadLabelSettings(partial, mixed));
    QCOMPARE(mixed.rowCount, 7);
    QCOMPARE(mixed.labelWidth, 66);
    // The text is not kept: a file without the text section clears the text, which is not empty by
    // default (the default sheet prints "č.štítku").
    QCOMPARE(mixed.text, QStringList());
    // An absent file makes the load return false and leaves every value as it was.
    QVERIFY(!LoadLabelSettings(dir.filePath(QStringLiteral("none.zorva_label")), mixed));
    QCOMPARE(mixed.rowCount, 7);
}

QTEST_GUILESS_MAIN(tst_labelsheet)
#include "tst_labelsheet.moc"
