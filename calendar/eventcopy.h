#pragma once
#include "data/datamoduleib.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TSQLDATA;

// Real copies of one event on other days: a copy or a move to one day, or a copy on every chosen
// weekday of a range. Each copy is a new event of the current user with the source's times,
// title, alarm (on its own day), rights, activity, order code, entry kind, categories, address
// links and note. Removing the source (a move, or a range copy that does not keep it) happens
// in the same batch.

// Weekdays 1 = Monday … 7 = Sunday at indexes 0 … 6.
using WeekdaySet = std::array<bool, 7>;
// Every day from first to last inclusive whose weekday is chosen (serial days).
QList<double> CopyTargetDays(double first, double last, const WeekdaySet &weekdays);

// More copies than this are made only after the user confirms.
constexpr int kCopyConfirmLimit = 1000;
QString ManyCopiesQuestion(int count);

struct EventCopyRequest {
    int sourceId = 0;
    bool rangeMode = false;
    bool keepSource = true;  // false: a move (single mode) or "Ponechat původní" unchecked
    double firstDay = 0;     // single mode: the target day
    double lastDay = 0;      // range mode only
    WeekdaySet weekdays{true, true, true, true, true, true, true};
};

// The questions the operation may ask; a missing callback answers Yes.
struct EventCopyQuestions {
    std::function<bool(const QString &text)> alarmTurnedOff;  // text 1056: OK or Cancel
    std::function<bool(int count)> manyCopies;                // more than kCopyConfirmLimit copies
};

struct EventCopyResult {
    bool ok = false;
    bool cancelled = false;  // the user said no; nothing was written
    QList<int> newKeys;
    QString error;  // 1050, 1057, or the failing statement, a line break and the server's text
};

// The prepared insert of one copy, and its values: first those of the day (key, date, start, end,
// alarm day and time on that day), then those every copy shares. `source` holds the values of
// the source row by column name as the data layer returns them.
QString EventCopyInsertSql();
SqlParams EventCopyDayValues(const QHash<QString, QString> &source, double day, int newKey);
SqlParams EventCopyRowValues(const QHash<QString, QString> &source, int userId, bool alarmOff);

EventCopyResult CopyEvent(TSQLDATA &db, const EventCopyRequest &request, const EventCopyQuestions &questions = {});

// What the copy dialog shows of its source: title, date (D.M.YYYY) and the warning label
// (text 1056 when the alarm is on for another day than the event, else empty).
struct EventCopySource {
    int key = 0;
    QString title;
    QString date;
    QString warning;
};
// False with text 1050 in *error when the event no longer exists.
bool PrepareEventCopy(TSQLDATA &db, int key, EventCopySource *source, QString *error);

// The six quick buttons: a copy or a move to the source day + offset (-1, 1 or 7).
EventCopyRequest QuickCopyRequest(const EventCopySource &source, int offsetDays, bool move);
