#pragma once
#include <QDate>
#include <QList>
#include <QString>

class TSQLDATA;

// One event line of the printed calendar.
struct PrintedEvent {
    QDate day;
    QString start;    // H:MM, empty without a time
    QString title;
    int colour = -1;  // Windows colour of the main category, −1 without one
};

// What the printed calendar needs beyond the events.
struct CalendarPrintOptions {
    QDate today;
    QString holidayCountry = QStringLiteral("CZ");
    QChar language = QLatin1Char('C');
    bool weekStartsOnSunday = false;
};

// The page of the weeks that hold from..to, one table row per week, as the month view writes it
// without details: day names over the columns, "N.&nbsp;týden" in front of each row, each day
// with its date (blue, red for today, green for public holidays) and its event lines in the
// colour of their main category. Titles are HTML-escaped.
QString CalendarPrintHtml(const QDate &from, const QDate &to, const QList<PrintedEvent> &events,
                          const CalendarPrintOptions &options);

// The events of from..to the current user may read, through the calendar's event query.
QList<PrintedEvent> ReadPrintedEvents(TSQLDATA &db, const QDate &from, const QDate &to, const QString &categoryList,
                                      bool mainCategoryMode, bool showInactive, QString *error = nullptr);

// "#RRGGBB" of a Windows colour (red in the low byte).
QString HtmlColour(int windowsColour);
