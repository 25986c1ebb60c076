#pragma once
#include <QString>
#include <QStringList>

#include <optional>

class TSQLDATA;

// The statements through which every calendar view, overview and export reads events. The
// category filter comes from the category strip: a comma-separated list of the selected category
// keys (empty: no category condition) and its mode. In main-category mode an event is shown when
// its main category is selected; in any-category mode when any of its categories is. An event
// without a main category (or, in any-category mode, without any category) is always shown.
// The read filter of the current user is always appended.

// Keeps the whole-number items of a key list, joined with ","; anything else is dropped, so a
// list from settings or a command line never reaches the statement as it stands.
QString NormalisedKeyList(const QString &keys);

// The SELECT for the columns over the days from..to (serial days; one day when equal).
// groupByDay ends it with "group by DATUM", otherwise with "order by CAS_OD,NAZEV".
QString EventQuery(const QString &columns, const QString &categoryList, bool groupByDay, bool mainCategoryMode,
                   double from, double to, bool showInactive);

// The eight columns of a day line: key, colour and name of the main category, title, start,
// entry kind, alarm flag and activity, with literal "¦" columns between them.
QString EventsOfDayColumns();
// The lines of one day, ordered by start and title; the eight values separated by " ¦ ".
// A "¦" inside a value becomes "|" so that the line always splits into eight values.
void EventsOfDay(TSQLDATA &db, QStringList &list, const QString &categoryList, bool mainCategoryMode, double date,
                 bool showInactive);

// Columns that count the events of each day of an EventQuery grouped by day. The joins of
// any-category mode repeat an event once per category, so that mode counts distinct keys.
QString EventCountColumns(bool mainCategoryMode);

// Every event of the day the user may read, inactive ones too, whatever the category filter.
QString CountEventsOnDayQuery(double date);
int CountEventsOnDay(TSQLDATA &db, double date);

// The colour of a whole day: the one set for the user wins over the one set for everybody.
QString DayColourQuery(double date, int userId);
std::optional<int> DayColour(TSQLDATA &db, double date, int userId);
