/*
 * Turns a received piece of goods into an INSERT into ZB_ZBOZI and runs it. GoodsInsertStatement
 * formats every field itself and uses GoodsMargin for the profit and percentage. ReceiveGoods
 * first reads the chosen received invoice's date and supplier, then checks the number and inserts
 * inside one reserved transaction. ApplyGoodsKind stands apart and only copies a kind's texts into
 * the caller's strings.
 */
#include "goodsreceipt.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"

#include <cmath>

namespace {

// Ids of 0 or less are written as NULL.
QString id(int v) { return v > 0 ? QString::number(v) : QStringLiteral("NULL"); }

// A typed amount ("1 234,50") as a SQL number; 0 for anything that is no number.
double amountOf(const QString &text) {
    // Spaces are removed and a decimal comma becomes a point: "1 234,50" → "1234.50" → 1234.5,
    // while "abc" gives 0.
    QString t = text.trimmed().remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

QString number2(double v) { return QString::number(v, 'f', 2); }

}  // namespace

QString GoodsPriceOfWeight(double weight, double pricePerKg) {
    if (pricePerKg == 0)
        return {};
    // Rounded to cents before formatting: 0.75 kg at 12.99 is 9.7425, ×100 is 974.25, which rounds
    // to 974 and gives "9.74".
    return number2(std::round(weight * pricePerKg * 100.0) / 100.0);
}

void GoodsMargin(double purchase, double selling, double *profit, double *percent) {
    *profit = selling - purchase;
    // For example, purchase 80 and selling 100 give a profit of 20 and 25 %; purchase 0 and
    // selling 50 give 50 and 100 %.
    if (purchase != 0)
        *percent = *profit / purchase * 100.0;
    else
        *percent = *profit > 0 ? 100.0 : 0.0;
}

QString GoodsInsertStatement(const GoodsReceipt &r, const QString &invoiceDate, int supplierId, int userId) {
    const double purchase = amountOf(r.purchasePrice), selling = amountOf(r.sellingPrice);
    double profit = 0, percent = 0;
    GoodsMargin(purchase, selling, &profit, &percent);
    const QString user = QString::number(userId);
    // Each value sits at the position of its column in the list below, so a column added or moved
    // there needs its value at the same place. The invoice date and supplier are written only when
    // an invoice is chosen. Prices use two decimals and weight three, and the VAT rate fills both
    // the purchase and the selling VAT columns.
    const QStringList values = {
        QStringLiteral("0"), QuoteStr(r.number.trimmed()), QuoteStr(QString()), QuoteStr(r.name), QStringLiteral("1"), id(r.unitId), number2(purchase),
        QString::number(r.vatRate), QStringLiteral("0"), QStringLiteral("0"), QuoteStr(QString()),
        r.receivedInvoiceId > 0 ? DateTextToSQL(invoiceDate) : QStringLiteral("NULL"), id(r.receivedInvoiceId),
        r.receivedInvoiceId > 0 ? id(supplierId) : QStringLiteral("NULL"), QStringLiteral("NULL"), id(r.producerId), QString::number(r.warranty),
        id(r.colourId), id(r.materialId), id(r.purposeId), QuoteStr(r.description), QuoteStr(r.note), id(r.categoryId), id(r.kindId), id(r.sizeId),
        QString::number(r.weight, 'f', 3), id(r.stateId), QStringLiteral("NULL"), QStringLiteral("0"), number2(selling), QString::number(r.vatRate),
        number2(percent), number2(profit), id(r.storeId), user, QStringLiteral("CURRENT_TIMESTAMP"), user, QStringLiteral("CURRENT_TIMESTAMP"), QuoteStr(r.order)};
    return QStringLiteral(
               "INSERT INTO ZB_ZBOZI (STAV,CISLO,EAN,NAZEV,POCET,ZB_MJ_ID,N_CENA,N_DPH_PROC,N_AUTORSKY,N_RECYKLACNI,VYR_CISLO,N_DATUM,JF_FADO_ID,DODAVATEL_ID,"
               "ODBERATEL_ID,VYROBCE_ID,N_ZARUKA,ZB_BARVA_ID,ZB_MATERIAL_ID,ZB_URCENI_ID,POPIS_ZBOZI,POZNAMKA,ZB_KATEGORIE_ID,ZB_DRUH_ID,ZB_VELIKOST_ID,HMOTNOST,"
               "ZB_STAV_ID,P_DATUM,P_ZARUKA,P_CENA,P_DPH_PROC,ZISK_PROC,ZISK,ZB_SKLAD_ID,VYTVORIL_KDO,VYTVORIL_KDY,EDITOVAL_KDO,EDITOVAL_KDY,ZAKAZKA) VALUES(") +
           values.join(QLatin1Char(',')) + QStringLiteral(")");
}

bool ReceiveGoods(TSQLDATA &db, const GoodsReceipt &r, QString *error) {
    const QString number = r.number.trimmed();
    // The number is trimmed before both the emptiness check and the duplicate query.
    if (number.isEmpty()) {
        *error = QStringLiteral("Zadejte číslo zboží !");
        return false;
    }
    QString invoiceDate;
    int supplier = 0;
    // If the invoice row is missing, the supplier parses as 0 and the insert writes it as NULL.
    if (r.receivedInvoiceId > 0) {
        const QString row = db.SelectRow(QStringLiteral("Select DATUM_VYSTAVENI,DODAVATEL_ID from JF_FADO where JF_FADO_ID=") + QString::number(r.receivedInvoiceId) +
                                             QStringLiteral(";"),
                                         QStringLiteral("|"));
        invoiceDate = DatePart(row.section(QLatin1Char('|'), 0, 0).trimmed());
        supplier = row.section(QLatin1Char('|'), 1, 1).trimmed().toInt();
    }
    // The statement is built before the transaction so that the error report can quote it.
    const QString insert = GoodsInsertStatement(r, invoiceDate, supplier, Session::currentUserId());
    bool duplicate = false;
    QString insertError;
    const QString txError = db.RunReserved(QStringLiteral("ZB_ZBOZI"), [&](TDataModuleIb::Transaction &tx) {
        QString e;
        // A count of 1 or more read without error marks a duplicate, and returning false stops the
        // transaction's work before the insert.
        if (tx.selectInt(QStringLiteral("Select count(*) from zb_zbozi where CISLO=") + QuoteStr(number), &e) >= 1 && e.isEmpty()) {
            duplicate = true;
            return false;
        }
        if (!e.isEmpty()) {
            insertError = e;
            return false;
        }
        insertError = tx.exec(insert);
        return insertError.isEmpty();
    });
    if (duplicate) {
        *error = QStringLiteral("Zboží s tímto číslem již existuje !\r\nZboží nelze vložit !");
        return false;
    }
    // The insert's own error is preferred over the transaction's.
    if (!insertError.isEmpty() || !txError.isEmpty()) {
        *error = insert + QLatin1Char('\n') + (insertError.isEmpty() ? txError : insertError);
        return false;
    }
    // Only a successful insert notifies others of the change.
    db.NotifyChange();
    return true;
}

void ApplyGoodsKind(TSQLDATA &db, int kindId, QString *name, QString *description) {
    // A kind id of 0 or less leaves both texts as typed.
    if (kindId <= 0)
        return;
    const QString row = db.SelectRow(QStringLiteral("Select NAZEV,POPIS_ZBOZI from ZB_DRUH where ZB_DRUH_ID=") + QString::number(kindId) + QStringLiteral(";"),
                                     QStringLiteral("\x1f"));
    const QString n = row.section(QChar(0x1f), 0, 0), d = row.section(QChar(0x1f), 1, 1);
    // A blank field of the kind keeps the typed value; a non-blank one replaces it, trimmed.
    if (!n.trimmed().isEmpty())
        *name = n.trimmed();
    if (!d.trimmed().isEmpty())
        *description = d.trimmed();
}
