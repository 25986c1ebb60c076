#pragma once
#include "tripentry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// What the print dialog asks for the printed book.
struct LogBookOptions {
    int carId = 0;
    QDate from, to;                 // invalid: no bound
    QStringList titles;             // the two "Titulek" lines; empty ones are left out
    bool odometerGiven = false;     // "Stav tachometru" was filled in
    int odometer = 0;
    QStringList reasons;            // up to five reasons totalled on their own
    bool testMode = false;          // KJ/test is "593": the distances may be drawn at random
    bool readFilter = true;         // only cars the current user may read
};

struct LogBookTrip {
    QDate date;
    int order = 0;
    int km = 0;
    QString reason;
    TripAddress from, to;
};

// The trips of one car the current user may read, in their order, from and to inclusive.
QString LogBookQuery(int carId, const QDate &from, const QDate &to, bool readFilter = true);
QList<LogBookTrip> ReadLogBookTrips(TSQLDATA &db, const LogBookOptions &options);

// One line of the printed book. Trip lines are fixed-width text; a total carries its label and
// its kilometres apart so the page can set them in columns.
struct LogBookLine {
    enum class Kind { Title, Trip, Origin, Destination, Empty, ReasonTotal, Other, Total };
    Kind kind;
    QString text;   // the whole line (Title, Trip, Origin, Destination); the label of a total
    int km = 0;     // a total's kilometres
    int odometer = 0;
    bool hasOdometer = false;
};

QList<LogBookLine> ComposeLogBook(const QList<LogBookTrip> &trips, const LogBookOptions &options);
// The line that marks every page of a book printed in the test mode.
QString LogBookTestModeMark();
// The page for the print window: the grey heading (text 1077), the titles and in the test mode
// its mark repeat on every printed page.
QString LogBookHtml(const QList<LogBookLine> &lines, const LogBookOptions &options);
// The lines as tab-separated text: per trip date, order, km, odometer, reason, origin,
// destination; then each total as label and km.
QString LogBookTabText(const QList<LogBookTrip> &trips, const LogBookOptions &options);
