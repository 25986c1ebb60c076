#pragma once
#include <QHash>
#include <QString>

class TSQLDATA;

// The settings record JF_CONF by upper-case column name, read anew each time; empty when the
// table has no row (then every setting is empty: no number, rates 0).
QHash<QString, QString> ReadInvoiceSettings(TSQLDATA &db);
int InvoiceSettingInt(const QHash<QString, QString> &settings, const char *column);

// The number after the most recently inserted document of the kind (highest key, not highest
// number): type 0 issued, 1 proforma invoices; the received ones count on their own.
QString NextIssuedNumber(TSQLDATA &db, int type);
QString NextReceivedNumber(TSQLDATA &db);

// The formula settings window's write: both formula texts into the settings record.
QString FormulaSettingsStatement(const QString &issuedFormulas, const QString &receivedFormulas);
