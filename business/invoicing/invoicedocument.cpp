/*
 * Reads an invoice record and the address-book entries of its two parties into plain structures,
 * and turns such a structure into payment-code text. Fields arrive as text keyed by upper-case
 * column; the helpers here treat null as an invalid date or zero and trim before converting.
 * InvoicePaymentText builds a partial document from an editor's values, so unsaved invoices get
 * the same code as stored ones.
 */
#include "invoicedocument.h"

#include "invoicingsql.h"
#include "spayd.h"

#include "data/sqldata.h"
#include "data/sqltext.h"

#include <QHash>

namespace {

QHash<QString, FieldText> firstRow(TSQLDATA &db, const QString &sql, bool *found) { return QueryFirstRow(db, sql, found); }

// A null field gives an invalid QDate rather than a parse of empty text.
QDate dateOf(const FieldText &f) {
    if (f.isNull)
        return {};
    return TextToDate(f.text.trimmed()).date();
}

double money(const FieldText &f) { return f.isNull ? 0.0 : f.text.trimmed().toDouble(); }

}  // namespace

InvoiceParty ReadInvoiceParty(TSQLDATA &db, int addressId) {
    InvoiceParty p;
    // Ids 0 and below skip the query and give a party with id 0 and empty fields.
    if (addressId <= 0)
        return p;
    bool found = false;
    QHash<QString, FieldText> r;
    try {
        r = firstRow(db,
                     QStringLiteral("Select NAZEV,TITUL,JMENO,PRIJMENI,ULICE,MESTO,PSC,STAT,ICO,DIC,BU_UCET,BU_BANKA from ADRESAR_ZAKL where ADRESAR_ZAKL_ID=") +
                         QString::number(addressId),
                     &found);
    } catch (const SqlReadError &) {
    }
    // A read error is swallowed above, so it also lands here and yields an empty party.
    if (!found)
        return p;
    auto t = [&](const char *c) { return r.value(QLatin1String(c)).text.trimmed(); };
    p.id = addressId;
    p.name = t("NAZEV");
    if (p.name.isEmpty())
        p.name = QStringList{t("TITUL"), t("JMENO"), t("PRIJMENI")}.join(QLatin1Char(' ')).simplified();
    p.street = t("ULICE");
    p.city = t("MESTO");
    p.postCode = t("PSC");
    p.country = t("STAT");
    p.ico = t("ICO");
    p.dic = t("DIC");
    p.account = t("BU_UCET");
    p.bankCode = t("BU_BANKA");
    return p;
}

bool ReadInvoiceDocument(TSQLDATA &db, int id, InvoiceDocument *doc, QString *error) {
    bool found = false;
    QHash<QString, FieldText> r;
    try {
        r = firstRow(db,
                     QStringLiteral("Select JF_ID,TYP_DOKLADU,CISLO,ZAKAZKA,TEXT_FAKTURY,DATUM_VYSTAVENI,DATUM_ZDANITELNEHO_PLNENI,DATUM_SPLATNOSTI,"
                                    "DATUM_ZAPLACENI,PROCENTO_1,PROCENTO_2,ZAKLAD_0,ZAKLAD_1,ZAKLAD_2,DPH_1,DPH_2,ZAKLAD_CELKEM,DPH_CELKEM,S_DPH_CELKEM,"
                                    "DODAVATEL_ID,ODBERATEL_ID from JF where JF_ID=") +
                         QString::number(id),
                     &found);
    } catch (const SqlReadError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    if (!found) {
        if (error)
            *error = QStringLiteral("Faktura %1 neexistuje.").arg(id);
        return false;
    }
    InvoiceDocument d;
    auto t = [&](const char *c) { return r.value(QLatin1String(c)).text.trimmed(); };
    auto m = [&](const char *c) { return money(r.value(QLatin1String(c))); };
    d.id = id;
    d.type = t("TYP_DOKLADU").toInt();
    d.number = t("CISLO");
    d.order = t("ZAKAZKA");
    // Left untrimmed so its line layout survives; the ISDOC export trims it and takes its first
    // line.
    d.text = r.value(QStringLiteral("TEXT_FAKTURY")).text;
    d.issued = dateOf(r.value(QStringLiteral("DATUM_VYSTAVENI")));
    d.taxDate = dateOf(r.value(QStringLiteral("DATUM_ZDANITELNEHO_PLNENI")));
    d.due = dateOf(r.value(QStringLiteral("DATUM_SPLATNOSTI")));
    d.paid = dateOf(r.value(QStringLiteral("DATUM_ZAPLACENI")));
    // Cut to a whole percent: 21.00 gives 21.
    d.rate1 = int(m("PROCENTO_1"));
    d.rate2 = int(m("PROCENTO_2"));
    d.base0 = m("ZAKLAD_0");
    d.base1 = m("ZAKLAD_1");
    d.base2 = m("ZAKLAD_2");
    d.vat1 = m("DPH_1");
    d.vat2 = m("DPH_2");
    d.baseTotal = m("ZAKLAD_CELKEM");
    d.vatTotal = m("DPH_CELKEM");
    d.total = m("S_DPH_CELKEM");
    // A separate query on the settings table; only the value 1 counts as a VAT payer.
    d.vatPayer = db.SelectInt(QStringLiteral("Select DPH_AN from JF_CONF")) == 1;
    d.supplier = ReadInvoiceParty(db, t("DODAVATEL_ID").toInt());
    d.customer = ReadInvoiceParty(db, t("ODBERATEL_ID").toInt());
    *doc = d;
    return true;
}

QString InvoiceSpayd(const InvoiceDocument &doc, QString *error) {
    const QString iban = CzechIban(doc.supplier.account, doc.supplier.bankCode);
    if (iban.isEmpty()) {
        if (error)
            *error = QStringLiteral("Dodavatel nemá platné číslo účtu (BU_UCET/BU_BANKA).");
        return {};
    }
    const QString msg = (doc.type == 1 ? QStringLiteral("Záloha ") : QStringLiteral("Faktura ")) + doc.number;
    return SpaydText(iban, doc.total, VariableSymbol(doc.number), msg);
}

QString InvoicePaymentText(TSQLDATA &db, int type, const QString &number, const QString &total, int supplierId, QString *error) {
    InvoiceDocument d;
    d.type = type;
    d.number = number.trimmed();
    // Spaces are dropped and a comma is read as the decimal point: "1 234,50" becomes "1234.50",
    // that is 1234.5.
    d.total = QString(total).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    d.supplier = ReadInvoiceParty(db, supplierId);
    return InvoiceSpayd(d, error);
}
