#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TSQLDATA;

// The From–To list without its window: the events of a date range as rows of time and title,
// optionally interleaved with the free slots of each day.

struct FromToEvent {
    int key = 0;
    int colour = 0;      // main category's colour; 0 without one
    QDateTime start;     // the day at 0:00 when the event has no start time
    QDateTime end;       // invalid when the event has no end
    QString title;
};

struct FromToRow {
    int key = 0;         // 0 for a free slot
    int colour = 0;
    QDateTime start;
    QString when;        // column 0: start, " - " and the end time when there is an end; a free slot's time and "*"
    QString title;
    bool tall = false;   // an event with an end is shown in a double-height row
    bool freeSlot() const { return key == 0; }
};

// The statement: EventQuery over the range with the list's columns, the category strip's list
// and mode and the user's read filter.
QString FromToQuery(const QString &categoryList, bool mainCategoryMode, const QDate &from, const QDate &to, bool showInactive);
QList<FromToEvent> ReadFromToEvents(TSQLDATA &db, const QString &categoryList, bool mainCategoryMode, const QDate &from, const QDate &to,
                                    bool showInactive);

// The rows in time order. With free slots, a clock walks from "from" at 0:00 while it is before
// "to" at 22:59, by an hour before 6:00 and from 19:00, by half an hour in between; every
// moment at which no event starts is a free slot, unless it lies before the end of an event
// above it on the list.
QList<FromToRow> FromToRows(const QList<FromToEvent> &events, const QDate &from, const QDate &to, bool showFree);

// The free moments of one day as "H:MM" texts.
QStringList FreeSlotTexts(const QList<FromToEvent> &events, const QDate &day);
