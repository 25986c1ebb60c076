#pragma once
#include <QDate>
#include <QString>

class TSQLDATA;

// An address of the address book as an invoice names its parties.
struct InvoiceParty {
    int id = 0;
    QString name, street, city, postCode, country, ico, dic, account, bankCode;
    // Name of the firm, else the person's title, first name and surname.
    QString displayName() const { return name; }
};

// An issued or proforma invoice (JF) with its supplier and customer, as exports and the payment
// code read it. Money in the stored two decimals.
struct InvoiceDocument {
    int id = 0;
    int type = 0;  // 0 issued, 1 proforma
    QString number, order, text;
    QDate issued, taxDate, due, paid;
    int rate1 = 0, rate2 = 0;
    double base0 = 0, base1 = 0, base2 = 0, vat1 = 0, vat2 = 0, baseTotal = 0, vatTotal = 0, total = 0;
    bool vatPayer = false;
    InvoiceParty supplier, customer;
};

// Reads the invoice; false with the reason when there is no such invoice.
bool ReadInvoiceDocument(TSQLDATA &db, int id, InvoiceDocument *doc, QString *error);
// The address; an empty party for 0 or a missing address.
InvoiceParty ReadInvoiceParty(TSQLDATA &db, int addressId);

// The payment code text of the invoice: the supplier's account, the total with VAT, the variable
// symbol of the number and the message "Faktura " + number ("Záloha " for a proforma). Empty
// with the reason when the supplier has no usable account.
QString InvoiceSpayd(const InvoiceDocument &doc, QString *error = nullptr);

// The payment code of an invoice as an editor holds it, saved or not: its type, number, total
// with VAT (as typed, "," or ".") and supplier. Empty with the reason without a usable account.
QString InvoicePaymentText(TSQLDATA &db, int type, const QString &number, const QString &total, int supplierId, QString *error = nullptr);
