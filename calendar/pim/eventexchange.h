#pragma once
#include "calendar/eventstore.h"
#include "pimevent.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// Events between the database and a personal-information store.

// What happens to an event that is already there (same day, start, end and title).
enum class ExistingEvent { Add, Replace, Skip };

struct EventImportOptions {
    ExistingEvent existing = ExistingEvent::Add;
    QList<EventCategoryLink> categories;   // the checked categories; at most one main
    int readGroup = 0, editGroup = 0, deleteGroup = 0, alarmGroup = 0, adminGroup = 0;
    int userId = 0;
};

struct EventImportReport {
    int read = 0, overwritten = 0, written = 0;
    QList<int> keys;          // the new events, in the order written
    QStringList errors;       // the refused statement and the server's text
};

// The look-up of an event already imported; a missing time is compared as missing.
QString ExistingEventQuery(const PimEvent &event);
// The event as the editor would hold it, with the options' rights and categories.
EventData ImportedEventData(const PimEvent &event, const EventImportOptions &options);
// One event's batch: the events it replaces, with their categories and address links, then the
// new event with its categories and links. All of it or nothing.
QStringList ImportEventBatch(const EventData &event, int key, const QList<int> &replaced, int userId);

// Writes the events, each description as its note, in one transaction: a refused statement
// writes nothing at all (its text in errors, no keys). Then tells every station. Categories of the store are matched by name
// to calendar categories; contacts by e-mail address to address-book entries.
EventImportReport ImportEvents(TSQLDATA &db, const QList<PimEvent> &events, const EventImportOptions &options);

// Every event of the range the current user may read, inactive ones too, whatever the category
// filter: with its categories, its note as plain text, its linked addresses and its alarm.
QList<PimEvent> ReadEventsForExport(TSQLDATA &db, const QDate &from, const QDate &to);

// The closing report: texts 1008, 1009 and 1010 with their counts.
QString ImportReportText(const EventImportReport &report);
