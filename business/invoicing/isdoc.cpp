/*
 * Writes an invoice as ISDOC XML into a byte array. The header and both parties come first, then
 * one invoice line per VAT rate group, the tax totals of the same groups, the monetary totals with
 * any rounding of the stored total, and the payment means. rateGroups splits the stored bases and
 * VAT amounts, and party writes each address. The IBAN and variable symbol come from the same
 * helpers as the payment code, so both apply one account rule.
 */
#include "isdoc.h"

#include "invoicedocument.h"
#include "spayd.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <QXmlStreamWriter>
#include <cmath>

namespace {

// Rounded to cents before formatting: 7.126 gives "7.13", and 10.5 gives "10.50".
QString amount(double v) { return QString::number(std::round(v * 100.0) / 100.0, 'f', 2); }
// An invalid date gives an empty string.
QString isoDate(const QDate &d) { return d.toString(Qt::ISODate); }

// One VAT rate with its base and VAT amount, written as one invoice line and one tax subtotal.
struct RateGroup {
    double percent = 0;
    double base = 0;
    double vat = 0;
};

QList<RateGroup> rateGroups(const InvoiceDocument &doc) {
    QList<RateGroup> groups;
    // Each group enters only with a non-zero amount, so base1 1000 and vat1 210 at rate 21, with
    // nothing else, give the single group 21%, 1000, 210.
    if (doc.base0 != 0)
        groups << RateGroup{0, doc.base0, 0};
    if (doc.base1 != 0 || doc.vat1 != 0)
        groups << RateGroup{double(doc.rate1), doc.base1, doc.vat1};
    if (doc.base2 != 0 || doc.vat2 != 0)
        groups << RateGroup{double(doc.rate2), doc.base2, doc.vat2};
    // With every part zero, the totals form one 0% group, so the export always has at least one
    // line.
    if (groups.isEmpty())
        groups << RateGroup{0, doc.baseTotal, doc.vatTotal};
    return groups;
}

// "Dlouhá 5" → "Dlouhá", "5": the house number is the last word when it starts with a digit.
void splitStreet(const QString &street, QString *name, QString *number) {
    const QString s = street.simplified();
    const qsizetype blank = s.lastIndexOf(QLatin1Char(' '));
    // simplified leaves no trailing blank, so blank + 1 is always inside the string; a street
    // without a blank, or whose last word starts with a letter, goes wholly into the name.
    if (blank > 0 && s.at(blank + 1).isDigit()) {
        *name = s.left(blank);
        *number = s.mid(blank + 1);
    } else {
        *name = s;
        number->clear();
    }
}

void party(QXmlStreamWriter &w, const QString &element, const InvoiceParty &p) {
    w.writeStartElement(element);
    w.writeStartElement(QStringLiteral("Party"));
    w.writeStartElement(QStringLiteral("PartyIdentification"));
    // The ID element is written even when ico is empty.
    w.writeTextElement(QStringLiteral("ID"), p.ico);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("PartyName"));
    w.writeTextElement(QStringLiteral("Name"), p.displayName());
    w.writeEndElement();
    QString streetName, building;
    splitStreet(p.street, &streetName, &building);
    w.writeStartElement(QStringLiteral("PostalAddress"));
    w.writeTextElement(QStringLiteral("StreetName"), streetName);
    w.writeTextElement(QStringLiteral("BuildingNumber"), building);
    w.writeTextElement(QStringLiteral("CityName"), p.city);
    // Spaces are removed: "110 00" becomes "11000".
    w.writeTextElement(QStringLiteral("PostalZone"), QString(p.postCode).remove(QLatin1Char(' ')));
    w.writeStartElement(QStringLiteral("Country"));
    // The address book holds the country's name only; an empty one is the home country.
    const QString country = p.country.trimmed();
    const bool home = country.isEmpty() || country.compare(QStringLiteral("Česká republika"), Qt::CaseInsensitive) == 0 ||
                      country.compare(QStringLiteral("ČR"), Qt::CaseInsensitive) == 0 || country.compare(QStringLiteral("CZ"), Qt::CaseInsensitive) == 0;
    // A foreign country gets an empty code and its stored name.
    w.writeTextElement(QStringLiteral("IdentificationCode"), home ? QStringLiteral("CZ") : QString());
    w.writeTextElement(QStringLiteral("Name"), home ? QStringLiteral("Česká republika") : country);
    w.writeEndElement();
    w.writeEndElement();
    // The tax scheme is written only for a party with a non-empty dic.
    if (!p.dic.isEmpty()) {
        w.writeStartElement(QStringLiteral("PartyTaxScheme"));
        w.writeTextElement(QStringLiteral("CompanyID"), p.dic);
        w.writeTextElement(QStringLiteral("TaxScheme"), QStringLiteral("VAT"));
        w.writeEndElement();
    }
    // Closes Party, then the outer element named by element.
    w.writeEndElement();
    w.writeEndElement();
}

// The Czech bank codes of the common banks with their BIC; others go without.
QString bicOf(const QString &bankCode) {
    static const QHash<QString, QString> k = {
        {QStringLiteral("0100"), QStringLiteral("KOMBCZPP")}, {QStringLiteral("0300"), QStringLiteral("CEKOCZPP")},
        {QStringLiteral("0600"), QStringLiteral("AGBACZPP")}, {QStringLiteral("0710"), QStringLiteral("CNBACZPP")},
        {QStringLiteral("0800"), QStringLiteral("GIBACZPX")}, {QStringLiteral("2010"), QStringLiteral("FIOBCZPP")},
        {QStringLiteral("2700"), QStringLiteral("BACXCZPP")}, {QStringLiteral("3030"), QStringLiteral("AIRACZPP")},
        {QStringLiteral("5500"), QStringLiteral("RZBCCZPP")}, {QStringLiteral("6210"), QStringLiteral("BREXCZPP")},
    };
    // Unknown or empty codes give an empty string, which is then written as an empty BIC.
    return k.value(bankCode.trimmed());
}

}  // namespace

QByteArray InvoiceIsdoc(const InvoiceDocument &doc) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDefaultNamespace(QStringLiteral("http://isdoc.cz/namespace/2013"));
    w.writeStartElement(QStringLiteral("Invoice"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("6.0.2"));
    // The proforma (type 1) gets 4, and any other type gets 1.
    w.writeTextElement(QStringLiteral("DocumentType"), doc.type == 1 ? QStringLiteral("4") : QStringLiteral("1"));
    w.writeTextElement(QStringLiteral("ID"), doc.number);
    const QUuid space(QStringLiteral("{6f1d2c0e-5b7a-4c43-9a51-2d0e4f7b9c31}"));
    // A name-based UUID from the fixed namespace and "JF:id:number", so the same invoice exports
    // the same UUID every time; for id 7 and number "FV001", the name is "JF:7:FV001".
    const QString uuid = QUuid::createUuidV5(space, QStringLiteral("JF:%1:%2").arg(QString::number(doc.id), doc.number)).toString(QUuid::WithoutBraces).toUpper();
    w.writeTextElement(QStringLiteral("UUID"), uuid);
    w.writeTextElement(QStringLiteral("IssuingSystem"), QStringLiteral("ZORVA"));
    w.writeTextElement(QStringLiteral("IssueDate"), isoDate(doc.issued));
    // Written only for VAT payers, for issued invoices (type 0) and for a valid tax date.
    if (doc.vatPayer && doc.type == 0 && doc.taxDate.isValid())
        w.writeTextElement(QStringLiteral("TaxPointDate"), isoDate(doc.taxDate));
    w.writeTextElement(QStringLiteral("VATApplicable"), doc.vatPayer ? QStringLiteral("true") : QStringLiteral("false"));
    w.writeTextElement(QStringLiteral("ElectronicPossibilityAgreementReference"), QString());
    if (!doc.text.trimmed().isEmpty())
        w.writeTextElement(QStringLiteral("Note"), doc.text.trimmed());
    // The currency is fixed: CZK at rate 1.
    w.writeTextElement(QStringLiteral("LocalCurrencyCode"), QStringLiteral("CZK"));
    w.writeTextElement(QStringLiteral("CurrRate"), QStringLiteral("1"));
    w.writeTextElement(QStringLiteral("RefCurrRate"), QStringLiteral("1"));
    party(w, QStringLiteral("AccountingSupplierParty"), doc.supplier);
    // Both parties use the same layout; an invoice without a customer address gives an empty party
    // and empty elements.
    party(w, QStringLiteral("AccountingCustomerParty"), doc.customer);

    const QList<RateGroup> groups = rateGroups(doc);
    // The first line of the invoice text names every line's item; an empty text gives "Plnění dle
    // faktury " plus the number.
    const QString lineText = doc.text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    w.writeStartElement(QStringLiteral("InvoiceLines"));
    int lineNo = 0;
    for (const RateGroup &g : groups) {
        w.writeStartElement(QStringLiteral("InvoiceLine"));
        w.writeTextElement(QStringLiteral("ID"), QString::number(++lineNo));
        // The quantity is 1, so the unit price equals the group's base.
        w.writeStartElement(QStringLiteral("InvoicedQuantity"));
        w.writeAttribute(QStringLiteral("unitCode"), QStringLiteral("C62"));
        w.writeCharacters(QStringLiteral("1"));
        w.writeEndElement();
        // Base, base plus VAT, and VAT are each rounded on their own: 1000 and 210.004 print
        // "1000.00", "1210.00" and "210.00".
        w.writeTextElement(QStringLiteral("LineExtensionAmount"), amount(g.base));
        w.writeTextElement(QStringLiteral("LineExtensionAmountTaxInclusive"), amount(g.base + g.vat));
        w.writeTextElement(QStringLiteral("LineExtensionTaxAmount"), amount(g.vat));
        w.writeTextElement(QStringLiteral("UnitPrice"), amount(g.base));
        w.writeTextElement(QStringLiteral("UnitPriceTaxInclusive"), amount(g.base + g.vat));
        w.writeStartElement(QStringLiteral("ClassifiedTaxCategory"));
        w.writeTextElement(QStringLiteral("Percent"), QString::number(g.percent));
        w.writeTextElement(QStringLiteral("VATCalculationMethod"), QStringLiteral("0"));
        w.writeTextElement(QStringLiteral("VATApplicable"), doc.vatPayer ? QStringLiteral("true") : QStringLiteral("false"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Item"));
        w.writeTextElement(QStringLiteral("Description"), lineText.isEmpty() ? QStringLiteral("Plnění dle faktury ") + doc.number : lineText);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();

    // Sums the unrounded group VAT amounts; each is rounded only when it is formatted.
    double vatSum = 0;
    w.writeStartElement(QStringLiteral("TaxTotal"));
    for (const RateGroup &g : groups) {
        vatSum += g.vat;
        w.writeStartElement(QStringLiteral("TaxSubTotal"));
        w.writeTextElement(QStringLiteral("TaxableAmount"), amount(g.base));
        w.writeTextElement(QStringLiteral("TaxAmount"), amount(g.vat));
        w.writeTextElement(QStringLiteral("TaxInclusiveAmount"), amount(g.base + g.vat));
        // Nothing was claimed before, so the already-claimed amounts are zero and the difference
        // amounts repeat the full ones.
        for (const char *e : {"AlreadyClaimedTaxableAmount", "AlreadyClaimedTaxAmount", "AlreadyClaimedTaxInclusiveAmount"})
            w.writeTextElement(QLatin1String(e), QStringLiteral("0.00"));
        w.writeTextElement(QStringLiteral("DifferenceTaxableAmount"), amount(g.base));
        w.writeTextElement(QStringLiteral("DifferenceTaxAmount"), amount(g.vat));
        w.writeTextElement(QStringLiteral("DifferenceTaxInclusiveAmount"), amount(g.base + g.vat));
        w.writeStartElement(QStringLiteral("TaxCategory"));
        w.writeTextElement(QStringLiteral("Percent"), QString::number(g.percent));
        w.writeTextElement(QStringLiteral("VATApplicable"), doc.vatPayer ? QStringLiteral("true") : QStringLiteral("false"));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeTextElement(QStringLiteral("TaxAmount"), amount(vatSum));
    w.writeEndElement();

    double baseSum = 0;
    for (const RateGroup &g : groups)
        baseSum += g.base;
    const double inclusive = baseSum + vatSum;
    w.writeStartElement(QStringLiteral("LegalMonetaryTotal"));
    w.writeTextElement(QStringLiteral("TaxExclusiveAmount"), amount(baseSum));
    w.writeTextElement(QStringLiteral("TaxInclusiveAmount"), amount(inclusive));
    w.writeTextElement(QStringLiteral("AlreadyClaimedTaxExclusiveAmount"), QStringLiteral("0.00"));
    w.writeTextElement(QStringLiteral("AlreadyClaimedTaxInclusiveAmount"), QStringLiteral("0.00"));
    w.writeTextElement(QStringLiteral("DifferenceTaxExclusiveAmount"), amount(baseSum));
    w.writeTextElement(QStringLiteral("DifferenceTaxInclusiveAmount"), amount(inclusive));
    // The total with VAT is rounded by the invoice's formulas (to 50 haléř, say): the difference
    // is the rounding, so that the payable amount is the invoice's own total.
    const double rounding = std::round((doc.total - inclusive) * 100.0) / 100.0;
    // An inclusive 1210.30 against a total of 1210.50 gives 0.20; a zero difference writes no
    // element.
    if (rounding != 0)
        w.writeTextElement(QStringLiteral("PayableRoundingAmount"), amount(rounding));
    w.writeTextElement(QStringLiteral("PaidDepositsAmount"), QStringLiteral("0.00"));
    // The payable amount is the invoice's stored total, not the sum of the groups.
    w.writeTextElement(QStringLiteral("PayableAmount"), amount(doc.total));
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("PaymentMeans"));
    w.writeStartElement(QStringLiteral("Payment"));
    w.writeTextElement(QStringLiteral("PaidAmount"), amount(doc.total));
    const QString iban = CzechIban(doc.supplier.account, doc.supplier.bankCode);
    // Bank details need both a usable supplier account and a valid due date; otherwise only the
    // other means code is written, with no details.
    if (!iban.isEmpty() && doc.due.isValid()) {
        w.writeTextElement(QStringLiteral("PaymentMeansCode"), QStringLiteral("42"));
        w.writeStartElement(QStringLiteral("Details"));
        w.writeTextElement(QStringLiteral("PaymentDueDate"), isoDate(doc.due));
        // The account as stored, with blanks collapsed, next to the derived IBAN.
        w.writeTextElement(QStringLiteral("ID"), doc.supplier.account.simplified());
        w.writeTextElement(QStringLiteral("BankCode"), doc.supplier.bankCode.trimmed());
        w.writeTextElement(QStringLiteral("Name"), QString());
        w.writeTextElement(QStringLiteral("IBAN"), iban);
        w.writeTextElement(QStringLiteral("BIC"), bicOf(doc.supplier.bankCode));
        const QString vs = VariableSymbol(doc.number);
        // A number with no usable variable symbol leaves the element out.
        if (!vs.isEmpty())
            w.writeTextElement(QStringLiteral("VariableSymbol"), vs);
        w.writeEndElement();
    } else {
        w.writeTextElement(QStringLiteral("PaymentMeansCode"), QStringLiteral("10"));
    }
    w.writeEndElement();
    w.writeEndElement();

    // Closes Invoice.
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}
