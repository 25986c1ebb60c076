#pragma once
#include <QString>
#include <QStringList>

// The invoice formulas built into the program: kind "JF" (issued and proforma invoices) or
// "JF_FADO" (received ones); the mode sets the rounding of the VAT amounts and of the total.
QStringList BuiltInFormulas(const QString &kind, int mode);

// The next document number after the last one: its trailing digits plus one, width kept (a
// carry past the width drops the first digit); no trailing digits: unchanged.
QString NextDocumentNumber(const QString &last);

// The stored formula text one line each, blank lines dropped; the built-in set of the kind
// (mode 0) when nothing is left.
QStringList InvoiceFormulaLines(const QString &stored, const QString &kind);
