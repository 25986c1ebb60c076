/*
 * Reads the events of a date range and builds the printable week-by-week calendar page.
 * ReadPrintedEvents turns the rows of the calendar's event query into PrintedEvent values sorted
 * by day. CalendarPrintHtml walks whole weeks from the one holding from to the one holding to. It
 * takes the events in order with a single forward cursor, so they must arrive sorted by day.
 * Colours are Windows colour integers, written as HTML hex by HtmlColour.
 */
#include "calendarprint.h"

#include "calendar/calendardates.h"
#include "calendar/eventquery.h"
#include "data/sqldata.h"

#include <algorithm>

namespace {
const QString kCrlf = QStringLiteral("\r\n");
}

// The low byte is red, then green, then blue: 255 gives #FF0000, 16711680 gives #0000FF and 32768
// gives #008000.
QString HtmlColour(int c) {
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString CalendarPrintHtml(const QDate &from, const QDate &to, const QList<PrintedEvent> &events,
                          const CalendarPrintOptions &o) {
    // A to before from prints only from's week.
    const QDate last = to < from ? from : to;
    // Steps back to the Monday of from's week; for a Wednesday (day 3) that is two days. With
    // Sunday-first weeks it goes to the Sunday before that Monday, or stays on from when from is a
    // Sunday.
    QDate first = from.addDays(-(from.dayOfWeek() - 1));
    if (o.weekStartsOnSunday)
        first = from.dayOfWeek() == 7 ? from : first.addDays(-1);
    QString html;
    // Eight equal columns of a fixed layout leave a date no room on A4: the week column is kept
    // narrow, the text small, and a long line breaks inside the cell instead of running over
    // the next day (the blanks of a line are non-breaking).
    html += QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
                           "<title></title><style><!--\r\n"
                           "td { font-size: 9pt; overflow-wrap: anywhere; }\r\n"
                           "td:first-child { width: 9%; }\r\n"
                           "--></style></head><body>")
            + kCrlf;
    html += QStringLiteral("<TABLE width=\"100%\" style=\"table-layout: fixed; border-collapse: collapse\" border=\"2\">") + kCrlf;
    html += QStringLiteral("<TR><TD>&nbsp;</TD>");
    for (int c = 1; c <= 7; ++c) {
        // With Sunday-first weeks, column 1 gives weekday 0, which is mapped to 7 (Sunday);
        // columns 2 to 7 are Monday to Saturday.
        int weekday = o.weekStartsOnSunday ? c - 1 : c;
        if (weekday == 0)
            weekday = 7;
        html += QStringLiteral("<TD><b>") + DayName(weekday, 0, o.language).toHtmlEscaped() + QStringLiteral("</b></TD>");
    }
    html += QStringLiteral("</TR>") + kCrlf;
    qsizetype cursor = 0;
    for (QDate week = first; week <= last; week = week.addDays(7)) {
        const QDate monday = o.weekStartsOnSunday ? week.addDays(1) : week;
        html += QStringLiteral("<TR><TD valign=\"top\"><b>") + QString::number(monday.weekNumber())
                + QStringLiteral(".&nbsp;týden</b></TD>");
        for (int c = 0; c < 7; ++c) {
            const QDate day = week.addDays(c);
            const double serial = dateToSerial(day);
            // Blue by default and red for today. A holiday is green, even when it is today,
            // because its test comes last.
            int colour = 16711680;
            if (day == o.today)
                colour = 255;
            if (IsHoliday(o.holidayCountry, serial))
                colour = 32768;
            html += QStringLiteral("<TD valign=\"top\"><font color=\"") + HtmlColour(colour) + QStringLiteral("\"><b>")
                    + ShortDateText(serial) + QStringLiteral("</b></font><br>") + kCrlf;
            // Events dated before the first printed day are passed over. The cursor never moves
            // back, so the list must be in day order.
            while (cursor < events.size() && events.at(cursor).day < day)
                ++cursor;
            for (; cursor < events.size() && events.at(cursor).day == day; ++cursor) {
                const PrintedEvent &e = events.at(cursor);
                QString line = (e.start.isEmpty() ? QString() : e.start + QLatin1Char(' ')) + e.title;
                // Blanks become &nbsp; after escaping, so a line breaks only where the cell's
                // overflow-wrap forces it, not between words.
                line = line.toHtmlEscaped().replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
                if (e.colour >= 0)
                    html += QStringLiteral("<font color=\"") + HtmlColour(e.colour) + QStringLiteral("\">") + line
                            + QStringLiteral("</font><br>");
                else
                    html += line + QStringLiteral("<br>");
            }
            html += QStringLiteral("</TD>") + kCrlf;
        }
        html += QStringLiteral("</TR>") + kCrlf;
    }
    html += QStringLiteral("</TABLE></body></html>") + kCrlf;
    return html;
}

QList<PrintedEvent> ReadPrintedEvents(TSQLDATA &db, const QDate &from, const QDate &to, const QString &categoryList,
                                      bool mainCategoryMode, bool showInactive, QString *error) {
    QList<PrintedEvent> events;
    const QString sql = EventQuery(QStringLiteral("ku.datum,ku_c_kat_barva,NAZEV,CAS_OD"), categoryList, false,
                                   mainCategoryMode, dateToSerial(from), dateToSerial(to), showInactive);
    try {
    db.Query(sql, nullptr, [&](const QList<FieldText> &row) {
        PrintedEvent e;
        // The date column's text up to its first blank is read as d.M.yyyy; text in any other form
        // gives an invalid day.
        e.day = QDate::fromString(row.value(0).text.section(QLatin1Char(' '), 0, 0), QStringLiteral("d.M.yyyy"));
        bool ok = false;
        const int colour = row.value(1).text.toInt(&ok);
        // A null or non-numeric colour becomes -1, and the line is then printed without a font
        // colour.
        e.colour = row.value(1).isNull || !ok ? -1 : colour;
        e.title = row.value(2).text;
        // Only the part of CAS_OD after its first blank is used, cut to hours and minutes: 8:05:00
        // gives 8:05. Without that part, start stays empty.
        const QString time = row.value(3).text.section(QLatin1Char(' '), 1, 1);
        if (!time.isEmpty())
            e.start = time.section(QLatin1Char(':'), 0, 1);
        events << e;
    });
    } catch (const SqlReadError &e) {
        // The error text carries the statement itself and the reader's message. An empty list also
        // comes back for a range without events, so callers tell the two apart through error.
        if (error)
            *error = sql + QLatin1Char('\n') + e.message();
        return {};
    }
    // The statement orders by start; the page wants day order, each day's lines kept as they came.
    std::stable_sort(events.begin(), events.end(), [](const PrintedEvent &a, const PrintedEvent &b) { return a.day < b.day; });
    return events;
}
