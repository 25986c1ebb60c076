#pragma once
#include <QString>
#include <QtGlobal>

// The machine's real-time clock as UTC: reading it finely enough for a time protocol, and
// setting it. Setting needs a right that a desktop program normally lacks (on Linux the
// CAP_SYS_TIME capability); the system's own time service holds it instead.
class SystemClock {
public:
    enum class SetResult { Set, NotPermitted, Failed };
    virtual ~SystemClock() = default;
    // Nanoseconds since 1.1.1970 0:00 UTC.
    virtual qint64 utcNowNs() = 0;
    // Sets the clock to the UTC moment; *error receives the system's text when it is not Set.
    virtual SetResult setUtcNs(qint64 utcNs, QString *error) = 0;
};

// clock_gettime / clock_settime on CLOCK_REALTIME: the kernel keeps UTC, so no time zone and no
// summer-time rule takes part in setting it.
class LinuxSystemClock : public SystemClock {
public:
    qint64 utcNowNs() override;
    SetResult setUtcNs(qint64 utcNs, QString *error) override;
};

// The process-wide one; never null. Tests install a fake; null restores the system's.
SystemClock &systemClock();
void setSystemClock(SystemClock *clock);
