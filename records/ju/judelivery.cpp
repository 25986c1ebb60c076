#include "judelivery.h"

#include "justatements.h"

#include "data/sqldata.h"
#include "data/sqltext.h"
#include "platform/clock.h"
#include "platform/notification.h"

namespace {

// Moments are compared as the wall clock shows them: no time zone, no summer-time step.
QDateTime naive(const QDate &date, const QTime &time) { return QDateTime(date, time, Qt::UTC); }

// A bound on one run: each JU shown is resolved or moved behind now, so a run ends long before;
// the bound only keeps a disagreeing database from holding the program in the loop.
constexpr int kMaxRounds = 10000;

}  // namespace

int JuPostponeMinutes(JuChoice choice) {
    switch (choice) {
    case JuChoice::In10Minutes: return 10;
    case JuChoice::In1Hour: return 60;
    case JuChoice::Tomorrow: return 1440;
    default: return 0;
    }
}

QDateTime JuLocalNow(SystemClock &clock) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(clock.utcNowNs() / 1000000);
    return naive(local.date(), local.time());
}

QDateTime JuDueMoment(const QString &datum, const QString &cas) {
    const QDate day = ParseDateText(DatePart(datum.trimmed()));
    if (!day.isValid())
        return {};
    QTime time = TextToTime(cas);
    if (!time.isValid())
        time = QTime(0, 0);
    return naive(day, time);
}

JuDelivery::JuDelivery(TSQLDATA &db, SystemClock &clock, JuWindow &window, DesktopNotifier &notifier)
    : m_db(db), m_clock(clock), m_window(window), m_notifier(notifier) {}

QDateTime JuDelivery::Now() const { return JuLocalNow(m_clock); }

JuDelivery::Result JuDelivery::DeliverDueJU(int userId) {
    Result result;
    try {
        for (int round = 0; round < kMaxRounds && (!keepGoing || keepGoing()); ++round) {
            // The fields one by one: a "|" in the text must not shift them.
            QStringList f;
            m_db.Query(JuNextPendingQuery(userId), nullptr, [&f](const QList<FieldText> &row) {
                if (!f.isEmpty())
                    return;
                for (const FieldText &field : row)
                    f << field.text;
            });
            if (f.size() < 7)
                break;
            const QDateTime due = JuDueMoment(f.at(1), f.at(2));
            const QDateTime now = Now();
            if (due.isValid() && now < due)
                break;

            JuShown ju;
            ju.key = TextToInt(f.at(0));
            ju.date = due.isValid() ? due.date() : now.date();
            ju.time = TimePart(f.at(2).trimmed()).trimmed();
            ju.text = f.at(3);
            ju.kind = TextToInt(f.at(4));
            ju.sourceKey = TextToInt(f.at(5));
            ju.sender = TextToInt(f.at(6));
            ju.heading = JuHeading(ju.kind);

            int rows = 0;
            const QString claimError = m_db.ExecSQLCount(JuClaimStatement(ju.key), &rows);
            if (!claimError.isEmpty()) {
                // Two copies claiming at once: the later one's update meets the first one's and
                // fails. Taken by the other copy means nothing is wrong here.
                if (m_db.SelectInt(JuStateQuery(ju.key)) != 0)
                    continue;
                result.error = claimError;
                break;
            }
            if (rows != 1)
                continue;

            if (windowHidden && windowHidden())
                m_notifier.notify(ju.heading.isEmpty() ? QStringLiteral("Zorva - JU") : QStringLiteral("Zorva - ") + ju.heading, ju.text);
            const JuChoice choice = m_window.ShowJu(ju);
            ++result.shown;

            if (const int minutes = JuPostponeMinutes(choice); minutes > 0 && ju.canPostpone()) {
                const QString error = m_db.ExecSQL(JuPostponeStatement(ju.key, Now().addSecs(qint64(minutes) * 60)));
                if (!error.isEmpty()) {
                    result.error = error;
                    break;
                }
                continue;
            }
            if (choice == JuChoice::ShowSource && ju.canShowSource() && ju.kind >= JuKind::AddressNew && ju.kind <= JuKind::NoteChanged
                && openSource && !openSource(ju.kind, ju.sourceKey))
                break;
        }
    } catch (const SqlReadError &e) {
        result.error = e.message();
    }
    return result;
}
