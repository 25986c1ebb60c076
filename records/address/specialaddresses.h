#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class TSQLDATA;

// The simple address list of events' orderers and participants (ADRESAR_SPEC), as its small
// editor holds it.
const QStringList &SpecAddressTextColumns();  // NAZEV ... POZNAMKA, upper case
const QStringList &SpecAddressTypeNames();    // "Osoba", "Firma", ... by TYP
struct SpecAddressData {
    int id = 0;  // 0 for a new one
    QHash<QString, QString> fields;
    QString field(const QString &column) const { return fields.value(column.toUpper()); }
    void setField(const QString &column, const QString &value) { fields.insert(column.toUpper(), value); }
    bool sendInformation = false;  // ZASILAT_INFORMACE
    int type = 0;                  // TYP, the index of SpecAddressTypeNames
};

QString SpecAddressSaveStatement(const SpecAddressData &address, int newKey);
struct SpecAddressResult {
    bool ok = false;
    int key = 0;
    QString error;
};
SpecAddressResult SaveSpecAddress(TSQLDATA &db, const SpecAddressData &address);
// False with text 1050 when there is no such address.
bool LoadSpecAddress(TSQLDATA &db, int key, SpecAddressData &address, QString *error);
// Refused with text 1033 while an event names the address as orderer or participant.
SpecAddressResult DeleteSpecAddress(TSQLDATA &db, int key);
