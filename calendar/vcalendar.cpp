/*
 * Builds the vCalendar 1.0 bytes of one event. VCalendarStamp turns the editor's D.M.YYYY and
 * H:M:S texts into stamps, and VCalendarText writes DTSTART, DTEND, SUMMARY, DESCRIPTION and an
 * optional AALARM between the VEVENT and VCALENDAR lines. Title and note pass through escaped and
 * then plainBytes; a note of several lines also goes through QuotedPrintable.
 */
#include "vcalendar.h"
#include "text/quotedprintable.h"

#include "exchange/rtf/rtftext.h"

#include "text/convertcodepage.h"
#include "text/win1250.h"

namespace {

// Trims, fills with zeros on the left, then keeps only the last width characters: "5" at width 2
// gives "05", "2024" at width 2 gives "24", and an empty part gives all zeros.
QString pad(const QString &digits, int width) { return digits.trimmed().rightJustified(width, QLatin1Char('0')).right(width); }

QString escaped(QString text) {
    // Backslashes are doubled first; done later, the backslashes put before ";" and "," would be
    // doubled as well.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char(';'), QLatin1String("\\;"));
    text.replace(QLatin1Char(','), QLatin1String("\\,"));
    return text;
}

QByteArray plainBytes(const QString &text) { return Win1250::encode(ConvertCodePage(text, QStringLiteral("WB"))); }


} // namespace

QString VCalendarStamp(const QString &date, const QString &time) {
    const QStringList d = date.trimmed().split(QLatin1Char('.'));
    const QStringList t = time.trimmed().split(QLatin1Char(':'));
    // Parts missing from the split come back empty from value() and pad to zeros: "3.7.2024" with
    // "9:5" gives "20240703T090500".
    return pad(d.value(2), 4) + pad(d.value(1), 2) + pad(d.value(0), 2) + QLatin1Char('T') + pad(t.value(0), 2) + pad(t.value(1), 2)
           + pad(t.value(2), 2);
}

QByteArray VCalendarText(const EventData &e, const QString &noteText) {
    // With no times entered the defaults make DTSTART end in T000000 and DTEND in T235959, so the
    // event spans its whole day.
    const QString date = e.date.trimmed().isEmpty() ? QStringLiteral("00.00.0000") : e.date.trimmed();
    const QString from = e.timeFrom.trimmed().isEmpty() ? QStringLiteral("0:0:00") : e.timeFrom.trimmed();
    const QString to = e.timeTo.trimmed().isEmpty() ? QStringLiteral("23:59:59") : e.timeTo.trimmed();
    QByteArray out = "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\n";
    out += "DTSTART:" + VCalendarStamp(date, from).toLatin1() + "\r\n";
    out += "DTEND:" + VCalendarStamp(date, to).toLatin1() + "\r\n";
    QString title = e.title;
    // CR LF is replaced before the lone CR and LF, so one line break becomes one space, not two.
    title.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    out += "SUMMARY:" + plainBytes(escaped(title)) + "\r\n";
    QString note = noteText;
    note.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Trailing line breaks are dropped, so a one-line note that ends in a break still takes the
    // plain DESCRIPTION branch.
    while (note.endsWith(QLatin1Char('\n')))
        note.chop(1);
    if (note.contains(QLatin1Char('\n'))) {
        const QByteArray head = "DESCRIPTION;ENCODING=QUOTED-PRINTABLE:";
        // The breaks go back to CR LF before encoding; QuotedPrintable is also given the length of
        // the property name that precedes the encoded text on the same line.
        note.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        out += head + QuotedPrintable(plainBytes(escaped(note)), int(head.size())) + "\r\n";
    } else {
        out += "DESCRIPTION:" + plainBytes(escaped(note)) + "\r\n";
    }
    // AALARM is written only when the alarm is on and both its date and its time are filled in.
    if (e.alarm && !e.alarmDate.trimmed().isEmpty() && !e.alarmTime.trimmed().isEmpty())
        out += "AALARM:" + VCalendarStamp(e.alarmDate, e.alarmTime).toLatin1() + "\r\n";
    out += "END:VEVENT\r\nEND:VCALENDAR";
    return out;
}

QString NotePlainText(const QByteArray &note) { return Rtf::plainText(note); }
