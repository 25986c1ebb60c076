#pragma once
#include <QByteArray>
#include <QString>

class TSQLDATA;
struct GoodsReceipt;

// The file of one piece for the web shop: folder + trimmed goods number + ".xml".
QString WebShopXmlPath(const QString &folder, const QString &goodsNumber);

// The piece as the web shop reads it: UTF-8 with a byte-order mark, one element per line, the
// shop's codes of kind, store and purpose from their notes; every value escaped.
QByteArray WebShopXml(TSQLDATA &db, const GoodsReceipt &r, const QString &photoMask);
// Writes it (replacing an older file) when the folder is set; false with the reason otherwise
// nothing is written. An empty folder writes nothing and succeeds.
bool WriteWebShopXml(TSQLDATA &db, const GoodsReceipt &r, const QString &folder, const QString &photoMask, QString *error);

// What a shop file gives back to the receiving frame; a list id of 0 and an empty text mean
// the file did not name it (or named what the lists do not hold).
struct WebShopValues {
    int kindId = 0, storeId = 0, purposeId = 0, producerId = 0, sizeId = 0;
    QString name, description, sellingPrice;
    bool hasName = false, hasDescription = false, hasPrice = false;
};
// Reads the file (values unescaped); false with the reason when it cannot be read or is no XML.
bool ReadWebShopXml(TSQLDATA &db, const QString &path, WebShopValues *values, QString *error);
