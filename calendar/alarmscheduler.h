#pragma once
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>

class TSQLDATA;
class SystemClock;
class SoundPlayer;
class DesktopNotifier;
class DesktopShell;
class QTimer;

// One alarm that fires: the item ("ku" or "ukoly" and its key), the action kind
// (ALARM_TYP_AKCE: 0 dialog, 1 dialog and sound, 2 sound only, 3 open the file), the file of
// the action, the title and the moment it fires for.
struct AlarmItem {
    QString table;
    int key = 0;
    int action = 0;
    QString file;
    QString title;
    QDateTime moment;
};

// What the scheduler tells the user. Error12485 is the message "Chyba 12485" (no usable moment);
// the others say why an alarm could not do all it should.
enum class AlarmReport { Error12485, DisagreeingRow, NoSound, OpenFailed };

// The window side of the scheduler: the program opens an alarm window, the command line prints.
class AlarmSink {
public:
    virtual ~AlarmSink() = default;
    // Every alarm that fires, whatever its action, in firing order.
    virtual void fired(const AlarmItem &) {}
    // Actions 0 and 1: one alarm window per item.
    virtual void showAlarm(const AlarmItem &item) = 0;
    virtual void report(AlarmReport kind, const QString &text) = 0;
};

// The alarm scheduler of the logged-in user: finds the next alarm moment over events and tasks,
// and when the clock reaches it fires every alarm of that moment, then the next, so that alarms
// missed meanwhile fire in order on one tick, each moment once. Reads through TSQLDATA, reads the
// time from the injected clock, and acts through the injected sinks; it owns no window.
class AlarmScheduler : public QObject {
    Q_OBJECT
public:
    // timer: the 2-second timer to drive (Timer1 of the main window); null for none (tests and
    // the command line call Tick themselves).
    AlarmScheduler(TSQLDATA &db, SystemClock &clock, AlarmSink &sink, SoundPlayer &sound, DesktopNotifier &notifier,
                   DesktopShell &shell, QTimer *timer = nullptr, QObject *parent = nullptr);

    // The program's own path: its ".WAV" is the sound of an alarm without a usable file.
    void SetProgramPath(const QString &path) { m_programPath = path; }

    // The last fired moment: date DD.MM.YYYY and time H:MM:SS. Non-empty stored values replace
    // the start values ("01.01.0001", "00:00").
    void SetLastFired(const QString &date, const QString &time);
    QString LastFiredDate() const { return m_lastDate; }
    QString LastFiredTime() const { return m_lastTime; }
    // Reads the user's stored moment (uzivatel.ALARM_POSL_DATUM, ALARM_POSL_CAS).
    void LoadLastFired(int userId);
    // "update uzivatel set ALARM_POSL_CAS=%s, ALARM_POSL_DATUM=%s where uzivatel_id=%d" with the
    // moment in memory; the alarm window's close. Errors are not shown (returned for tests).
    QString StoreLastFired(int userId);
    static QString StoreLastFiredStatement(const QString &date, const QString &time, int userId);

    // The alarm-rights condition for the alias, from the current user's groups.
    static QString AlarmRightsCondition(const QString &alias);

    // Computes the next moment and sets the timer running exactly when an alarm is pending.
    void Reschedule();
    // Sets the next moment; returns the pending flag. A row whose alarm date and alarm time
    // disagree is reported once; when its moment is not later than the last fired one it is left
    // out, so the next moment always advances. A row on day 0 (no usable moment) is passed over
    // for a later one; with nothing usable left, "Chyba 12485" once and pending off.
    bool NextAlarm();
    // Fires every alarm of the next moment when it has come.
    void FireDue();
    // The timer's tick: while an alarm is pending and its moment has come, FireDue.
    void Tick();

    bool Pending() const { return m_pending; }
    QDateTime NextMoment() const { return m_next; }
    // The local wall-clock time of the injected clock, as a moment without a time zone.
    QDateTime Now() const;

private:
    struct Found {
        QDateTime moment;  // invalid when none
        int key = 0;
        bool zeroSeen = false;  // a row without a usable moment was passed over
    };
    Found firstAfterLast(const QString &table, const QString &keyColumn, const QString &activity);
    QList<AlarmItem> dueItems(const QString &table, const QString &keyColumn, const QString &activity);
    void act(const AlarmItem &item);
    void reportOnce(AlarmReport kind, const QString &key, const QString &text);
    QDateTime lastMoment() const;

    TSQLDATA &m_db;
    SystemClock &m_clock;
    AlarmSink &m_sink;
    SoundPlayer &m_sound;
    DesktopNotifier &m_notifier;
    DesktopShell &m_shell;
    QTimer *m_timer;
    QString m_programPath;
    QString m_lastDate = QStringLiteral("01.01.0001");
    QString m_lastTime = QStringLiteral("00:00");
    QDateTime m_next;
    bool m_pending = true;
    QSet<QString> m_reported;
};

// What the alarm window shows of its item: "Select * from %s where %s=%d".
struct AlarmDetails {
    bool found = false;
    int key = 0;
    QString date;   // DATUM
    QString time;   // the event's start, the task's due time
    QString title;
    QString alarm;  // alarm date + " " + alarm time
};
AlarmDetails ReadAlarmDetails(TSQLDATA &db, const QString &table, int key);
