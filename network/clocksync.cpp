/*
 * Checks the local clock against an SNTP server and reports or corrects it. ParseTimeServer splits
 * the configured text into host and port. The query result goes either to ReportQuery, which
 * builds labels and a note for display, or to SynchroniseClock, which stays silent unless
 * something fails. Server times become day serials through UnixNsToSerial and are shifted to
 * Central European time by CentralEuropeanOffsetAtUtc. The clock is set only through SystemClock,
 * and when it refuses, the user gets advice on the system time service.
 */
#include "clocksync.h"

#include "calendar/calendardates.h"
#include "data/configuration.h"
#include "data/prompt.h"
#include "localisation/langtext.h"

#include <cmath>

namespace {
constexpr double kUnixEpochSerial = 25569.0;  // 1.1.1970 as a day serial
}

// Hours ahead of UTC: 2 between the summer-time start and end days, 1 otherwise. On a transition
// day the switch falls at 01:00 UTC: 00:30 on the start day gives 1 and 01:30 gives 2, with the
// reverse on the end day. An invalid date, or a year whose start or end comes back as 0, gets
// winter time.
int CentralEuropeanOffsetAtUtc(double utc) {
    const QDate date = serialToDate(utc);
    if (!date.isValid())
        return 1;
    const double day = serialDatePart(utc);
    const double start = SummerTimeStart(date.year());
    const double end = SummerTimeEnd(date.year());
    if (start == 0 || end == 0)
        return 1;
    const QTime time = serialToTime(utc);
    const bool afterOne = time.isValid() && time.hour() >= 1;
    if (day == start)
        return afterOne ? 2 : 1;
    if (day == end)
        return afterOne ? 1 : 2;
    return day > start && day < end ? 2 : 1;
}

double LocalFromUtc(double utc) { return utc + CentralEuropeanOffsetAtUtc(utc) / 24.0; }

double UnixNsToSerial(qint64 unixNs) {
    // Whole milliseconds first: the serial carries no more, and rounding here keeps 12:00:00
    // from coming back as 11:59:59.999.
    const qint64 ms = unixNs >= 0 ? unixNs / 1000000 : -((-unixNs + 999999) / 1000000);
    // Example: 43 200 000 000 000 ns is 43 200 000 ms, half a day, so 25569.5, which is noon on
    // 1.1.1970.
    return kUnixEpochSerial + double(ms) / 86400000.0;
}

bool ParseTimeServer(const QString &text, QString *host, quint16 *port) {
    QString h = text.trimmed();
    QString portText;
    // The bracketed form, as in "[::1]:1230", carries an IPv6 address with a port; after the
    // bracket only nothing or ":port" is accepted.
    if (h.startsWith(QLatin1Char('['))) {
        const qsizetype close = h.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        const QString rest = h.mid(close + 1);
        h = h.mid(1, close - 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            portText = rest.mid(1);
        }
    } else if (h.count(QLatin1Char(':')) == 1) {
        portText = h.section(QLatin1Char(':'), 1);
        h = h.section(QLatin1Char(':'), 0, 0);
    }
    // 123 is the standard NTP port, used when no port is given.
    quint16 p = 123;
    if (!portText.isNull()) {
        bool ok = false;
        const uint value = portText.toUInt(&ok);
        // Port 0 and values above 65535 are refused, for example "host:70000".
        if (!ok || value < 1 || value > 65535)
            return false;
        p = quint16(value);
    }
    if (h.isEmpty())
        return false;
    *host = h;
    *port = p;
    return true;
}

namespace {
// Milliseconds where they matter; a clock that is far off in days, hours, minutes and seconds.
QString amountText(qint64 ms) {
    // Below 10 s the exact milliseconds are shown. From 10 s on, whole seconds are split into
    // units and zero units are skipped: 90 061 000 ms gives "1 d 1 h 1 min 1 s" and 3 600 000
    // gives "1 h".
    if (ms < 10000)
        return QString::number(ms) + QStringLiteral(" ms");
    qint64 s = ms / 1000;
    QStringList parts;
    const std::pair<qint64, const char *> units[] = {{86400, "d"}, {3600, "h"}, {60, "min"}, {1, "s"}};
    for (const auto &[size, unit] : units) {
        if (s >= size) {
            parts << QString::number(s / size) + QLatin1Char(' ') + QLatin1String(unit);
            s %= size;
        }
    }
    return parts.join(QLatin1Char(' '));
}
}  // namespace

QString OffsetText(qint64 offsetMs) {
    // A positive offset means the local clock is behind the server.
    if (offsetMs > 0)
        return QStringLiteral("Místní hodiny se zpožďují o ") + amountText(offsetMs) + QLatin1Char('.');
    if (offsetMs < 0)
        return QStringLiteral("Místní hodiny jdou napřed o ") + amountText(-offsetMs) + QLatin1Char('.');
    return QStringLiteral("Místní hodiny jdou přesně.");
}

QString TimeServiceAdvice(const QString &server) {
    QString text = QStringLiteral(
        "Program nemá právo nastavit systémový čas (to je obvyklé). Čas nastavuje služba systému: "
        "systemd-timesyncd se zapne příkazem „timedatectl set-ntp true“ a server se jí zadá řádkem "
        "„NTP=");
    text += server;
    text += QStringLiteral("“ v /etc/systemd/timesyncd.conf; se službou chrony patří do /etc/chrony/chrony.conf řádek „server ");
    text += server;
    text += QStringLiteral(" iburst“.");
    return text;
}

ClockReport ReportQuery(const QString &server, const SntpResult &result, bool setClock, SystemClock &clock) {
    ClockReport report;
    if (!result.ok()) {
        // On failure the message goes into the UTC label and the local label is left unset.
        report.utcLabel = QStringLiteral("Nepodařilo se navázat spojení !");
        report.note = result.error;
        return report;
    }
    QString note = OffsetText(result.offsetMs());
    if (setClock) {
        QString error;
        // The new time is the clock's current UTC plus the measured offset.
        switch (clock.setUtcNs(clock.utcNowNs() + result.offsetNs, &error)) {
        case SystemClock::SetResult::Set:
            report.clockSet = true;
            note += QStringLiteral(" Systémový čas byl nastaven.");
            break;
        case SystemClock::SetResult::NotPermitted:
            note += QLatin1Char('\n') + TimeServiceAdvice(server);
            break;
        case SystemClock::SetResult::Failed:
            note += QStringLiteral("\nSystémový čas nelze nastavit: ") + error;
            break;
        }
    }
    const double utc = UnixNsToSerial(result.serverTimeNs);
    // The offset is chosen from the server time's UTC serial and added as whole hours; summer
    // time, for example, adds 7 200 000 000 000 ns.
    const qint64 localNs = result.serverTimeNs + qint64(CentralEuropeanOffsetAtUtc(utc)) * 3600 * 1000000000LL;
    report.utcLabel = UtcText(result.serverTimeNs) + QStringLiteral(" UTC");
    report.localLabel = UtcText(localNs) + QStringLiteral(" Lokální čas");
    report.note = note;
    return report;
}

bool SynchroniseClock(const QString &server, int timeoutMs) {
    QString host;
    quint16 port = 123;
    SntpResult result;
    if (ParseTimeServer(server, &host, &port))
        result = QueryServerTime(host, port, timeoutMs);
    if (!result.ok()) {
        QString text = LangText(1054);
        text.replace(QLatin1String("%s"), server);
        if (!result.error.isEmpty())
            text += QLatin1Char('\n') + result.error;
        prompt().message(text, Prompt::Kind::Error);
        return false;
    }
    // Offsets within kStartupToleranceMs either way are accepted without touching the clock.
    if (std::llabs(result.offsetMs()) <= kStartupToleranceMs)
        return true;
    QString error;
    SystemClock &clock = systemClock();
    switch (clock.setUtcNs(clock.utcNowNs() + result.offsetNs, &error)) {
    case SystemClock::SetResult::Set:
        return true;
    case SystemClock::SetResult::NotPermitted:
        // The advice names the parsed host without its port, unlike ReportQuery, which passes the
        // server text as given.
        prompt().message(OffsetText(result.offsetMs()) + QLatin1Char('\n') + TimeServiceAdvice(host), Prompt::Kind::Warning);
        return false;
    case SystemClock::SetResult::Failed:
        prompt().message(OffsetText(result.offsetMs()) + QStringLiteral("\nSystémový čas nelze nastavit: ") + error,
                         Prompt::Kind::Error);
        return false;
    }
    // Reached only for a result outside the three handled cases.
    return false;
}

void SynchroniseClockAtStart(const Configuration &config) {
    // Only automatic mode 1 with a non-blank server triggers a query. The outcome is ignored here
    // because failures are already shown through prompt().
    if (config.timeAuto == 1 && !config.sntpServer.trimmed().isEmpty())
        SynchroniseClock(config.sntpServer.trimmed());
}
