/*
 * Reads the events of a date range into FromToEvent values and turns them into the rows of a
 * From–To list, optionally interleaved with free slots. ReadFromToEvents maps each result row by
 * column position, in the order of the column list in FromToQuery, then sorts by start. FromToRows
 * needs that order: it generates the slot moments, then merges slots and events while tracking the
 * latest end seen so far. FreeSlotTexts reruns FromToRows for a single day and keeps only the free
 * rows.
 */
#include "fromtolist.h"

#include "calendardates.h"
#include "eventquery.h"
#include "data/sqldata.h"
#include "data/sqltext.h"

namespace {

// Day and month have no leading zero, hours, minutes and seconds two digits each.
QString stamp(const QDateTime &m) { return m.toString(QStringLiteral("d.M.yyyy HH:mm:ss")); }

// A start text that does not parse, empty included, becomes the event's day at 0:00.
QDateTime moment(const QString &text, const QDate &fallbackDay) {
    const QDateTime m = TextToDate(text);
    if (m.isValid())
        return m;
    return QDateTime(fallbackDay, QTime(0, 0));
}

}  // namespace

QString FromToQuery(const QString &categoryList, bool mainCategoryMode, const QDate &from, const QDate &to, bool showInactive) {
    return EventQuery(QStringLiteral("ku.ku_id as ku,ku_c_kat_barva,cas_od,nazev,cas_do,ku.datum"), categoryList, false, mainCategoryMode,
                      dateToSerial(from), dateToSerial(to), showInactive);
}

QList<FromToEvent> ReadFromToEvents(TSQLDATA &db, const QString &categoryList, bool mainCategoryMode, const QDate &from, const QDate &to,
                                    bool showInactive) {
    QList<FromToEvent> events;
    db.Query(FromToQuery(categoryList, mainCategoryMode, from, to, showInactive), nullptr, [&](const QList<FieldText> &r) {
        FromToEvent e;
        e.key = r.at(0).text.toInt();
        e.colour = r.at(1).text.toInt();
        // The event's day comes from the date part of ku.datum in column 5.
        const QDate day = ParseDateText(DatePart(r.at(5).text));
        e.start = moment(r.at(2).text, day);
        // Only the time of the end column counts; it belongs to the event's own day.
        if (!r.at(4).isNull && !TimePart(r.at(4).text).isEmpty())
            e.end = QDateTime(e.start.date(), TextToTime(r.at(4).text));
        e.title = r.at(3).text;
        events.append(e);
    });
    // The engine orders by the start column; an event without one sorts by its day.
    std::stable_sort(events.begin(), events.end(), [](const FromToEvent &a, const FromToEvent &b) { return a.start < b.start; });
    return events;
}

QList<FromToRow> FromToRows(const QList<FromToEvent> &events, const QDate &from, const QDate &to, bool showFree) {
    QList<FromToRow> rows;
    QList<QDateTime> slots;
    if (showFree) {
        const QDateTime stop(to, QTime(22, 59));
        // For one day the clock gives 0:00 to 5:00 hourly, 6:00 to 18:30 half-hourly, then 19:00,
        // 20:00, 21:00 and 22:00; 23:00 is not below 22:59 and stops it. Over several days the
        // walk runs on through midnight into the next day.
        for (QDateTime c(from, QTime(0, 0)); c < stop;) {
            bool taken = false;
            // A slot is dropped only when an event starts at exactly that moment; an event at 9:10
            // hides neither 9:00 nor 9:30.
            for (const FromToEvent &e : events)
                if (e.start == c) {
                    taken = true;
                    break;
                }
            if (!taken)
                slots.append(c);
            const int h = c.time().hour();
            c = c.addSecs(h >= 6 && h < 19 ? 30 * 60 : 60 * 60);
        }
    }
    // Merge in time order; a slot is hidden while an event above it still runs.
    QDateTime runsUntil;
    qsizetype s = 0;
    // Emits the slots earlier than limit, or all that remain when limit is null. s only moves
    // forward, so each slot is looked at once, and a slot is skipped while it is before the latest
    // end so far.
    const auto flushSlotsBefore = [&](const QDateTime *limit) {
        for (; s < slots.size() && (!limit || slots.at(s) < *limit); ++s) {
            const QDateTime &slot = slots.at(s);
            if (runsUntil.isValid() && slot < runsUntil)
                continue;
            FromToRow r;
            r.start = slot;
            r.when = stamp(slot) + QLatin1Char('*');
            rows.append(r);
        }
    };
    for (const FromToEvent &e : events) {
        flushSlotsBefore(&e.start);
        FromToRow r;
        r.key = e.key;
        r.colour = e.colour;
        r.start = e.start;
        r.title = e.title;
        r.when = stamp(e.start);
        if (e.end.isValid()) {
            r.when += QStringLiteral(" - ") + e.end.time().toString(QStringLiteral("HH:mm:ss"));
            r.tall = true;
            // runsUntil only grows. After an event from 9:00 to 11:00, the slots 9:30, 10:00 and
            // 10:30 are hidden and 11:00 shows.
            if (!runsUntil.isValid() || e.end > runsUntil)
                runsUntil = e.end;
        }
        rows.append(r);
    }
    // Slots after the last event still appear.
    flushSlotsBefore(nullptr);
    return rows;
}

QStringList FreeSlotTexts(const QList<FromToEvent> &events, const QDate &day) {
    QStringList out;
    // from and to are the same day, so the clock stops before 22:59 of that day.
    for (const FromToRow &r : FromToRows(events, day, day, true))
        if (r.freeSlot())
            out << r.start.time().toString(QStringLiteral("H:mm"));
    return out;
}
