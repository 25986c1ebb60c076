#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class TSQLDATA;
class SystemClock;
class DesktopNotifier;

// One JU as its window shows it.
struct JuShown {
    int key = 0;
    QDate date;
    QString time;     // H:MM:SS of the moment, empty when the JU has none
    QString text;
    int kind = 0;
    int sourceKey = 0;
    int sender = 0;   // the user who wrote it
    QString heading;  // by kind, in the interface language
    // "Zobraz" is offered exactly when there is a source record, the postpone buttons only for a
    // plain reminder.
    bool canShowSource() const { return sourceKey != 0; }
    bool canPostpone() const { return kind == 0; }
};

// The user's answer in the JU window.
enum class JuChoice { Ok = 0, ShowSource = 1, In10Minutes = 2, In1Hour = 3, Tomorrow = 4 };

// The window side of the delivery: shows one JU (modal in the program) and returns the choice.
// The command line answers without a window.
class JuWindow {
public:
    virtual ~JuWindow() = default;
    virtual JuChoice ShowJu(const JuShown &ju) = 0;
};

// The minutes each postpone choice adds to the moment of now (0 for the other choices).
int JuPostponeMinutes(JuChoice choice);

// The delivery of due JUs of the logged-in user (DeliverDueJU, run by TimerJU every 10 seconds):
// the earliest pending JU is read; when its moment has come it is claimed, shown and acted on,
// then the next one, until the earliest pending one lies in the future. Reads the time from the
// injected clock and asks the injected window; owns no window.
//
// A JU is claimed by one conditional update before it is shown, so that two copies of the
// program of one user (on two computers) never both show it: the copy whose update changed the
// row shows it, the other passes on. A claimed JU is resolved; postponing makes it pending again
// with its new moment.
class JuDelivery {
public:
    JuDelivery(TSQLDATA &db, SystemClock &clock, JuWindow &window, DesktopNotifier &notifier);

    // "Zobraz": opens the record a notice is about (kinds 3–10); false when it could not be
    // opened (the record lock was refused), which ends the run. Not set: nothing opens.
    std::function<bool(int kind, int key)> openSource;
    // Whether the main window is hidden (in the tray or minimised): a desktop notification then
    // comes with each JU window.
    std::function<bool()> windowHidden;
    // Asked before each JU: false ends the run (the program is closing while a window was open).
    std::function<bool()> keepGoing;

    struct Result {
        int shown = 0;
        // A read or an update the database refused: the run ended there, and the JU is not shown
        // again until the next run.
        QString error;
    };
    Result DeliverDueJU(int userId);

    // The local wall-clock time of the injected clock.
    QDateTime Now() const;

private:
    TSQLDATA &m_db;
    SystemClock &m_clock;
    JuWindow &m_window;
    DesktopNotifier &m_notifier;
};

// The local wall-clock time of a clock, as a moment without a time zone.
QDateTime JuLocalNow(SystemClock &clock);
// The moment a JU is due: the day of DATUM and the time of CAS (0:00:00 without one). A row
// without a readable day is due at once, so that it cannot hold back the ones behind it.
QDateTime JuDueMoment(const QString &datum, const QString &cas);
