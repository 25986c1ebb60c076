#pragma once
#include "eventstore.h"

#include <QByteArray>
#include <QString>

// vCalendar 1.0 of one event, as the event editor saves and sends it: CR LF line ends, title and
// note without diacritics. A note of several lines is written quoted-printable so that it stays
// one property; ";" and "," (and "\") in the title and the note are escaped with "\" so that
// each stays one value.
QByteArray VCalendarText(const EventData &event, const QString &noteText);

// D.M.YYYY (or 00.00.0000) and H:M:S (seconds optional) as YYYYMMDD "T" HHMMSS.
QString VCalendarStamp(const QString &date, const QString &time);

// The plain text of a stored note as the RTF module reads it (paragraphs separated by "\n"); a
// note that is not RTF is Windows-1250 text.
QString NotePlainText(const QByteArray &note);
