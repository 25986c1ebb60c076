/*
 * Reads the events of a range as ExportedEvent values and turns them into the other organiser's
 * CSV rows and the reminder service's day text. ReadExportedEvents runs the event query with
 * ExportedEventColumns, converts each field by position and re-sorts the result by day and start.
 * OrganiserCsvRow formats one event, and OrganiserCsv encodes the rows and joins them.
 * ReminderDayText writes only the first event's date, so it expects the events of a single day.
 */
#include "organiserexport.h"

#include "calendardates.h"
#include "eventquery.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "text/convertcodepage.h"
#include "text/win1250.h"

namespace {

// The hour has no leading zero: nine o'clock gives "9:00:00".
QString timeText(const QTime &t) { return t.toString(QStringLiteral("H:mm:ss")); }
QString isoDate(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QTime timeOf(const FieldText &f) {
    // A null field or a text without a time part gives an invalid QTime, which the writers below
    // treat as no time.
    if (f.isNull || TimePart(f.text.trimmed()).isEmpty())
        return {};
    return TextToTime(f.text.trimmed());
}

}  // namespace

QString ExportedEventColumns() { return QStringLiteral("ku.ku_id as ku,nazev,cely_den,datum,cas_od,cas_do,alarm,alarm_datum,alarm_cas"); }

QList<ExportedEvent> ReadExportedEvents(TSQLDATA &db, const QString &categoryList, bool mainCategoryMode, const QDate &from,
                                        const QDate &to, bool showInactive) {
    QList<ExportedEvent> events;
    db.Query(EventQuery(ExportedEventColumns(), categoryList, false, mainCategoryMode, dateToSerial(from), dateToSerial(to), showInactive),
             nullptr, [&](const QList<FieldText> &r) {
                 ExportedEvent e;
                 // The fields are taken by position, in the order of ExportedEventColumns.
                 e.key = r.at(0).text.toInt();
                 e.title = r.at(1).text;
                 e.wholeDay = r.at(2).text.toInt() == 1;
                 e.date = ParseDateText(DatePart(r.at(3).text));
                 e.start = timeOf(r.at(4));
                 e.end = timeOf(r.at(5));
                 e.alarm = r.at(6).text.toInt() == 1;
                 e.alarmDate = ParseDateText(DatePart(r.at(7).text));
                 e.alarmTime = timeOf(r.at(8));
                 events.append(e);
             });
    // The statement orders by the start column alone, where an event without a start time comes
    // before every other day's; the files list the days in order.
    std::stable_sort(events.begin(), events.end(), [](const ExportedEvent &a, const ExportedEvent &b) {
        if (a.date != b.date)
            return a.date < b.date;
        // Within a day, untimed events come before timed ones. Two untimed events compare equal,
        // so stable_sort keeps their query order.
        return !a.start.isValid() ? b.start.isValid() : (b.start.isValid() && a.start < b.start);
    });
    return events;
}

QString OrganiserCsvRow(const ExportedEvent &e) {
    QStringList f;
    f << QString::number(e.key) << isoDate(e.date);
    if (e.wholeDay) {
        // A whole-day event always spans the full day, whatever its stored times.
        f << QStringLiteral("00:00:00") << QStringLiteral("23:59:59");
    } else {
        // A missing start is written as the fixed text the receiving program knows.
        const QString startText = e.start.isValid() ? timeText(e.start) : QStringLiteral("00:00:00");
        const QTime start = e.start.isValid() ? e.start : QTime(0, 0);
        // Compared as times: 10:00:00 is after 9:00:00 although "10" sorts before "9" as text.
        f << startText << (e.end.isValid() && e.end >= start ? timeText(e.end) : startText);
    }
    if (e.alarm)
        f << isoDate(e.alarmDate) << timeText(e.alarmTime.isValid() ? e.alarmTime : QTime(0, 0));
    else
        f << QString() << QString();
    QString subject = ConvertCodePage(e.title, QStringLiteral("WB"));
    // A title a"b is written as "a""b".
    subject.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    f << QLatin1Char('"') + subject + QLatin1Char('"');
    // The field count is 1 key, 1 date, 2 times, 2 alarm, 1 subject, 3 zeros, 13 empty and 2
    // zeros, which makes 25.
    f << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
    for (int i = 0; i < 13; ++i)
        f << QString();
    f << QStringLiteral("0") << QStringLiteral("0");
    return f.join(QLatin1Char(','));
}

QByteArray OrganiserCsv(const QList<ExportedEvent> &events) {
    QByteArray out;
    for (const ExportedEvent &e : events)
        out += Win1250::encode(OrganiserCsvRow(e)) + "\r\n";
    return out;
}

QString ReminderDayText(const QList<ExportedEvent> &events) {
    if (events.isEmpty())
        return {};
    QString text = ShortDateText(dateToSerial(events.first().date)) + QLatin1Char(',');
    for (const ExportedEvent &e : events) {
        if (!e.wholeDay)
            text += QLatin1Char(' ') + timeText(e.start.isValid() ? e.start : QTime(0, 0)) + QLatin1Char(' ');
        text += e.title + QLatin1Char(',');
    }
    return text;
}
