#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

class CalendarLines;
class MonthGrid;
class TSQLDATA;

// The month view as one HTML page: the export to a file and what printing shows.
struct MonthHtmlOptions {
    bool details = false;        // each event a link to its item file in the folder "zorva" beside the page
    int width = 800;             // of the table, in pixels
    double today = 0;            // painted in today's date colour
    QString country = QStringLiteral("CZ");
    QChar language = QLatin1Char('C');
};

// The whole page in UTF-8 terms (it declares that character set): one table, a row of day names,
// then a row per displayed week with the week number and a cell per day holding the date in its
// colour (blue, red for today, green for a public holiday) and the day's event lines. Titles are
// HTML-escaped.
QString MonthHtml(const MonthGrid &grid, const CalendarLines &lines, const MonthHtmlOptions &options);

// "#RRGGBB" of a Windows colour value (red in the low byte).
QString MonthHtmlColour(int windowsColour);

// The details of an export: every event of the lines written as an item file "<key>.zorva" into
// folder. False with what failed in *error.
bool WriteEventItemFiles(TSQLDATA &db, const CalendarLines &lines, double from, double to, const QString &folder,
                         QString *error);
// One event's item file (type "KU": its values, note lines and categories), Windows-1250.
QByteArray EventItemFile(TSQLDATA &db, int key, const QDateTime &written);
