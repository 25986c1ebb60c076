/*
 * Reads one car's trips from kj joined with kj_auto, turns them into the lines of a printed log
 * book, and renders the book either as an HTML page or as tab-separated text. Data flows from
 * ReadLogBookTrips into ComposeLogBook and then into LogBookHtml. LogBookTabText works on the
 * trips directly. The HTML path and the text path both get their figures from totalsOf, so the
 * per-reason, "Ostatní" and "Celkem" numbers agree between them. In both paths the odometer runs
 * as the given start plus the kilometres driven so far.
 */
#include "logbook.h"

#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "security/rights.h"

#include <cmath>

namespace {

QString num(int n) { return QString::number(n); }
// Pads on the left with spaces and never cuts, so a value wider than the width pushes the rest of
// the line along; right(7, 5) gives four spaces and "7".
QString right(const QString &text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }
QString right(int n, int width) { return right(num(n), width); }
QString dateText(const QDate &d) { return d.toString(QStringLiteral("d.M.yyyy")); }

// 18 spaces plus a five-character label such as "  od:" put the fields at column 23, the hanging
// indent of .line in the page's style. Blank fields are skipped, and each field that is kept is
// followed by a comma, so the line ends with one.
QString addressLine(const QString &label, const TripAddress &a) {
    QString line = QString(18, QLatin1Char(' ')) + label;
    for (const QString &field : a.fields())
        if (!field.trimmed().isEmpty())
            line += QLatin1Char(' ') + field.trimmed() + QLatin1Char(',');
    return line;
}

// Tabs and line breaks become spaces, so one value stays in one cell and on one line of the
// tab-separated text.
QString tabFree(const QString &text) {
    QString t = text;
    t.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t;
}

// Unlike addressLine, this joins the fields with ", " and leaves no trailing comma.
QString addressText(const TripAddress &a) {
    QStringList parts;
    for (const QString &field : a.fields())
        if (!field.trimmed().isEmpty())
            parts << tabFree(field.trimmed());
    return parts.join(QStringLiteral(", "));
}

struct Totals {
    QList<QPair<QString, int>> reasons;
    int sumOfReasons = 0;
    int total = 0;
};

// Every trip counts towards total. A reason matches only a trip with exactly the same text, and
// empty reasons are skipped. Example: trips of 10 km "A", 5 km "B" and 3 km "A" with reasons {A}
// give A=13, sumOfReasons 13, total 18, so the "Ostatní" line shows 5.
Totals totalsOf(const QList<LogBookTrip> &trips, const LogBookOptions &o) {
    Totals t;
    for (const LogBookTrip &trip : trips)
        t.total += trip.km;
    for (const QString &reason : o.reasons) {
        if (reason.isEmpty())
            continue;
        int km = 0;
        for (const LogBookTrip &trip : trips)
            if (trip.reason == reason)
                km += trip.km;
        t.reasons.append({reason, km});
        t.sumOfReasons += km;
    }
    return t;
}

}

QString LogBookQuery(int carId, const QDate &from, const QDate &to, bool readFilter) {
    QString sql = QStringLiteral("Select * from kj,kj_auto  where (KJ.KJ_AUTO_ID=KJ_AUTO.KJ_AUTO_ID) ")
                  + (readFilter ? ReadFilter(QStringLiteral("KJ_AUTO"), false) : QString())
                  + QStringLiteral(" and (KJ.KJ_AUTO_ID=") + num(carId) + QLatin1Char(')');
    // An invalid date adds no bound. Rows come sorted by date and then by their order within the
    // day.
    if (from.isValid())
        sql += QStringLiteral(" and (KJ.DATUM>=") + DateToSQL(from) + QLatin1Char(')');
    if (to.isValid())
        sql += QStringLiteral(" and (KJ.DATUM<=") + DateToSQL(to) + QLatin1Char(')');
    return sql + QStringLiteral(" order by datum,poradi;");
}

QList<LogBookTrip> ReadLogBookTrips(TSQLDATA &db, const LogBookOptions &options) {
    TMKDATASET rows;
    db.FillDataset(LogBookQuery(options.carId, options.from, options.to, options.readFilter), rows);
    QList<LogBookTrip> trips;
    // VZDALENOST is rounded to whole kilometres, half away from zero, so 12.5 becomes 13. The
    // addresses come from the OD_ and DO_ copies stored with each trip, read in the seven-field
    // order that setFields expects.
    for (int row = 1; row <= rows.RecordCount(); ++row) {
        LogBookTrip t;
        t.date = TextToDate(rows.ValueByName(row, QStringLiteral("DATUM"))).date();
        t.order = rows.ValueByName(row, QStringLiteral("PORADI")).toInt();
        t.km = int(std::lround(rows.ValueByName(row, QStringLiteral("VZDALENOST")).toDouble()));
        t.reason = rows.ValueByName(row, QStringLiteral("DUVOD"));
        for (const auto &[side, address] : {std::pair{QStringLiteral("OD_"), &t.from}, std::pair{QStringLiteral("DO_"), &t.to}}) {
            address->id = rows.ValueByName(row, side + QStringLiteral("ID")).toInt();
            QStringList values;
            for (const char *column : {"NAZEV", "JMENO", "PRIJMENI", "ULICE", "PSC", "MESTO", "STAT"})
                values << rows.ValueByName(row, side + QLatin1String(column));
            address->setFields(values);
        }
        trips << t;
    }
    return trips;
}

// Titles come first, and blank ones are dropped. Each trip then adds three lines: the trip, its
// origin and its destination. The odometer includes the current trip: a start of 1000 with trips
// of 12 and 30 km prints 1012 and then 1042.
QList<LogBookLine> ComposeLogBook(const QList<LogBookTrip> &trips, const LogBookOptions &o) {
    QList<LogBookLine> lines;
    for (const QString &title : o.titles)
        if (!title.trimmed().isEmpty())
            lines << LogBookLine{LogBookLine::Kind::Title, title};
    int driven = 0;
    for (const LogBookTrip &trip : trips) {
        driven += trip.km;
        // The date is right-aligned to 15 characters and the km to 5; 12 km gives "   12 km  ".
        LogBookLine line{LogBookLine::Kind::Trip, right(dateText(trip.date), 15) + right(trip.km, 5) + QStringLiteral(" km  ")};
        if (o.odometerGiven) {
            line.hasOdometer = true;
            line.odometer = o.odometer + driven;
            line.text += LangText(1078) + right(line.odometer, 6) + QStringLiteral(" km  ");
        }
        line.text += trip.reason;
        lines << line;
        lines << LogBookLine{LogBookLine::Kind::Origin, addressLine(QStringLiteral("  od:"), trip.from)};
        lines << LogBookLine{LogBookLine::Kind::Destination, addressLine(QStringLiteral("  do:"), trip.to)};
    }
    // This empty line separates the trips from the totals. LogBookHtml also closes the last
    // pending trip when it reaches it.
    lines << LogBookLine{LogBookLine::Kind::Empty, {}};
    const Totals t = totalsOf(trips, o);
    for (const auto &[reason, km] : t.reasons)
        lines << LogBookLine{LogBookLine::Kind::ReasonTotal, QLatin1Char(' ') + reason + QLatin1Char(' '), km};
    // "Ostatní" appears only when some reason total is above zero. With no reasons, or none that
    // match, only the "Celkem" line follows.
    if (t.sumOfReasons > 0)
        lines << LogBookLine{LogBookLine::Kind::Other, QStringLiteral(" Ostatní "), t.total - t.sumOfReasons};
    lines << LogBookLine{LogBookLine::Kind::Empty, {}};
    lines << LogBookLine{LogBookLine::Kind::Total, QStringLiteral(" Celkem "), t.total};
    return lines;
}

QString LogBookTestModeMark() { return QStringLiteral("TESTOVACÍ REŽIM: vzdálenosti jsou vylosované, kniha jízd neodpovídá skutečnosti"); }

// Titles join the heading and the test mark in thead, which the style repeats on each printed
// page. A Trip line and the lines after it up to the next Trip or Empty go into one row, and that
// row is kept from breaking across pages. Totals build a nested table placed after the trips.
QString LogBookHtml(const QList<LogBookLine> &lines, const LogBookOptions &options) {
    auto esc = [](const QString &s) { return s.toHtmlEscaped(); };
    QString head = QStringLiteral("<tr><td class=\"heading\">") + esc(LangText(1077)) + QStringLiteral("</td></tr>\n");
    if (options.testMode)
        head += QStringLiteral("<tr><td class=\"test\">") + esc(LogBookTestModeMark()) + QStringLiteral("</td></tr>\n");
    QString body;
    QString totals;
    QString trip;
    // Writes the pending trip row, if any, and empties it. It is called at each new Trip, at each
    // Empty, and once after the loop.
    auto flushTrip = [&] {
        if (!trip.isEmpty())
            body += QStringLiteral("<tr class=\"trip\"><td>") + trip + QStringLiteral("</td></tr>\n");
        trip.clear();
    };
    for (const LogBookLine &l : lines) {
        switch (l.kind) {
        case LogBookLine::Kind::Title:
            head += QStringLiteral("<tr><td class=\"title\">") + esc(l.text) + QStringLiteral("</td></tr>\n");
            break;
        case LogBookLine::Kind::Trip:
            flushTrip();
            trip = QStringLiteral("<div class=\"line\">") + esc(l.text) + QStringLiteral("</div>");
            break;
        case LogBookLine::Kind::Origin:
        case LogBookLine::Kind::Destination:
            trip += QStringLiteral("<div class=\"line\">") + esc(l.text) + QStringLiteral("</div>");
            break;
        case LogBookLine::Kind::Empty:
            flushTrip();
            // Empty lines become blank rows of the totals table only, spanning both of its
            // columns.
            totals += QStringLiteral("<tr><td class=\"empty\" colspan=\"2\">&nbsp;</td></tr>\n");
            break;
        case LogBookLine::Kind::ReasonTotal:
        case LogBookLine::Kind::Other:
        case LogBookLine::Kind::Total:
            // The km are right-aligned to 6 characters and shown with white-space: pre, so the
            // padding survives.
            totals += QStringLiteral("<tr><td class=\"label\">") + esc(l.text) + QStringLiteral("</td><td class=\"km\">") + esc(right(l.km, 6))
                      + QStringLiteral("</td></tr>\n");
            break;
        }
    }
    flushTrip();
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Kniha jízd</title>\n<style>\n"
                          "@page { size: A4; margin: 12mm 10mm 12mm 0; }\n"
                          "body { margin: 0; font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", monospace; }\n"
                          "table.book { margin-left: 20mm; width: 180mm; border-collapse: collapse; }\n"
                          "table.book > thead { display: table-header-group; }\n"
                          "td { padding: 0; }\n"
                          ".heading { color: rgb(128,128,128); font-style: italic; font-size: 12pt; font-family: sans-serif; }\n"
                          ".title { font-weight: bold; font-size: 24pt; font-family: sans-serif; }\n"
                          ".test { color: rgb(192,0,0); font-weight: bold; font-size: 12pt; font-family: sans-serif; padding-bottom: 2mm; }\n"
                          // A line too long for the page goes on under the address, not under the date.
                          ".line { font-size: 14pt; white-space: pre-wrap; padding-left: 23ch; text-indent: -23ch; }\n"
                          "tr.trip { break-inside: avoid; page-break-inside: avoid; }\n"
                          "table.totals td { font-size: 14pt; white-space: pre; font-weight: bold; }\n"
                          "table.totals td.km { padding-left: 10mm; text-align: right; }\n"
                          "</style></head><body>\n<table class=\"book\">\n<thead>\n")
           + head + QStringLiteral("</thead>\n<tbody>\n") + body + QStringLiteral("<tr><td><table class=\"totals\">\n") + totals
           + QStringLiteral("</table></td></tr>\n</tbody>\n</table>\n</body></html>\n");
}

// This output always has an odometer column, counted from options.odometer even when odometerGiven
// is false; with 0 it is simply the running sum of the km.
QString LogBookTabText(const QList<LogBookTrip> &trips, const LogBookOptions &o) {
    QString out;
    int odometer = o.odometer;
    for (const LogBookTrip &t : trips) {
        odometer += t.km;
        out += dateText(t.date) + QLatin1Char('\t') + num(t.order) + QLatin1Char('\t') + num(t.km) + QLatin1Char('\t') + num(odometer)
               + QLatin1Char('\t') + tabFree(t.reason) + QLatin1Char('\t') + addressText(t.from) + QLatin1Char('\t') + addressText(t.to)
               + QLatin1Char('\n');
    }
    const Totals totals = totalsOf(trips, o);
    for (const auto &[reason, km] : totals.reasons)
        out += tabFree(reason) + QLatin1Char('\t') + num(km) + QLatin1Char('\n');
    if (totals.sumOfReasons > 0)
        out += QStringLiteral("Ostatní\t") + num(totals.total - totals.sumOfReasons) + QLatin1Char('\n');
    // "Celkem" is always the last line, even when there are no trips.
    out += QStringLiteral("Celkem\t") + num(totals.total) + QLatin1Char('\n');
    return out;
}
