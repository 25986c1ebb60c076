#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class TSQLDATA;

// The events as the calendar exports read them: the columns
// "ku.ku_id as ku,nazev,cely_den,datum,cas_od,cas_do,alarm,alarm_datum,alarm_cas".
struct ExportedEvent {
    int key = 0;
    QString title;
    bool wholeDay = false;
    QDate date;
    QTime start;        // invalid when the event has no start time
    QTime end;          // invalid when it has no end time
    bool alarm = false;
    QDate alarmDate;
    QTime alarmTime;
};

QString ExportedEventColumns();
// The events of the range through the event query: the category strip's list and mode and the
// user's read filter, as the calendar views show them.
QList<ExportedEvent> ReadExportedEvents(TSQLDATA &db, const QString &categoryList, bool mainCategoryMode, const QDate &from,
                                        const QDate &to, bool showInactive);

// One row of the other organiser's comma-separated calendar (25 fields, no line end). The title
// loses its diacritics and is enclosed in double quotes, a double quote inside it doubled.
QString OrganiserCsvRow(const ExportedEvent &event);
// The rows, each ended by CR LF, in Windows-1250.
QByteArray OrganiserCsv(const QList<ExportedEvent> &events);

// The text of one day for the e-mail reminder service: the day, ",", then per event its start
// (not for whole-day events) and its title, each followed by ",". Not yet encoded.
QString ReminderDayText(const QList<ExportedEvent> &events);
