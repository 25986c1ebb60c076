#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The settings of a label sheet; lengths are whole millimetres.
struct LabelSettings {
    int pageCount = 1;    // used only when there is no list to print
    int paperWidth = 200;
    int paperHeight = 287;
    int colCount = 2;     // labels across
    int rowCount = 5;     // labels down
    int labelWidth = 90;
    int labelHeight = 50;
    int marginTop = 5;    // the label grid's offset on the page
    int marginLeft = 5;
    QStringList text = DefaultLabelText();

    static QStringList DefaultLabelText();
};

// Where a label position lies, in millimetres from the top left of its page.
struct LabelPlace {
    int column = 1; // 1-based
    int row = 1;
    int top = 0;
    int left = 0;
};

// A sheet of 0 (or fewer) rows or columns is treated as one row or column.
int LabelColumns(const LabelSettings &s);
int LabelRows(const LabelSettings &s);
int LabelsPerPage(const LabelSettings &s);
// Position k (1-based) of a page; labels fill a page column by column.
LabelPlace LabelPosition(const LabelSettings &s, int k);
// The top of page p (1-based) in the page's coordinates: 0, then (p − 1) × height + 1.
int PageTop(const LabelSettings &s, int page);
// Pages for dataRows records (grid rows without the header); with no grid, the page count.
int LabelPageCount(const LabelSettings &s, int dataRows);
int LabelPageCount(const LabelSettings &s); // no grid

// The text of label number n: "%000" becomes n; with cells, each "%s" takes the next cell in
// column order and "%001", "%002", … the cell of that column. Cells are HTML-escaped, and the
// template is read once from the start, so text taken from a cell is never substituted again.
QString LabelText(const QString &templateText, int number, const QStringList *cells);

// The whole HTML page of the sheet. grid is the list as shown (row 0 the header, rows 1 … the
// records, every row with the same columns), or null for blank numbered labels.
QString LabelSheetHtml(const LabelSettings &s, const QList<QStringList> *grid);
