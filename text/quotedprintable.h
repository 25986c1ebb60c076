#pragma once
#include <QByteArray>

// Quoted-printable of vCard and vCalendar values: printable ASCII and blanks as they are, every
// other byte and "=" as "=XX", soft line breaks keeping lines within 75 characters, the first
// line already holding `used` characters (the property name before the value).
QByteArray QuotedPrintable(const QByteArray &bytes, int used);
