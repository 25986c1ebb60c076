#pragma once
#include <QByteArray>

struct InvoiceDocument;

// The invoice as an ISDOC 6.0.2 document (the Czech e-invoice XML): document type 1 for an issued
// invoice, 4 for a proforma; one line per VAT rate that carries a base (the invoice text as
// its note), the VAT recapitulation, the totals with the rounding of the total, and the payment
// by transfer to the supplier's account with the variable symbol when the supplier has one.
// The UUID is derived from the invoice's key and number, so a repeated export names the same
// document.
QByteArray InvoiceIsdoc(const InvoiceDocument &doc);
