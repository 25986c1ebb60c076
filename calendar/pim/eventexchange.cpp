/*
 * Moves calendar events between the ku table and PimEvent records. On import, ImportEvents loads
 * the category names once. For each event it can find duplicates with ExistingEventQuery, converts
 * the event through ImportedEventData, adds categories matched by name and address links matched
 * by e-mail, takes a key and queues ImportEventBatch plus a note update. Everything is run in one
 * transaction at the end. On export, ReadEventsForExport reads the main rows in one query, then
 * each event's categories, note and linked addresses. ImportReportText formats the counts.
 */
#include "eventexchange.h"

#include "calendar/calendardates.h"
#include "calendar/vcalendar.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "security/rights.h"
#include "text/win1250.h"

#include <QHash>

namespace {

// The hour has no leading zero, so 9:05 becomes "9:05:00".
QString timeText(const QTime &t) { return t.toString(QStringLiteral("H:mm:ss")); }
QString dayText(const QDate &d) { return ShortDateText(dateToSerial(d)); }

// An invalid time matches only rows where the column is null. A valid one is compared as a full
// date-time on the event's day.
QString momentCondition(const QString &column, const QDate &day, const QTime &t) {
    if (!t.isValid())
        return QLatin1Char('(') + column + QStringLiteral(" is null)");
    return QLatin1Char('(') + column + QLatin1Char('=') + DateTimeToSQL(dayText(day), timeText(t)) + QLatin1Char(')');
}

QTime timeOf(const FieldText &f) {
    if (f.isNull || TimePart(f.text.trimmed()).isEmpty())
        return {};
    return TextToTime(f.text.trimmed());
}

}  // namespace

// An all-day event matches only rows with neither start nor end, whatever times it carries.
QString ExistingEventQuery(const PimEvent &e) {
    return QStringLiteral("select ku_id from ku where (datum=") + DateToSQL(e.date) + QStringLiteral(") and ")
           + momentCondition(QStringLiteral("cas_od"), e.date, e.allDay ? QTime() : e.start) + QStringLiteral(" and ")
           + momentCondition(QStringLiteral("cas_do"), e.date, e.allDay ? QTime() : e.end) + QStringLiteral(" and (nazev=")
           + QuoteStr(e.summary, 255) + QStringLiteral(")");
}

// Times are set only for events that are not all-day, and each only when valid. The alarm is
// worked back from the start: start 9:00 with 90 minutes before gives 7:30 the same day.
EventData ImportedEventData(const PimEvent &e, const EventImportOptions &o) {
    EventData d;
    d.date = dayText(e.date);
    d.wholeDay = e.allDay;
    if (!e.allDay) {
        if (e.start.isValid())
            d.timeFrom = timeText(e.start);
        if (e.end.isValid())
            d.timeTo = timeText(e.end);
    }
    d.title = e.summary;
    if (e.alarm) {
        // All-day events and missing starts count from midnight, so an all-day alarm 30 minutes
        // before falls at 23:30 on the previous day.
        const QDateTime start(e.date, e.allDay || !e.start.isValid() ? QTime(0, 0) : e.start);
        const QDateTime at = start.addSecs(-qint64(e.alarmMinutesBefore) * 60);
        d.alarm = true;
        d.alarmDate = dayText(at.date());
        d.alarmTime = timeText(at.time());
    }
    d.readGroup = o.readGroup;
    d.editGroup = o.editGroup;
    d.deleteGroup = o.deleteGroup;
    d.alarmGroup = o.alarmGroup;
    d.adminGroup = o.adminGroup;
    d.categories = o.categories;
    return d;
}

// Deleting the replaced events before saving the new one keeps the whole replacement in the
// caller's single transaction.
QStringList ImportEventBatch(const EventData &event, int key, const QList<int> &replaced, int userId) {
    QStringList batch;
    // A replaced event goes with its categories and its address links, or links to a key that no
    // longer exists would stay behind.
    for (int old : replaced)
        batch << EventDeleteBatch(old);
    batch << EventSaveBatch(event, key, userId);
    return batch;
}

EventImportReport ImportEvents(TSQLDATA &db, const QList<PimEvent> &events, const EventImportOptions &options) {
    EventImportReport report;
    // Names map to category ids. If two categories share a name, the later row wins.
    QHash<QString, int> categoryByName;
    db.Query(QStringLiteral("select KU_C_KAT_ID,KU_C_KAT_NAZEV from KU_C_KAT;"), nullptr,
             [&](const QList<FieldText> &r) { categoryByName.insert(r.at(1).text, r.at(0).text.toInt()); });
    QStringList statements;
    QList<int> keys;
    int overwritten = 0;
    for (const PimEvent &e : events) {
        ++report.read;
        QList<int> existing;
        if (options.existing != ExistingEvent::Add)
            db.Query(ExistingEventQuery(e), nullptr, [&](const QList<FieldText> &r) { existing << r.at(0).text.toInt(); });
        if (!existing.isEmpty() && options.existing == ExistingEvent::Skip)
            continue;
        EventData data = ImportedEventData(e, options);
        // An unknown name gives id 0 and counts as listed, so it is dropped. A category already
        // among the options is not added twice.
        for (const QString &name : e.categories) {
            const int id = categoryByName.value(name);
            bool listed = id == 0;
            for (const EventCategoryLink &l : data.categories)
                listed = listed || l.categoryId == id;
            if (!listed)
                data.categories << EventCategoryLink{id, false};
        }
        // Contacts without an e-mail are skipped. The address is compared in upper case with both
        // e-mail columns. Among readable entries the lowest key wins, and no address is linked
        // twice.
        for (const PimContact &c : e.contacts) {
            if (c.email.isEmpty())
                continue;
            const QString q = QuoteStr(c.email.toUpper(), 100);
            const int address = db.SelectInt(QStringLiteral("Select first 1 adresar_zakl_id from adresar_zakl where (upper(EMAIL1)=") + q
                                             + QStringLiteral(" or upper(EMAIL2)=") + q + QStringLiteral(")") + ReadFilter(QStringLiteral("adresar_zakl"), false)
                                             + QStringLiteral(" order by adresar_zakl_id;"));
            if (address > 0 && !data.addressLinks.contains(address))
                data.addressLinks << address;
        }
        QString error;
        // Key 0 aborts before anything is written. Keys taken for earlier events stay unused.
        const int key = TakeKey(db, QStringLiteral("KU_ID"), &error);
        if (key == 0) {
            report.errors << error;
            return report;
        }
        QStringList batch = ImportEventBatch(data, key, existing, options.userId);
        // The description becomes the note, written as text inside the same transaction.
        if (!e.description.isEmpty())
            batch << QStringLiteral("update ku set POZNAMKA=") + QuoteStr(e.description.left(30000)) + QStringLiteral(" where ku_id=")
                         + QString::number(key);
        statements << batch;
        // Counts events that replaced at least one existing event, not the number of events
        // deleted.
        if (!existing.isEmpty())
            ++overwritten;
        keys << key;
    }
    // All of the file or nothing: one refused statement takes back every event written before it.
    const QString error = db.RunWrite([&](TSQLDATA::Transaction &tx) -> QString {
        for (const QString &sql : statements) {
            const QString e = tx.exec(sql);
            if (!e.isEmpty())
                return sql + QLatin1Char('\n') + e;
        }
        return QString();
    });
    if (!error.isEmpty()) {
        report.errors << error;
        return report;
    }
    report.overwritten = overwritten;
    report.written = int(keys.size());
    report.keys = keys;
    db.NotifyChange();
    return report;
}

QList<PimEvent> ReadEventsForExport(TSQLDATA &db, const QDate &from, const QDate &to) {
    QList<PimEvent> events;
    QList<int> keys;
    db.Query(QStringLiteral("Select ku.ku_id,nazev,cely_den,datum,cas_od,cas_do,alarm,alarm_datum,alarm_cas from ku where (ku.datum>=")
                 + DateToSQL(from) + QStringLiteral(") and (ku.datum<=") + DateToSQL(to) + QLatin1Char(')') + ReadFilter(QStringLiteral("ku"), false)
                 + QStringLiteral(" order by ku.datum,ku.cas_od,ku.ku_id;"),
             nullptr, [&](const QList<FieldText> &r) {
                 PimEvent e;
                 keys << r.at(0).text.toInt();
                 // The uid is built from the event's key, so the same event gets the same uid on
                 // every export.
                 e.uid = QStringLiteral("ku-") + r.at(0).text + QStringLiteral("@zorva");
                 e.summary = r.at(1).text;
                 e.allDay = r.at(2).text.toInt() == 1;
                 e.date = ParseDateText(DatePart(r.at(3).text));
                 if (!e.allDay) {
                     // A missing start becomes midnight. An end before the start is raised to the
                     // start, and a missing end stays invalid.
                     e.start = timeOf(r.at(4));
                     if (!e.start.isValid())
                         e.start = QTime(0, 0);
                     const QTime end = timeOf(r.at(5));
                     if (end.isValid())
                         e.end = end < e.start ? e.start : end;
                 }
                 // The alarm is exported only when the flag is 1 and the alarm date parses; a
                 // missing alarm time counts as midnight.
                 if (r.at(6).text.toInt() == 1) {
                     const QDate alarmDate = ParseDateText(DatePart(r.at(7).text));
                     if (alarmDate.isValid()) {
                         const QTime alarmTime = timeOf(r.at(8)).isValid() ? timeOf(r.at(8)) : QTime(0, 0);
                         const QDateTime start(e.date, e.allDay ? QTime(0, 0) : e.start);
                         e.alarm = true;
                         // The minutes are the seconds from alarm to start, divided by 60 and
                         // rounded. Alarm 8:45 with start 9:00 gives 15, and an alarm after the
                         // start gives a negative count.
                         e.alarmMinutesBefore = int(qRound64(double(QDateTime(alarmDate, alarmTime).secsTo(start)) / 60.0));
                     }
                 }
                 events << e;
             });
    // keys and events were appended in the same callback, so index i in one matches index i in the
    // other.
    for (qsizetype i = 0; i < events.size(); ++i) {
        PimEvent &e = events[i];
        const QString key = QString::number(keys.at(i));
        // The main category comes first, then the categories' own order, then the name.
        db.Query(QStringLiteral("Select ku_c_kat.KU_C_KAT_NAZEV from ku_kat join ku_c_kat on (ku_kat.ku_c_kat_id=ku_c_kat.ku_c_kat_id) where "
                                "ku_kat.ku_id=")
                     + key + QStringLiteral(" order by ku_kat.hlavni desc,ku_c_kat.KU_C_KAT_PORADI,ku_c_kat.KU_C_KAT_NAZEV;"),
                 nullptr, [&](const QList<FieldText> &r) { e.categories << r.at(0).text; });
        e.description = NotePlainText(db.LoadBlob(QStringLiteral("Select POZNAMKA from ku where ku_id=") + key, QStringLiteral("POZNAMKA")));
        db.Query(QStringLiteral("Select a.NAZEV_ZKRACENY,a.NAZEV,a.TITUL,a.JMENO,a.PRIJMENI,a.EMAIL1,a.EMAIL2 from adresar_zakl a,spoj_adresar_zakl_ku s where "
                                "(s.adresar_zakl_id=a.adresar_zakl_id) and (s.ku_id=")
                     + key + QStringLiteral(") order by a.adresar_zakl_id;"),
                 nullptr, [&](const QList<FieldText> &r) {
                     // The person's title, first name and surname are joined with spaces. The full
                     // name goes in front with a comma, and the short name is used only when both
                     // are empty.
                     QStringList person;
                     for (int c : {2, 3, 4})
                         if (!r.at(c).text.trimmed().isEmpty())
                             person << r.at(c).text.trimmed();
                     QString name = person.join(QLatin1Char(' '));
                     if (!r.at(1).text.trimmed().isEmpty())
                         name = name.isEmpty() ? r.at(1).text.trimmed() : r.at(1).text.trimmed() + QStringLiteral(", ") + name;
                     if (name.isEmpty())
                         name = r.at(0).text.trimmed();
                     // EMAIL1 is preferred, and EMAIL2 is used when EMAIL1 is blank.
                     const QString email = r.at(5).text.trimmed().isEmpty() ? r.at(6).text.trimmed() : r.at(5).text.trimmed();
                     e.contacts << PimContact{name, email};
                 });
    }
    return events;
}

QString ImportReportText(const EventImportReport &r) {
    return LangText(1008) + QString::number(r.read) + QLatin1Char('\n') + LangText(1009) + QString::number(r.overwritten) + QLatin1Char('\n')
           + LangText(1010) + QString::number(r.written) + QLatin1Char('\n');
}
