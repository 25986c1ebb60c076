/*
 * Builds the month view's HTML page from a MonthGrid and loaded CalendarLines, and writes the
 * per-event item files for the detailed export. MonthHtml walks the grid row by row, asking the
 * grid for each cell's date and the lines for that day's events. With details on, it first
 * collects the main-category colours of all shown days to emit one style class per colour, and
 * links each line to "./zorva/<key>.zorva". WriteEventItemFiles walks a day range over the same
 * lines and calls EventItemFile once per key. EventItemFile reloads the event from the database
 * and returns it as INI-style sections in Windows-1250.
 */
#include "monthhtml.h"

#include "calendardates.h"
#include "data/sqldata.h"
#include "eventstore.h"
#include "monthgrid.h"
#include "monthgriddata.h"
#include "text/win1250.h"
#include "vcalendar.h"
#include "text/savefile.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>

#include <cmath>
#include <map>

namespace {
// Every line of the page ends in CR LF.
const QString kCrLf = QStringLiteral("\r\n");

// Blanks of a line kept as they are: the cell would otherwise wrap inside a time or a title.
QString nbsp(const QString &text) { return text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")); }
} // namespace

// The low byte comes first: 255 gives "#FF0000", 32768 gives "#008000" and 16711680 gives
// "#0000FF".
QString MonthHtmlColour(int c) {
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString MonthHtml(const MonthGrid &grid, const CalendarLines &lines, const MonthHtmlOptions &options) {
    QString page;
    page.reserve(4096 + lines.total() * 96);
    // The month most of the page shows names it.
    const QDate middle = serialToDate(grid.firstDay() + (7 * grid.weekRows()) / 2);
    page += QStringLiteral("<!DOCTYPE html>") + kCrLf + QStringLiteral("<html><head>") + kCrLf;
    page += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">") + kCrLf;
    page += QStringLiteral("<title>ZORVA - ") + MonthName(middle.month(), 0, options.language).toHtmlEscaped() + QLatin1Char(' ')
            + QString::number(middle.year()) + QStringLiteral("</title>") + kCrLf;
    if (options.details) {
        // A std::map keeps each colour once and in ascending order, so a colour shared by many
        // events gets a single class.
        std::map<int, bool> colours;
        // Every shown day counts, including days of the neighbouring months.
        for (double d = grid.firstDay(); d <= grid.lastDay(); ++d)
            for (const CalendarEventLine &l : lines.linesOf(d))
                if (l.colour)
                    colours[*l.colour] = true;
        page += QStringLiteral("<style><!--") + kCrLf;
        for (const auto &c : colours) {
            const QString cls = QStringLiteral(".zorvab") + QString::number(c.first);
            page += cls + QStringLiteral(" {}") + kCrLf;
            // Links inside a colour class take that colour and have no underline.
            page += cls + QStringLiteral(" a:link, ") + cls + QStringLiteral(" a:visited, ") + cls + QStringLiteral(" a:hover {color:")
                    + MonthHtmlColour(c.first) + QStringLiteral(";text-decoration: none}") + kCrLf;
        }
        page += QStringLiteral("--></style>") + kCrLf;
    }
    page += QStringLiteral("</head><body>") + kCrLf;
    page += QStringLiteral("<TABLE width=\"") + QString::number(options.width)
            + QStringLiteral("\" style=\"table-layout:fixed; border-collapse:collapse\" border=\"2\">") + kCrLf;

    page += QStringLiteral("<TR><TD>&nbsp;</TD>");
    // The names follow weekdayOfColumn, so a Sunday-first grid starts with Sunday.
    for (int c = 1; c <= 7; ++c)
        page += QStringLiteral("<TD><b>") + DayName(grid.weekdayOfColumn(c), 0, options.language).toHtmlEscaped() + QStringLiteral("</b></TD>");
    page += QStringLiteral("</TR>") + kCrLf;

    for (int r = 1; r <= grid.weekRows(); ++r) {
        page += QStringLiteral("<TR><TD valign=\"top\"><b>") + QString::number(grid.weekNumber(r)) + QStringLiteral(".&nbsp;týden</b></TD>") + kCrLf;
        for (int c = 1; c <= 7; ++c) {
            const double day = grid.cellDate(c, r);
            // These colours are fixed here and not read from the user's CalendarColours. The
            // default is blue, today gives red and takes precedence over a holiday, and a holiday
            // gives green. Both sides are floored, so a today with a time of day still matches.
            int colour = 16711680;
            if (std::floor(day) == std::floor(options.today))
                colour = 255;
            else if (IsHoliday(options.country, day))
                colour = 32768;
            page += QStringLiteral("<TD valign=\"top\"><font color=\"") + MonthHtmlColour(colour) + QStringLiteral("\"><b>") + ShortDateText(day)
                    + QStringLiteral("</b></font><br>") + kCrLf;
            for (const CalendarEventLine &l : lines.linesOf(day)) {
                const QString text = nbsp(l.text());
                if (options.details) {
                    // An event without a colour gets the bare class "zorvab", for which no rule
                    // was written.
                    page += QStringLiteral("<div class=\"zorvab") + (l.colour ? QString::number(*l.colour) : QString())
                            + QStringLiteral("\"><a href=\"./zorva/") + QString::number(l.key) + QStringLiteral(".zorva\">") + text
                            + QStringLiteral("</a></div>") + kCrLf;
                } else if (l.colour) {
                    page += QStringLiteral("<font color=\"") + MonthHtmlColour(*l.colour) + QStringLiteral("\">") + text
                            + QStringLiteral("</font><br>") + kCrLf;
                } else {
                    page += text + QStringLiteral("<br>") + kCrLf;
                }
            }
            page += QStringLiteral("</TD>") + kCrLf;
        }
        page += QStringLiteral("</TR>") + kCrLf;
    }
    page += QStringLiteral("</TABLE>") + kCrLf + QStringLiteral("</body></html>") + kCrLf;
    return page;
}

QByteArray EventItemFile(TSQLDATA &db, int key, const QDateTime &written) {
    EventData e;
    QString error;
    // An event that cannot be loaded gives an empty array, and the error text is not passed on.
    if (!LoadEvent(db, key, e, &error))
        return {};
    // A value is one line of a Windows INI file.
    auto value = [](QString v) { return v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    QString t;
    t += QStringLiteral("[USER]\r\nsign=0\r\nnumber=00000\r\n");
    // The day and hour have no leading zero, unlike the minutes and seconds.
    t += QStringLiteral("[FILE]\r\ndate=") + written.date().toString(QStringLiteral("d.M.yyyy")) + QStringLiteral("\r\ntime=")
         + written.time().toString(QStringLiteral("H:mm:ss")) + QStringLiteral("\r\ntype=1\r\ncode=0\r\n");
    t += QStringLiteral("[DATATYPE]\r\ntype=KU\r\n");
    t += QStringLiteral("[DATA]\r\ndate=") + value(e.date) + QStringLiteral("\r\ntime_from=") + value(e.timeFrom) + QStringLiteral("\r\ntime_to=")
         + value(e.timeTo) + QStringLiteral("\r\norder=") + value(e.orderCode) + QStringLiteral("\r\ntitle=") + value(e.title)
         + QStringLiteral("\r\nall_day=") + (e.wholeDay ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("\r\nactive=")
         + (e.active ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("\r\nalarm=") + (e.alarm ? QLatin1Char('1') : QLatin1Char('0'))
         + QStringLiteral("\r\nalarm_date=") + value(e.alarmDate) + QStringLiteral("\r\nalarm_time=") + value(e.alarmTime)
         + QStringLiteral("\r\nalarm_action=") + value(e.alarmFile) + QStringLiteral("\r\n");
    QStringList note = NotePlainText(e.note).split(QLatin1Char('\n'));
    // Splitting an empty note gives one empty element, which is dropped so Count is 0. A note
    // ending in a newline keeps its trailing empty line.
    if (note.size() == 1 && note.first().isEmpty())
        note.clear();
    t += QStringLiteral("[DATAMEMO]\r\nCount=") + QString::number(note.size()) + QStringLiteral("\r\n");
    for (int i = 0; i < note.size(); ++i)
        t += QString::number(i) + QLatin1Char('=') + value(note.at(i)) + QStringLiteral("\r\n");
    t += QStringLiteral("[CATEGORY]\r\n");
    if (!e.categories.isEmpty()) {
        QStringList rows;
        // The names are read anew for each event file; an id that is not found writes an empty
        // name.
        db.SelectList(QStringLiteral("Select KU_C_KAT_ID,KU_C_KAT_NAZEV from ku_c_kat;"), false, rows, QStringLiteral("\t"));
        QHash<int, QString> names;
        for (const QString &r : rows)
            names.insert(r.section(QLatin1Char('\t'), 0, 0).toInt(), r.section(QLatin1Char('\t'), 1));
        // One "main=" line for each link flagged as main, so there can be none or several.
        for (const EventCategoryLink &c : e.categories)
            if (c.main)
                t += QStringLiteral("main=") + value(names.value(c.categoryId)) + QStringLiteral("\r\n");
        // Every link is listed, the main ones included, as c001, c002 and so on.
        for (int i = 0; i < e.categories.size(); ++i)
            t += QStringLiteral("c%1=").arg(i + 1, 3, 10, QLatin1Char('0')) + value(names.value(e.categories.at(i).categoryId)) + QStringLiteral("\r\n");
    }
    return Win1250::encode(t);
}

bool WriteEventItemFiles(TSQLDATA &db, const CalendarLines &lines, double from, double to, const QString &folder, QString *error) {
    // mkpath also succeeds when the folder already exists; on failure, *error holds only the
    // folder path.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = folder;
        return false;
    }
    // A key already seen on an earlier day is skipped, so each event is written to one file.
    QSet<int> written;
    const QDateTime now = QDateTime::currentDateTime();
    // The days run from the floored from up to to; days outside the loaded range simply have no
    // lines.
    for (double d = std::floor(from); d <= to; ++d) {
        for (const CalendarEventLine &l : lines.linesOf(d)) {
            if (written.contains(l.key))
                continue;
            written.insert(l.key);
            QSaveFile file(QDir(folder).filePath(QString::number(l.key) + QStringLiteral(".zorva")));
            // The first file that fails stops the loop, and files written before it stay in place.
            if (!file.open(QIODevice::WriteOnly) || !WriteWhole(file, EventItemFile(db, l.key, now)) || !CommitWhole(file)) {
                if (error)
                    *error = file.fileName() + QStringLiteral(": ") + file.errorString();
                return false;
            }
        }
    }
    return true;
}
