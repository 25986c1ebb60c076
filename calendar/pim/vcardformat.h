#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A contact of a vCard file (2.1, as most programs export them, or 3.0), read through libical's
// vCard parser: the address-book columns it fills, and every property as "NAME=value" for the
// entry's note.
struct PimAddress {
    QHash<QString, QString> fields;  // upper-case column of ADRESAR_ZAKL -> value
    QStringList properties;
    QString field(const char *column) const { return fields.value(QLatin1String(column)); }
};

// nullopt with *error when the text holds no vCard.
std::optional<QList<PimAddress>> ParseVCards(const QByteArray &text, QString *error);
