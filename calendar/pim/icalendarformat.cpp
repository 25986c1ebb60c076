/*
 * Reads iCalendar bytes through libical into a flat list of PimEvent occurrences in the computer's
 * local time, and writes PimEvents back as VEVENTs. When reading, parse yields the VCALENDARs, and
 * each VEVENT goes through expandEvent. expandEvent resolves the event's zone, end and alarm,
 * gathers starts from DTSTART, RRULE and RDATE, drops EXDATE and overridden moments through
 * MomentSet, and hands each remaining start to appendOccurrence. When writing, eventComponent
 * builds one VEVENT per event. MergeICalendar and ClearICalendar edit the first VCALENDAR of an
 * existing text, or of a new one, and serialise it.
 */
#include "icalendarformat.h"

#include <libical/ical.h>

#include <QHash>
#include <QSet>
#include <QTimeZone>

#include <memory>

namespace {

// Lets Component own a parse result or a built calendar, freeing it with libical's own free
// function on every return path.
struct ComponentDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// A null pointer from a libical getter gives a null QString; any other text is decoded as UTF-8.
QString text(const char *s) { return s ? QString::fromUtf8(s) : QString(); }

// The zone of a time property's TZID: the file's VTIMEZONE, else the system's zone data.
const icaltimezone *zoneOf(icalproperty *p, icalcomponent *root) {
    // Only the first TZID parameter of the property is consulted.
    icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    if (!tzid)
        return nullptr;
    const char *name = icalparameter_get_tzid(tzid);
    if (!name)
        return nullptr;
    // The file's own VTIMEZONE is tried first, so its rules win over system data of the same name;
    // a null root skips this step.
    if (root)
        if (icaltimezone *z = icalcomponent_get_timezone(root, name))
            return z;
    // May give null for a name libical does not know, and withZone then leaves the time floating.
    return icaltimezone_get_builtin_timezone(name);
}

// Attaches the TZID's zone to a time that carries none. Dates, UTC times and already zoned times
// pass unchanged, so callers must apply it before localMoment, which converts only times that
// carry a zone.
icaltimetype withZone(icaltimetype t, icalproperty *p, icalcomponent *root) {
    if (icaltime_is_date(t) || icaltime_is_utc(t) || icaltime_get_timezone(t))
        return t;
    if (const icaltimezone *z = zoneOf(p, root))
        icaltime_set_timezone(&t, z);
    return t;
}

// A time of the file as a moment of this computer's clock. A zone libical does not know is tried
// with Qt's zone data before the time is taken as floating.
QDateTime localMoment(icaltimetype t, const QString &tzidName) {
    // A zoned time is first moved to UTC so the UTC branch below handles it: 10:00 in a zone at
    // UTC+2 becomes 08:00Z, then the computer's local time.
    if (icaltime_get_timezone(t) && !icaltime_is_utc(t))
        t = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
    const QDate d(t.year, t.month, t.day);
    const QTime tm(t.hour, t.minute, t.second);
    if (icaltime_is_utc(t))
        return QDateTime(d, tm, QTimeZone::utc()).toLocalTime();
    // Reached only by times without a libical zone, either floating or with a TZID libical did not
    // resolve; the name is then tried as a Qt zone id.
    if (!tzidName.isEmpty()) {
        // Each construction reads the zone's data from disk, and a rule asks once per occurrence.
        thread_local QHash<QString, QTimeZone> zones;
        // Invalid zones are cached too, so an unknown name is built only once per thread.
        auto found = zones.constFind(tzidName);
        if (found == zones.constEnd())
            found = zones.insert(tzidName, QTimeZone(tzidName.toUtf8()));
        const QTimeZone &zone = *found;
        if (zone.isValid())
            return QDateTime(d, tm, zone).toLocalTime();
    }
    // A floating time keeps its wall-clock value as local time.
    return QDateTime(d, tm);
}

// Gives the property's TZID text, empty for a null property or one without TZID; localMoment uses
// it as the Qt fallback name.
QString tzidOf(icalproperty *p) {
    icalparameter *tzid = p ? icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER) : nullptr;
    return tzid ? text(icalparameter_get_tzid(tzid)) : QString();
}

// The fields every occurrence of one VEVENT shares.
PimEvent sharedFields(icalcomponent *ev) {
    PimEvent e;
    e.uid = text(icalcomponent_get_uid(ev));
    e.summary = text(icalcomponent_get_summary(ev));
    e.description = text(icalcomponent_get_description(ev));
    // Each CATEGORIES value is split on commas and trimmed, so "Work,Home" gives two categories.
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_CATEGORIES_PROPERTY))
        for (const QString &c : text(icalproperty_get_categories(p)).split(QLatin1Char(','), Qt::SkipEmptyParts))
            e.categories << c.trimmed();
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_ATTENDEE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_ATTENDEE_PROPERTY)) {
        PimContact c;
        const QString address = text(icalproperty_get_attendee(p));
        // Only mailto: addresses fill email, with the seven-character prefix cut off; any other
        // URI leaves email empty.
        if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
            c.email = address.mid(7);
        // The CN parameter gives the name; without it the address is used, and both may end up
        // empty.
        c.name = text(icalproperty_get_parameter_as_string(p, "CN"));
        if (c.name.isEmpty())
            c.name = c.email;
        e.contacts << c;
    }
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_CONTACT_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_CONTACT_PROPERTY))
        e.contacts << PimContact{text(icalproperty_get_contact(p)), {}};
    return e;
}

// Seconds from the start to the alarm's trigger (negative before it); nullopt without an alarm.
std::optional<qint64> alarmOffset(icalcomponent *ev, icaltimetype start, qint64 durationSecs, icalcomponent *root) {
    // Only the first VALARM and its first TRIGGER are read.
    icalcomponent *alarm = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT);
    if (!alarm)
        return std::nullopt;
    icalproperty *p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!p)
        return std::nullopt;
    const icaltriggertype trigger = icalproperty_get_trigger(p);
    // An absolute trigger is measured between the two local moments: with a start at 10:00 and a
    // trigger at 09:45 the offset is -900.
    if (!icaltime_is_null_time(trigger.time)) {
        const QDateTime at = localMoment(withZone(trigger.time, p, root), tzidOf(p));
        return localMoment(start, {}).secsTo(at);
    }
    // A relative trigger counts from the start unless RELATED=END adds the duration: -PT15M on a
    // 3600 s event gives 2700.
    qint64 offset = icaldurationtype_as_int(trigger.duration);
    const char *related = icalproperty_get_parameter_as_string(p, "RELATED");
    if (related && qstricmp(related, "END") == 0)
        offset += durationSecs;
    return offset;
}

// An inclusive range of local dates; an invalid bound is open, so a Window with both bounds
// invalid contains every date.
struct Window {
    QDate from, to;  // invalid: no bound
    bool contains(const QDate &d) const { return (!from.isValid() || d >= from) && (!to.isValid() || d <= to); }
};

// Turns one occurrence start into PimEvents, keeping only those whose local date falls in the
// window.
void appendOccurrence(QList<PimEvent> &out, const PimEvent &shared, icaltimetype start, const QString &tzid, qint64 durationSecs,
                      std::optional<qint64> alarm, const Window &window) {
    if (icaltime_is_date(start)) {
        // An all-day event of several days is one event a day.
        const QDate first(start.year, start.month, start.day);
        // Whole days of the duration, at least one: 172800 s gives two events, and a duration of
        // zero or below gives one. The loop stops at 366.
        const qint64 days = qMax<qint64>(1, durationSecs / 86400);
        for (qint64 i = 0; i < days && i < 366; ++i) {
            const QDate d = first.addDays(i);
            // Each day is tested on its own, so a multi-day event that begins before the range
            // still yields its days inside it.
            if (!window.contains(d))
                continue;
            PimEvent e = shared;
            e.date = d;
            e.allDay = true;
            if (alarm) {
                e.alarm = true;
                // The offset is negated into minutes before the start: -900 s gives 15, and
                // integer division truncates -90 s to 1.
                e.alarmMinutesBefore = int(-*alarm / 60);
            }
            out << e;
        }
        return;
    }
    const QDateTime s = localMoment(start, tzid);
    // A timed occurrence is kept or dropped by the local date of its start only.
    if (!window.contains(s.date()))
        return;
    PimEvent e = shared;
    e.date = s.date();
    e.start = s.time();
    // A duration of -1 (no DTEND or DURATION) leaves end invalid, and 0 sets the end to the start.
    if (durationSecs > 0) {
        const QDateTime end = s.addSecs(durationSecs);
        // The end is a time of the event's own day; one past midnight stops at the day's end.
        e.end = end.date() == s.date() ? end.time() : QTime(23, 59, 0);
    } else if (durationSecs == 0) {
        e.end = e.start;
    }
    if (alarm) {
        e.alarm = true;
        e.alarmMinutesBefore = int(-*alarm / 60);
    }
    out << e;
}

// Moments as sameMoment compares them (a date matches any time of its day), looked up in constant
// time: a rule may give thousands of occurrences, and comparing each with all before it took
// minutes for a rule by the minute.
class MomentSet {
public:
    // A date matches any stored value on that day; a time matches a stored date of its day or the
    // identical stored moment.
    bool contains(icaltimetype t) const {
        const QByteArray day = dayKey(t);
        if (icaltime_is_date(t))
            return m_days.contains(day);
        return m_dateDays.contains(day) || m_moments.contains(momentKey(t));
    }
    // Every value records its day, so a later date lookup finds it; dates and timed moments are
    // also kept apart for the lookups of timed values.
    void insert(icaltimetype t) {
        const QByteArray day = dayKey(t);
        m_days.insert(day);
        if (icaltime_is_date(t))
            m_dateDays.insert(day);
        else
            m_moments.insert(momentKey(t));
    }

private:
    // Keys are built from UTC, so one moment written in two zones gives one key, and a timed
    // value's day key is its UTC day.
    static icaltimetype utc(icaltimetype t) { return icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone()); }
    static QByteArray dayKey(icaltimetype t) {
        const icaltimetype u = utc(t);
        return QByteArray::number(u.year) + '-' + QByteArray::number(u.month) + '-' + QByteArray::number(u.day);
    }
    static QByteArray momentKey(icaltimetype t) {
        const icaltimetype u = utc(t);
        return dayKey(t) + ' ' + QByteArray::number(u.hour) + ':' + QByteArray::number(u.minute) + ':' + QByteArray::number(u.second);
    }
    QSet<QByteArray> m_days;      // every moment's day
    QSet<QByteArray> m_dateDays;  // the days given as dates
    QSet<QByteArray> m_moments;   // the moments given with a time
};

// Dates compare by day only, so a date start matches any time of that day.
bool sameMoment(icaltimetype a, icaltimetype b) {
    if (icaltime_is_date(a) || icaltime_is_date(b))
        return icaltime_compare_date_only(a, b) == 0;
    return icaltime_compare(a, b) == 0;
}

// Expands one VEVENT into occurrences appended to out; overridden holds the RECURRENCE-ID moments
// of its UID to skip.
void expandEvent(QList<PimEvent> &out, icalcomponent *ev, icalcomponent *root, const Window &window,
                 const QList<icaltimetype> &overridden) {
    icalproperty *startProp = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
    if (!startProp)
        return;
    // The start gets its zone before the duration, the alarm and the rule iterator read it.
    const icaltimetype start = withZone(icalproperty_get_dtstart(startProp), startProp, root);
    const QString tzid = tzidOf(startProp);
    // -1 marks an event without an end; alarmOffset receives 0 in that case through qMax.
    qint64 duration = -1;  // no end
    if (icalproperty *endProp = icalcomponent_get_first_property(ev, ICAL_DTEND_PROPERTY)) {
        const icaltimetype end = withZone(icalproperty_get_dtend(endProp), endProp, root);
        // For a date start the duration is whole days times 86400 (DTEND two days later gives
        // 172800); timed ends are measured between local moments, so a clock change counts.
        duration = icaltime_is_date(start) ? qint64(QDate(start.year, start.month, start.day).daysTo(QDate(end.year, end.month, end.day))) * 86400
                                           : localMoment(start, tzid).secsTo(localMoment(end, tzidOf(endProp)));
    } else if (icalproperty *d = icalcomponent_get_first_property(ev, ICAL_DURATION_PROPERTY)) {
        duration = icaldurationtype_as_int(icalproperty_get_duration(d));
    } else if (icaltime_is_date(start)) {
        // An all-day event without an end lasts one day.
        duration = 86400;
    }
    const std::optional<qint64> alarm = alarmOffset(ev, start, qMax<qint64>(0, duration), root);
    const PimEvent shared = sharedFields(ev);

    // Holds the moments this event must not produce: those replaced by override VEVENTs, which are
    // expanded on their own, and each EXDATE.
    MomentSet excluded;
    for (const icaltimetype &t : overridden)
        excluded.insert(t);
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_EXDATE_PROPERTY))
        excluded.insert(withZone(icalproperty_get_exdate(p), p, root));

    QList<icaltimetype> starts{start};
    // A rule without an end stops at the range's end, or a year after today without a range.
    const QDate last = window.to.isValid() ? window.to : QDate::currentDate().addYears(1);
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_RRULE_PROPERTY)) {
        // The iterator runs from the zoned DTSTART; a rule it cannot build is skipped.
        icalrecur_iterator *it = icalrecur_iterator_new(icalproperty_get_rrule(p), start);
        if (!it)
            continue;
        // At most 20000 occurrences an event, however many rules it has.
        for (int n = 0; n < 20000 && starts.size() < 20000; ++n) {
            const icaltimetype next = icalrecur_iterator_next(it);
            if (icaltime_is_null_time(next))
                break;
            // Compared by local date, the same date the window test later uses.
            const QDate day = icaltime_is_date(next) ? QDate(next.year, next.month, next.day) : localMoment(next, tzid).date();
            // The iterator yields ascending starts, so nothing after this one can come before the
            // bound.
            if (day > last)
                break;
            // A result equal to DTSTART is skipped because DTSTART is already the first entry of
            // starts.
            if (!sameMoment(next, start))
                starts << next;
        }
        icalrecur_iterator_free(it);
    }
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype r = icalproperty_get_rdate(p);
        // For an RDATE given as a PERIOD, only its start is used; the event's own duration still
        // applies.
        const icaltimetype t = icaltime_is_null_time(r.time) ? r.period.start : r.time;
        if (!icaltime_is_null_time(t))
            starts << withZone(t, p, root);
    }
    // Rules, RDATEs and DTSTART can repeat a moment; done keeps the first of each, and excluded
    // drops overridden and EXDATE moments.
    MomentSet done;
    for (const icaltimetype &s : starts) {
        if (excluded.contains(s) || done.contains(s))
            continue;
        done.insert(s);
        appendOccurrence(out, shared, s, tzid, duration, alarm, window);
    }
}

// The VCALENDARs of a parse result: the root itself, or the calendars under libical's XROOT.
QList<icalcomponent *> calendars(icalcomponent *root) {
    // A VCALENDAR root is used as it stands; any other root is searched for VCALENDAR children, so
    // an empty list means no calendar.
    QList<icalcomponent *> result;
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        result << root;
    else
        for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            result << c;
    return result;
}

Component parse(const QByteArray &bytes, QString *error) {
    // Makes libical report damaged input through its results instead of aborting the program.
    icalerror_set_errors_are_fatal(0);
    Component root(icalparser_parse_string(bytes.constData()));
    // Fails when libical returns nothing or no VCALENDAR; error may be null.
    if (!root || calendars(root.get()).isEmpty()) {
        if (error)
            *error = QStringLiteral("Soubor není kalendář ve formátu iCalendar.");
        return nullptr;
    }
    return root;
}

icaltimetype utcTime(const QDateTime &local) {
    // Epoch seconds become a UTC value, which is why timed events are written in UTC.
    return icaltime_from_timet_with_zone(time_t(local.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

icaltimetype dateValue(const QDate &d) {
    // A null date is already date-only, so only year, month and day need setting.
    icaltimetype t = icaltime_null_date();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    return t;
}

// The caller owns the returned component until it is added to a calendar.
icalcomponent *eventComponent(const PimEvent &e, const QDateTime &stamp) {
    icalcomponent *ev = icalcomponent_new_vevent();
    icalcomponent_add_property(ev, icalproperty_new_uid(e.uid.toUtf8().constData()));
    icalcomponent_add_property(ev, icalproperty_new_dtstamp(utcTime(stamp)));
    icalcomponent_add_property(ev, icalproperty_new_summary(e.summary.toUtf8().constData()));
    QDateTime start;
    if (e.allDay) {
        // An all-day event's DTEND is the next day, an exclusive end that reads back as 86400 s,
        // one day.
        start = QDateTime(e.date, QTime(0, 0));
        icalcomponent_add_property(ev, icalproperty_new_dtstart(dateValue(e.date)));
        icalcomponent_add_property(ev, icalproperty_new_dtend(dateValue(e.date.addDays(1))));
    } else {
        // A missing start time is written as midnight.
        start = QDateTime(e.date, e.start.isValid() ? e.start : QTime(0, 0));
        icalcomponent_add_property(ev, icalproperty_new_dtstart(utcTime(start)));
        if (e.end.isValid())
            icalcomponent_add_property(ev, icalproperty_new_dtend(utcTime(QDateTime(e.date, qMax(e.end, start.time())))));
    }
    if (!e.description.isEmpty())
        icalcomponent_add_property(ev, icalproperty_new_description(e.description.toUtf8().constData()));
    for (const QString &c : e.categories)
        icalcomponent_add_property(ev, icalproperty_new_categories(c.toUtf8().constData()));
    for (const PimContact &c : e.contacts) {
        icalcomponent_add_property(ev, icalproperty_new_contact(c.name.toUtf8().constData()));
        if (!c.email.isEmpty()) {
            icalproperty *a = icalproperty_new_attendee((QStringLiteral("mailto:") + c.email).toUtf8().constData());
            icalproperty_add_parameter(a, icalparameter_new_cn(c.name.toUtf8().constData()));
            icalcomponent_add_property(ev, a);
        }
    }
    if (e.alarm) {
        icalcomponent *alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(e.summary.toUtf8().constData()));
        icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        // Minutes before the start become a negative relative trigger: 15 gives -PT15M, which
        // alarmOffset reads back as 15.
        trigger.duration = icaldurationtype_from_int(-e.alarmMinutesBefore * 60);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(ev, alarm);
    }
    return ev;
}

Component newCalendar() {
    Component cal(icalcomponent_new_vcalendar());
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//Zorva//Kalendar//CS"));
    return cal;
}

QByteArray serialise(icalcomponent *cal) {
    // The _r variant hands the caller a buffer, which is freed once copied.
    char *s = icalcomponent_as_ical_string_r(cal);
    const QByteArray out(s);
    icalmemory_free_buffer(s);
    return out;
}

}  // namespace

// Works in two passes per calendar, because an override VEVENT may come before or after the VEVENT
// it changes.
std::optional<QList<PimEvent>> ParseICalendar(const QByteArray &bytes, const QDate &from, const QDate &to, QString *error) {
    Component root = parse(bytes, error);
    if (!root)
        return std::nullopt;
    const Window window{from, to};
    QList<PimEvent> out;
    for (icalcomponent *cal : calendars(root.get())) {
        // Changed single occurrences (RECURRENCE-ID) replace the rule's occurrence of that moment.
        QHash<QString, QList<icaltimetype>> overridden;
        for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
            if (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY))
                overridden[text(icalcomponent_get_uid(ev))] << withZone(icalproperty_get_recurrenceid(p), p, cal);
        for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            const bool isOverride = icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY) != nullptr;
            // An override is expanded without exclusions; any other VEVENT skips the RECURRENCE-ID
            // moments of its UID.
            expandEvent(out, ev, cal, window, isOverride ? QList<icaltimetype>{} : overridden.value(text(icalcomponent_get_uid(ev))));
        }
    }
    // The sort is stable, so events with equal date and start keep their file and expansion order.
    std::stable_sort(out.begin(), out.end(), [](const PimEvent &a, const PimEvent &b) {
        return a.date != b.date ? a.date < b.date : a.start < b.start;
    });
    return out;
}

QByteArray WriteICalendar(const QList<PimEvent> &events, const QDateTime &stamp) {
    Component cal = newCalendar();
    for (const PimEvent &e : events)
        icalcomponent_add_component(cal.get(), eventComponent(e, stamp));
    return serialise(cal.get());
}

std::optional<QByteArray> MergeICalendar(const QByteArray &existing, const QList<PimEvent> &events, const QDateTime &stamp,
                                         QString *error) {
    // An empty or whitespace-only text starts a new calendar; otherwise a parse failure returns
    // nullopt with error.
    Component root = existing.trimmed().isEmpty() ? newCalendar() : parse(existing, error);
    if (!root)
        return std::nullopt;
    // Only the first VCALENDAR is edited, and only it is serialised.
    icalcomponent *cal = calendars(root.get()).first();
    QSet<QString> uids;
    for (const PimEvent &e : events)
        uids.insert(e.uid);
    // The events are collected before any removal, so cal is not changed while its children are
    // iterated.
    QList<icalcomponent *> replaced;
    for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
        if (uids.contains(text(icalcomponent_get_uid(ev))))
            replaced << ev;
    for (icalcomponent *ev : replaced) {
        icalcomponent_remove_component(cal, ev);
        icalcomponent_free(ev);
    }
    // New events are appended in the given order, after the events that remain.
    for (const PimEvent &e : events)
        icalcomponent_add_component(cal, eventComponent(e, stamp));
    return serialise(cal);
}

// removed must not be null; it is zeroed before any failure can return.
std::optional<QByteArray> ClearICalendar(const QByteArray &existing, int *removed, QString *error) {
    *removed = 0;
    Component root = existing.trimmed().isEmpty() ? newCalendar() : parse(existing, error);
    if (!root)
        return std::nullopt;
    icalcomponent *cal = calendars(root.get()).first();
    QList<icalcomponent *> events;
    for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
        events << ev;
    // Removal runs after collection, as in MergeICalendar; each removed VEVENT is counted.
    for (icalcomponent *ev : events) {
        icalcomponent_remove_component(cal, ev);
        icalcomponent_free(ev);
        ++*removed;
    }
    return serialise(cal);
}
