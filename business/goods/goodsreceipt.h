#pragma once
#include <QByteArray>
#include <QString>

class TSQLDATA;

// What the receiving frame holds for one piece. Ids of lists: 0 (or less) when nothing is chosen.
struct GoodsReceipt {
    QString number, name, description, note, order;
    QString purchasePrice = QStringLiteral("0");
    QString sellingPrice = QStringLiteral("0");
    double weight = 0;
    int vatRate = 0;
    int warranty = 0;
    int receivedInvoiceId = 0;
    int producerId = 0, unitId = 0, colourId = 0, materialId = 0, purposeId = 0, categoryId = 0, kindId = 0, sizeId = 0, stateId = 0, storeId = 0;
};

// The purchase price of a weight at a price per kg (two decimals); empty when the price per kg is
// 0, which leaves the purchase price as typed.
QString GoodsPriceOfWeight(double weight, double pricePerKg);

// Profit and profit percentage of a piece. A purchase price of 0 has no ratio to divide by: the
// percentage is then 100 when something is earned and 0 otherwise, as the quick invoice counts.
void GoodsMargin(double purchase, double selling, double *profit, double *percent);

// The INSERT of the piece; invoiceDate and supplierId come from the chosen received invoice. A
// list without a choice and a piece received without an invoice write NULL.
QString GoodsInsertStatement(const GoodsReceipt &r, const QString &invoiceDate, int supplierId, int userId);

// Receives the piece: the duplicate check ("Zboží s tímto číslem již existuje !\r\nZboží nelze
// vložit !") and the insert in one transaction that holds the goods table, so that two stations
// receiving one number are served one after the other. False with the message; a refused insert
// is reported as its statement, a line break and the server's text.
bool ReceiveGoods(TSQLDATA &db, const GoodsReceipt &r, QString *error);

// A kind's name and description as they replace the typed ones: only the non-blank ones.
void ApplyGoodsKind(TSQLDATA &db, int kindId, QString *name, QString *description);
