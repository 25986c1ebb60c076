#pragma once
#include "pimevent.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <optional>

// iCalendar (RFC 5545) files read and written through libical.

// The events of a calendar file as single events in local time. Recurring events (RRULE with
// COUNT or UNTIL, RDATE, EXDATE) are expanded into one event per occurrence; an all-day event
// of several days becomes one event per day. With a range only occurrences starting in it are
// kept; without one, a rule with no end stops a year after today. Times with a TZID are taken
// from the file's VTIMEZONE (or the system's zone of that name), times in UTC converted, floating
// times kept as they are. nullopt with *error for a text that is no calendar.
std::optional<QList<PimEvent>> ParseICalendar(const QByteArray &text, const QDate &from, const QDate &to, QString *error);

// A VCALENDAR with one VEVENT per event: timed events in UTC, all-day events as dates, the alarm
// as a VALARM with its trigger before the start, the categories, the description, and each
// contact as CONTACT (and as ATTENDEE when it has an e-mail address). stamp is DTSTAMP.
QByteArray WriteICalendar(const QList<PimEvent> &events, const QDateTime &stamp);

// The existing file's calendar with the events added; an event whose UID is already there
// replaces it. An empty existing text starts a new calendar.
std::optional<QByteArray> MergeICalendar(const QByteArray &existing, const QList<PimEvent> &events, const QDateTime &stamp,
                                         QString *error);
// The calendar without any VEVENT; *removed tells how many there were.
std::optional<QByteArray> ClearICalendar(const QByteArray &existing, int *removed, QString *error);
