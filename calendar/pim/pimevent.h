#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// An event as a personal-information store holds it, in local time.
struct PimContact {
    QString name;
    QString email;   // empty when the store names the person only
    bool operator==(const PimContact &) const = default;
};

struct PimEvent {
    QString uid;
    QString summary;
    QDate date;
    QTime start;                 // invalid for an all-day event
    QTime end;                   // invalid when the event has no end time
    bool allDay = false;
    bool alarm = false;
    int alarmMinutesBefore = 0;  // before the start; negative for an alarm after it
    QStringList categories;
    QString description;
    QList<PimContact> contacts;
    bool operator==(const PimEvent &) const = default;
};
