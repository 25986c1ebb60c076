/*
 * Finds and fires calendar alarms for events (table ku) and active tasks (table ukoly). NextAlarm
 * asks each table, through firstAfterLast, for its earliest alarm later than the remembered last
 * fired moment, and keeps the earlier of the two in m_next with m_pending set. Tick, driven by the
 * optional timer, calls FireDue while that moment has passed. Each FireDue loads every row of
 * exactly that moment, hands it to the sink, performs its action, and then makes that moment the
 * last fired one. The last fired date and time live as text in m_lastDate and m_lastTime, and are
 * loaded from and stored to the user's row. Messages go through reportOnce, so each distinct key
 * reaches the sink once per scheduler.
 */
#include "alarmscheduler.h"

#include "itemstore.h"

#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "platform/clock.h"
#include "platform/notification.h"
#include "platform/shell.h"
#include "platform/sound.h"

#include <QFileInfo>
#include <QTimer>

namespace {

QString num(int n) { return QString::number(n); }

// Moments are compared as the wall clock shows them: no time zone, no summer-time step.
QDateTime naive(const QDate &date, const QTime &time) { return QDateTime(date, time, Qt::UTC); }

// Trims a value read from a dataset and treats the text NULL, in any letter case, as empty, so a
// null column and an empty one look the same to callers.
QString storedText(const QString &value) {
    const QString t = value.trimmed();
    return t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

// Day 0 of the date-time value (30.12.1899 0:00) stands for "no moment".
bool isZero(const QDateTime &moment) { return moment.date() == QDate(1899, 12, 30) && moment.time() == QTime(0, 0); }

// Day, month and year, then hours, minutes and seconds; no leading zero on day, month or hour.
QString momentText(const QDateTime &m) { return m.date().toString(QStringLiteral("d.M.yyyy")) + QLatin1Char(' ') + m.time().toString(QStringLiteral("H:mm:ss")); }

// The word for the item in the Czech message: události for ku, úkolu for every other table.
QString itemName(const QString &table) { return table == QLatin1String("ku") ? QStringLiteral("události") : QStringLiteral("úkolu"); }

}  // namespace

AlarmScheduler::AlarmScheduler(TSQLDATA &db, SystemClock &clock, AlarmSink &sink, SoundPlayer &sound, DesktopNotifier &notifier,
                               DesktopShell &shell, QTimer *timer, QObject *parent)
    : QObject(parent), m_db(db), m_clock(clock), m_sink(sink), m_sound(sound), m_notifier(notifier), m_shell(shell), m_timer(timer) {
    // Each timeout calls Tick. The timer is not started here; Reschedule and Tick start and stop
    // it.
    if (m_timer) {
        m_timer->setInterval(2000);
        connect(m_timer, &QTimer::timeout, this, &AlarmScheduler::Tick);
    }
}

// Blank values keep the current ones, so a user with nothing stored keeps the start moment
// 01.01.0001 00:00, and any real alarm counts as later.
void AlarmScheduler::SetLastFired(const QString &date, const QString &time) {
    if (!date.trimmed().isEmpty())
        m_lastDate = date.trimmed();
    if (!time.trimmed().isEmpty())
        m_lastTime = time.trimmed();
}

// With no such user row the moment in memory stays as it is; a NULL or blank column leaves its own
// part unchanged.
void AlarmScheduler::LoadLastFired(int userId) {
    TMKDATASET row;
    m_db.FillDataset(QStringLiteral("Select ALARM_POSL_DATUM,ALARM_POSL_CAS from uzivatel where uzivatel_id=") + num(userId), row);
    if (row.RecordCount() < 1)
        return;
    SetLastFired(storedText(row.ValueByName(1, QStringLiteral("ALARM_POSL_DATUM"))),
                 storedText(row.ValueByName(1, QStringLiteral("ALARM_POSL_CAS"))));
}

QString AlarmScheduler::StoreLastFiredStatement(const QString &date, const QString &time, int userId) {
    return QStringLiteral("update uzivatel set ALARM_POSL_CAS=") + QuoteStr(time, 30) + QStringLiteral(", ALARM_POSL_DATUM=") + QuoteStr(date, 30)
           + QStringLiteral(" where uzivatel_id=") + num(userId);
}

QString AlarmScheduler::StoreLastFired(int userId) { return m_db.ExecSQL(StoreLastFiredStatement(m_lastDate, m_lastTime, userId)); }

// Empty when the session has no groups, so no restriction is added. Otherwise an alarm passes when
// f_alarm is null, 0, or in the group list, which is pasted into "in (...)" as it stands and so
// must already be a comma-separated SQL list.
QString AlarmScheduler::AlarmRightsCondition(const QString &alias) {
    const QString groups = Session::groupListText();
    if (groups.trimmed().isEmpty())
        return {};
    return QStringLiteral(" and ((") + alias + QStringLiteral(".f_alarm is null) or (") + alias + QStringLiteral(".f_alarm=0) or (") + alias
           + QStringLiteral(".f_alarm in (") + groups + QStringLiteral(")))");
}

// The clock gives UTC nanoseconds. Dividing by 1,000,000 gives milliseconds, fromMSecsSinceEpoch
// turns them into local time, and naive relabels that date and time as UTC so that comparisons see
// no time zone.
QDateTime AlarmScheduler::Now() const {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(m_clock.utcNowNs() / 1000000);
    return naive(local.date(), local.time());
}

// Text that cannot be parsed falls back to 1.1.0001 and midnight, so every alarm then counts as
// later.
QDateTime AlarmScheduler::lastMoment() const {
    const QDate d = ParseDateText(m_lastDate);
    const QTime t = ParseTimeText(m_lastTime);
    return naive(d.isValid() ? d : QDate(1, 1, 1), t.isValid() ? t : QTime(0, 0));
}

// The key decides repetition, not the kind: two messages of one kind with different keys both
// reach the sink.
void AlarmScheduler::reportOnce(AlarmReport kind, const QString &key, const QString &text) {
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    m_sink.report(kind, text);
}

// The SQL filter on date and time only narrows the search. The row's moment is then rebuilt from
// its ALARM_DATUM and ALARM_CAS text and checked again here, and a row that fails is excluded by
// key on the next round.
AlarmScheduler::Found AlarmScheduler::firstAfterLast(const QString &table, const QString &keyColumn, const QString &activity) {
    const QDateTime last = lastMoment();
    const QString lastDate = DateToSQL(last.date());
    // ALARM_CAS is compared as a full date-time, so the last time is joined to the last date
    // before it goes into the SQL.
    const QString lastStamp = DateTimeToSQL(last.date().toString(QStringLiteral("dd.MM.yyyy")), last.time().toString(QStringLiteral("H:mm:ss")));
    // Rows left out: their moment is not usable (day 0) or not later than the last fired one.
    // Each round leaves one more row out, so this ends; the bound only guards against a table
    // made of nothing else.
    QList<int> skipped;
    Found none;
    for (int round = 0; round < 1000; ++round) {
        QString skip;
        // Keys passed over are excluded. Example: keys 7 and 12 give " and (ku.ku_id not in
        // (7,12))".
        if (!skipped.isEmpty()) {
            QStringList keys;
            for (int k : skipped)
                keys << num(k);
            skip = QStringLiteral(" and (") + table + QLatin1Char('.') + keyColumn + QStringLiteral(" not in (") + keys.join(QLatin1Char(','))
                   + QStringLiteral("))");
        }
        // FIRST 1 together with the order by date and then time yields the earliest candidate
        // still left.
        const QString sql = QStringLiteral("Select FIRST 1 ") + keyColumn + QStringLiteral(",alarm_datum,alarm_cas,nazev from ") + table
                            + QStringLiteral(" where ") + activity + QStringLiteral("(alarm=1) and ((alarm_datum>") + lastDate
                            + QStringLiteral(") or ((alarm_datum=") + lastDate + QStringLiteral(") and (alarm_cas>") + lastStamp
                            + QStringLiteral(")))") + AlarmRightsCondition(table) + skip + QStringLiteral(" order by alarm_datum,alarm_cas ");
        TMKDATASET row;
        m_db.FillDataset(sql, row);
        if (row.RecordCount() < 1)
            return none;
        Found f;
        // Dataset column names come back in upper case, so ku_id is looked up as KU_ID.
        f.key = row.AsInteger(1, keyColumn.toUpper());
        const QDateTime day = TextToDate(storedText(row.ValueByName(1, QStringLiteral("ALARM_DATUM"))));
        const QString stamp = storedText(row.ValueByName(1, QStringLiteral("ALARM_CAS")));
        // An empty or unreadable time counts as midnight, so the moment is the alarm day at 0:00.
        const QTime time = stamp.isEmpty() ? QTime(0, 0) : TextToTime(stamp);
        f.moment = naive(day.date(), time.isValid() ? time : QTime(0, 0));
        // ALARM_CAS holds a full date-time. When its date differs from ALARM_DATUM, the row is
        // reported once per table and key, but its moment is still built from ALARM_DATUM and the
        // time part.
        const QDateTime stampMoment = TextToDate(stamp);
        if (!stamp.isEmpty() && stampMoment.isValid() && stampMoment.date() != day.date())
            reportOnce(AlarmReport::DisagreeingRow, table + QLatin1Char(':') + num(f.key),
                       QStringLiteral("Alarm ") + itemName(table) + QStringLiteral(" „") + row.ValueByName(1, QStringLiteral("NAZEV"))
                           + QStringLiteral("“ (") + num(f.key) + QStringLiteral(") má datum alarmu ") + day.date().toString(QStringLiteral("d.M.yyyy"))
                           + QStringLiteral(" a čas alarmu ") + momentText(stampMoment)
                           + QStringLiteral(", které si neodpovídají; takový alarm se nespustí. Opravte alarm v editoru."));
        // zeroSeen tells NextAlarm that a row was passed over, which turns "nothing found" into
        // the Chyba 12485 report instead of silence.
        if (isZero(f.moment)) {
            // Not a moment at all; a later row may still be one.
            none.zeroSeen = true;
            skipped << f.key;
            continue;
        }
        if (f.moment <= last) {
            // Its moment lies behind the last fired one: taken again it would never advance.
            skipped << f.key;
            continue;
        }
        return f;
    }
    // Reached only after 1000 rounds; zeroSeen keeps whatever the rounds collected.
    return none;
}

// Both tables are searched on every call from the stored last fired moment, so the result depends
// only on that moment and the data.
bool AlarmScheduler::NextAlarm() {
    const Found event = firstAfterLast(QStringLiteral("ku"), QStringLiteral("ku_id"), QString());
    const Found task = firstAfterLast(QStringLiteral("ukoly"), QStringLiteral("ukoly_id"), QStringLiteral("(aktivni=1) and "));
    const bool eventUsable = event.moment.isValid();
    const bool taskUsable = task.moment.isValid();
    // Neither table has any candidate: pending goes off without a message.
    if (!eventUsable && !taskUsable && !event.zeroSeen && !task.zeroSeen) {
        m_pending = false;
        return false;
    }
    if (!eventUsable && !taskUsable) {
        // Without this the timer would show the message on every tick.
        m_pending = false;
        // The key contains the last fired moment, so the message appears once for each last
        // moment, not once forever.
        reportOnce(AlarmReport::Error12485, QStringLiteral("12485:") + m_lastDate + QLatin1Char(' ') + m_lastTime, QStringLiteral("Chyba 12485"));
        return false;
    }
    // On a tie either moment is the same, and dueItems loads the rows of both tables for it.
    if (eventUsable && taskUsable)
        m_next = task.moment <= event.moment ? task.moment : event.moment;
    else
        m_next = eventUsable ? event.moment : task.moment;
    m_pending = true;
    return true;
}

// Loads every alarm row whose date and time equal m_next exactly, with the same activity and
// rights conditions as firstAfterLast. The table name is selected as a quoted literal so that each
// row names its table.
QList<AlarmItem> AlarmScheduler::dueItems(const QString &table, const QString &keyColumn, const QString &activity) {
    const QString date = m_next.date().toString(QStringLiteral("dd.MM.yyyy"));
    const QString sql = QStringLiteral("Select ") + keyColumn + QStringLiteral(" as id,") + QuoteStr(table)
                        + QStringLiteral(" as tabulka,alarm_typ_akce,alarm_akce,nazev from ") + table + QStringLiteral(" where ") + activity
                        + QStringLiteral("(alarm=1) and ((alarm_datum=") + DateToSQL(m_next.date()) + QStringLiteral(") and (alarm_cas=")
                        + DateTimeToSQL(date, m_next.time().toString(QStringLiteral("H:mm:ss"))) + QStringLiteral("))")
                        + AlarmRightsCondition(table) + QStringLiteral(" order by alarm_datum,alarm_cas,") + keyColumn;
    TMKDATASET rows;
    m_db.FillDataset(sql, rows);
    QList<AlarmItem> out;
    for (int r = 1; r <= rows.RecordCount(); ++r) {
        AlarmItem item;
        item.table = table;
        item.key = rows.AsInteger(r, QStringLiteral("ID"));
        item.action = TextToInt(storedText(rows.ValueByName(r, QStringLiteral("ALARM_TYP_AKCE"))));
        item.file = storedText(rows.ValueByName(r, QStringLiteral("ALARM_AKCE")));
        item.title = rows.ValueByName(r, QStringLiteral("NAZEV"));
        item.moment = m_next;
        out << item;
    }
    return out;
}

// Actions 0 and 1 open the alarm window and a desktop notification, 1 and 2 play a sound, and 3
// opens the file through the shell. Action 1 runs both of the first two blocks; any other value
// does nothing.
void AlarmScheduler::act(const AlarmItem &item) {
    if (item.action == 0 || item.action == 1) {
        m_sink.showAlarm(item);
        m_notifier.notify(QStringLiteral("Zorva - Alarm"), momentText(item.moment) + QLatin1Char('\n') + item.title);
    }
    if (item.action == 1 || item.action == 2) {
        QString file = item.file.trimmed();
        // A missing path, or one that is not a file, falls back to the program's own sound: a
        // program at dir/prog.exe gives dir/prog.WAV.
        if (file.isEmpty() || !QFileInfo(file).isFile()) {
            const QFileInfo program(m_programPath);
            file = program.path() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".WAV");
        }
        if (m_programPath.isEmpty() || !QFileInfo(file).isFile()) {
            // The key is the item's own file text, so each missing sound is announced once.
            reportOnce(AlarmReport::NoSound, QStringLiteral("nosound:") + item.file.trimmed(),
                       QStringLiteral("Zvuk alarmu nelze přehrát: soubor „") + item.file.trimmed()
                           + QStringLiteral("“ neexistuje a zvuk programu (") + file + QStringLiteral(") také ne. Alarm proběhne bez zvuku."));
        } else {
            QString error;
            if (!m_sound.play(file, &error))
                reportOnce(AlarmReport::NoSound, QStringLiteral("sound:") + error, error + QStringLiteral(" Alarm proběhne bez zvuku."));
        }
    }
    if (item.action == 3) {
        const QString file = item.file.trimmed();
        // Action 3 with an empty file does nothing and reports nothing.
        if (!file.isEmpty() && !m_shell.open(file))
            reportOnce(AlarmReport::OpenFailed, QStringLiteral("open:") + file, QStringLiteral("Soubor alarmu nelze otevřít: ") + file);
    }
}

// Recomputes the next moment on every call and fires nothing until it has come. Events fire before
// tasks. Recording the moment afterwards is what makes the next NextAlarm look past it; it stays
// in memory until StoreLastFired writes it.
void AlarmScheduler::FireDue() {
    if (!NextAlarm() || Now() < m_next)
        return;
    const QList<AlarmItem> items = dueItems(QStringLiteral("ku"), QStringLiteral("ku_id"), QString())
                                   + dueItems(QStringLiteral("ukoly"), QStringLiteral("ukoly_id"), QStringLiteral("(aktivni=1) and "));
    for (const AlarmItem &item : items) {
        m_sink.fired(item);
        act(item);
    }
    // Kept in the text forms that lastMoment parses back, dd.MM.yyyy and H:mm:ss.
    m_lastTime = m_next.time().toString(QStringLiteral("H:mm:ss"));
    m_lastDate = m_next.date().toString(QStringLiteral("dd.MM.yyyy"));
}

void AlarmScheduler::Reschedule() {
    // Its return value is not needed here, because NextAlarm also sets m_pending.
    NextAlarm();
    if (m_timer) {
        if (m_pending)
            m_timer->start();
        else
            m_timer->stop();
    }
}

// Stopping the timer first means no timeout arrives while alarms are being fired.
void AlarmScheduler::Tick() {
    if (m_timer)
        m_timer->stop();
    // Every FireDue moves the next moment past the one it fired, so this ends; the bound only
    // keeps a broken database from holding the program.
    for (int round = 0; round < 100000 && m_pending && m_next.isValid() && Now() >= m_next; ++round)
        FireDue();
    // Restarted only while an alarm is still pending; otherwise the next Reschedule has to start
    // it again.
    if (m_timer && m_pending)
        m_timer->start();
}

// Any table name other than ku, in any letter case, reads ukoly. The key column is the table name
// plus "_id". A missing row returns found false with the defaults. The time shown is CAS_OD for
// events and CAS_DO for tasks.
AlarmDetails ReadAlarmDetails(TSQLDATA &db, const QString &table, int key) {
    AlarmDetails d;
    const bool isEvent = table.compare(QLatin1String("ku"), Qt::CaseInsensitive) == 0;
    const QString t = isEvent ? QStringLiteral("ku") : QStringLiteral("ukoly");
    TMKDATASET row;
    db.FillDataset(QStringLiteral("Select * from ") + t + QStringLiteral(" where ") + t + QStringLiteral("_id=") + num(key), row);
    if (row.RecordCount() < 1)
        return d;
    d.found = true;
    d.key = key;
    d.date = ItemStore::StoredDatePart(row.ValueByName(1, QStringLiteral("DATUM")));
    d.time = ItemStore::StoredTimePart(row.ValueByName(1, isEvent ? QStringLiteral("CAS_OD") : QStringLiteral("CAS_DO")));
    d.title = row.ValueByName(1, QStringLiteral("NAZEV"));
    d.alarm = ItemStore::StoredDatePart(row.ValueByName(1, QStringLiteral("ALARM_DATUM"))) + QLatin1Char(' ')
              + ItemStore::StoredTimePart(row.ValueByName(1, QStringLiteral("ALARM_CAS")));
    return d;
}
