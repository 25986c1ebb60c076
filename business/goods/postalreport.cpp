/*
 * Builds the postal report from invoice ids. PostalReportCells queries each invoice's customer
 * address into row and column cells. PostalReportHtml lays those cells out as an HTML table
 * ordered by row and column.
 */
#include "postalreport.h"

#include "data/sqldata.h"

#include <QMap>

QList<PostalCell> PostalReportCells(TSQLDATA &db, const QList<int> &invoiceIds, const QString &dateText) {
    QList<PostalCell> cells;
    for (int k = 0; k < invoiceIds.size(); ++k) {
        const int row = k + 6;
        // The date cell is added before the lookup, so an invoice whose query fails or finds no
        // customer still gets its row.
        cells << PostalCell{row, 1, dateText};
        QString line;
        try {
            line = db.SelectRow(
                QStringLiteral("Select ADRESAR_ZAKL.NAZEV as NAZEV,ADRESAR_ZAKL.TITUL as TITUL,ADRESAR_ZAKL.JMENO as JMENO,ADRESAR_ZAKL.PRIJMENI as PRIJMENI,"
                               "ADRESAR_ZAKL.ULICE as ULICE,ADRESAR_ZAKL.MESTO as MESTO,ADRESAR_ZAKL.PSC as PSC  from JF,ADRESAR_ZAKL where "
                               "(JF.ODBERATEL_ID=ADRESAR_ZAKL.ADRESAR_ZAKL_ID) and (JF_ID=") +
                    QString::number(invoiceIds[k]) + QStringLiteral(");"),
                QStringLiteral("\x1f"));
        } catch (const SqlReadError &) {
        }
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(QChar(0x1f));
        auto v = [&](int i) { return f.value(i).trimmed(); };
        // Title and first name are joined without a space. Column 5 takes PSC (field 6) and column
        // 6 takes MESTO (field 5).
        cells << PostalCell{row, 3, v(0) + QLatin1Char(' ') + v(1) + v(2) + QLatin1Char(' ') + v(3)} << PostalCell{row, 4, v(4)} << PostalCell{row, 5, v(6)}
              << PostalCell{row, 6, v(5)};
    }
    return cells;
}

QString PostalReportHtml(const QList<PostalCell> &cells) {
    QMap<int, QMap<int, QString>> rows;
    // QMap keeps rows and columns sorted, and a later cell at the same place replaces an earlier
    // one.
    for (const PostalCell &c : cells)
        rows[c.row][c.column] = c.text;
    QString h = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Obchod Pošta</title></head><body>"
                               "<table border=1 style=\"border-collapse: collapse\"><tr><th>Datum</th><th></th><th>Adresát</th><th>Ulice</th><th>PSČ</th><th>Obec</th></tr>");
    for (auto r = rows.cbegin(); r != rows.cend(); ++r) {
        h += QStringLiteral("<tr>");
        // No cell ever fills column 2, so it is always empty. Every text is HTML-escaped.
        for (int c = 1; c <= 6; ++c)
            h += QStringLiteral("<td>") + r.value().value(c).toHtmlEscaped() + QStringLiteral("</td>");
        h += QStringLiteral("</tr>");
    }
    return h + QStringLiteral("</table></body></html>");
}
