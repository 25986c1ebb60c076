#pragma once
#include <QList>
#include <QString>

class TSQLDATA;

// One filled cell of the postal report's sheet (row and column counted from 1).
struct PostalCell {
    int row = 0, column = 0;
    QString text;
};

// The cells for the chosen invoices in order: the k-th (from 0) fills row k + 6 with the date
// text (column 1), the customer's name, title, first name and surname (3), street (4), post code
// (5) and town (6). An invoice without a customer fills the date only.
QList<PostalCell> PostalReportCells(TSQLDATA &db, const QList<int> &invoiceIds, const QString &dateText);

// The sheet as an HTML page: the template's rows 1–5 are left to the form, so the table starts
// at row 6 with the addresses, one row per invoice.
QString PostalReportHtml(const QList<PostalCell> &cells);
