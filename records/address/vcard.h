#pragma once
#include "addressstore.h"

#include <QByteArray>
#include <QString>

// vCard 2.1 of one address as the editor saves and sends it: CR LF after every line; names,
// note and postal address without diacritics, phones and e-mail as they stand. A note of several
// lines is written quoted-printable so that it stays one property, and ";", "," and "\" inside a
// value are escaped with "\" so that each stays one value (and N and ADR keep their parts).
QByteArray VCardText(const AddressData &address, const QString &noteText);
