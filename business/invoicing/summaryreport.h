#pragma once
#include <QDate>
#include <QString>

class TSQLDATA;

// The extra condition of the invoice lists opened for a period: " where (DATUM_VYSTAVENI>=from)
// and (DATUM_VYSTAVENI<=to)"; an empty from date is 1.1.0001, an empty to date 1.1.2099.
QString InvoicePeriodCondition(const QString &fromText, const QString &toText);

// The HTML summary report "Souhrnné informace" of the period (D.M.YYYY texts; an empty from date
// is 1.1.0001, an empty to date 31.12.9999): the overall totals, the sections of received,
// proforma (only when the period has any) and issued invoices, the document lists, the
// receivables and the customers with their payment morale. today decides what is overdue.
QString SummaryReportHtml(TSQLDATA &db, const QString &fromText, const QString &toText, const QDate &today);
