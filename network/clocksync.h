#pragma once
#include "network/sntpclient.h"
#include "platform/clock.h"

#include <QString>

struct Configuration;

// ---- Central European time -------------------------------------------------------------------
// Hours ahead of UTC at a UTC moment (a day serial): 2 from 1:00 UTC on the last Sunday of March
// to 1:00 UTC on the last Sunday of October, else 1. The change is an instant in UTC, so unlike a
// rule on the local hour, no hour of a change day is ambiguous here.
int CentralEuropeanOffsetAtUtc(double utc);
// The local date-time of a UTC one, for display only: the clock itself is always set from UTC.
double LocalFromUtc(double utc);
double UnixNsToSerial(qint64 unixNs);

// "host", "host:port", "[v6]:port" or a bare IPv6 address; the port defaults to 123. False for
// an empty host or a port that is not 1..65535.
bool ParseTimeServer(const QString &text, QString *host, quint16 *port);

// ---- the clock window's rules ------------------------------------------------------------------
struct ClockReport {
    QString utcLabel;     // "d.M.yyyy H:mm:ss UTC", or the failure text
    QString localLabel;   // "d.M.yyyy H:mm:ss Lokální čas", or empty
    QString note;         // the offset, why it failed, whether and how the clock is set
    bool clockSet = false;
};

// "Místní hodiny se zpožďují o 5250 ms." and its kin.
QString OffsetText(qint64 offsetMs);
// What the user does when the program may not set the clock (the normal case): let the
// system's time service keep it, with this server.
QString TimeServiceAdvice(const QString &server);

// The labels of a finished query. With setClock the clock is set first, to the local clock's
// present reading plus the offset (not to the moment of the answer, which is already past).
ClockReport ReportQuery(const QString &server, const SntpResult &result, bool setClock,
                        SystemClock &clock = systemClock());

// ---- at start ----------------------------------------------------------------------------------
// An offset up to this is left alone at start: a time service is keeping the clock, or setting
// it would not be worth the jump.
inline constexpr qint64 kStartupToleranceMs = 1000;

// Queries the server and sets the clock when it is off by more than the tolerance. A failed
// query shows text 1054 with the server; a clock that cannot be set shows the offset and the
// advice. Start-up goes on in every case. Returns true when the clock is right afterwards.
bool SynchroniseClock(const QString &server, int timeoutMs = 3000);
// The start-up step: SynchroniseClock when TIME/auto is 1 and TIME/sntpserver is not empty.
void SynchroniseClockAtStart(const Configuration &config);
