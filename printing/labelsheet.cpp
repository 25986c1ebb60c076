/*
 * Lays out a sheet of labels as HTML, with absolutely positioned boxes measured in millimetres.
 * LabelSheetHtml writes one CSS class per label slot and per page. It then fills each slot from
 * the template text through LabelText, numbering labels one after another across pages. With a
 * grid, its first row is the header and each later row fills one label; without one, the settings'
 * pageCount sets the number of pages. Column and row counts below 1 are taken as 1.
 */
#include "labelsheet.h"

#include <cmath>

QStringList LabelSettings::DefaultLabelText() {
    return {QStringLiteral("<b>č.štítku:%000</b><br>"), QStringLiteral("%001<br>"), QStringLiteral("%002<br>")};
}

int LabelColumns(const LabelSettings &s) { return s.colCount < 1 ? 1 : s.colCount; }
int LabelRows(const LabelSettings &s) { return s.rowCount < 1 ? 1 : s.rowCount; }
int LabelsPerPage(const LabelSettings &s) { return LabelColumns(s) * LabelRows(s); }

LabelPlace LabelPosition(const LabelSettings &s, int k) {
    const int rows = LabelRows(s);
    LabelPlace p;
    // Slots fill column by column: with 3 rows, slot 4 is column 2, row 1, and slot 6 is column 2,
    // row 3.
    p.column = (k - 1) / rows + 1;
    p.row = (k - 1) % rows + 1;
    p.top = s.marginTop + s.labelHeight * (p.row - 1);
    p.left = s.marginLeft + s.labelWidth * (p.column - 1);
    return p;
}

// Page 1 starts at 0, and each later page 1 mm below a whole multiple of the paper height: with
// 297 mm paper, page 2 starts at 298 and page 3 at 595.
int PageTop(const LabelSettings &s, int page) { return page <= 1 ? 0 : (page - 1) * s.paperHeight + 1; }

int LabelPageCount(const LabelSettings &s, int dataRows) {
    if (dataRows <= 0)
        return 0;
    // A started page counts whole: 25 rows at 12 per page give 2.08, so 3 pages, while 24 rows
    // give exactly 2.
    const double pages = double(dataRows) / double(LabelsPerPage(s));
    const double whole = std::floor(pages);
    // A fractional part this small is the division's rounding, not a started page.
    return int(pages - whole > 0.00000001 ? whole + 1 : whole);
}

int LabelPageCount(const LabelSettings &s) { return s.pageCount < 0 ? 0 : s.pageCount; }

QString LabelText(const QString &templateText, int number, const QStringList *cells) {
    QString out;
    out.reserve(templateText.size() + 64);
    int nextPlain = 0;
    const qsizetype n = templateText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = templateText.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        // %000 is checked first, so it always prints the label number and never a cell. Without
        // cells it is the only code replaced.
        if (templateText.mid(i + 1, 3) == QLatin1String("000")) {
            out += QString::number(number);
            i += 3;
            continue;
        }
        // Each %s takes the next cell in order, counted apart from numbered codes: with cells A
        // and B, "%001 %s" gives "A A".
        if (cells && i + 1 < n && templateText.at(i + 1) == QLatin1Char('s') && nextPlain < cells->size()) {
            out += cells->at(nextPlain++).toHtmlEscaped();
            i += 1;
            continue;
        }
        if (cells) {
            const QString digits = templateText.mid(i + 1, 3);
            // All three digits must be present, so %1 or %12x stays as text, as does a number
            // outside 1 to the cell count.
            bool ok = digits.size() == 3 && digits.at(0).isDigit() && digits.at(1).isDigit() && digits.at(2).isDigit();
            const int column = ok ? digits.toInt(&ok) : 0;
            if (ok && column >= 1 && column <= cells->size()) {
                out += cells->at(column - 1).toHtmlEscaped();
                i += 3;
                continue;
            }
        }
        // A % that starts no known code is copied as it stands.
        out += c;
    }
    return out;
}

QString LabelSheetHtml(const LabelSettings &s, const QList<QStringList> *grid) {
    const QString crlf = QStringLiteral("\r\n");
    const int perPage = LabelsPerPage(s);
    // Row 0 of the grid is the header, so a grid of one row, or an empty one, gives no data and 0
    // pages.
    const int dataRows = grid ? int(grid->size()) - 1 : 0;
    const int pages = grid ? LabelPageCount(s, dataRows) : LabelPageCount(s);
    QString html;
    html += QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") + crlf;
    html += QStringLiteral("<html>") + crlf + QStringLiteral("<head>") + crlf;
    html += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">") + crlf;
    html += QStringLiteral("<title></title>") + crlf;
    html += QStringLiteral("<style type=\"text/css\">") + crlf;
    for (int k = 1; k <= perPage; ++k) {
        const LabelPlace p = LabelPosition(s, k);
        html += QStringLiteral(".label%1 { position: absolute; width: %2mm; height: %3mm; top: %4mm; left: %5mm;"
                               "background-color: white; color: black; border-style: none; border-width:medium }")
                    .arg(k).arg(s.labelWidth).arg(s.labelHeight).arg(p.top).arg(p.left)
                + crlf;
    }
    for (int p = 1; p <= pages; ++p) {
        html += QStringLiteral(".page%1 { position: absolute; width: %2mm; height: %3mm; top: %4mm; left: 0mm;"
                               "background-color: white; color: black; border-style: none; border-width:medium; %5}")
                    .arg(p).arg(s.paperWidth).arg(s.paperHeight).arg(PageTop(s, p))
                    .arg(p < pages ? QStringLiteral("page-break-after: always;") : QString())
                + crlf;
    }
    // Later pages start 1 mm further down than whole pages would, so a last page of full paper
    // height would reach 1 mm onto one more sheet, which the printer would feed empty.
    if (pages > 1)
        html += QStringLiteral(".page%1 { height: %2mm; }").arg(pages).arg(s.paperHeight - 1) + crlf;
    html += QStringLiteral("</style>") + crlf + QStringLiteral("</head>") + crlf + QStringLiteral("<body>") + crlf;
    const QString templateText = s.text.join(crlf);
    int number = 0;
    for (int p = 1; p <= pages; ++p) {
        html += QStringLiteral("<div class=\"page%1\">").arg(p) + crlf;
        for (int k = 1; k <= perPage; ++k) {
            ++number;
            // Slots after the last data row stay empty. Numbering still runs on, so every label's
            // number equals its row index in the grid.
            if (grid && number > dataRows)
                continue;
            const QStringList *cells = grid ? &grid->at(number) : nullptr;
            html += QStringLiteral("<div class=\"label%1\">").arg(k) + crlf;
            html += LabelText(templateText, number, cells) + crlf;
            html += QStringLiteral("</div>") + crlf;
        }
        html += QStringLiteral("</div>") + crlf;
    }
    html += QStringLiteral("</body>") + crlf + QStringLiteral("</html>") + crlf;
    return html;
}
