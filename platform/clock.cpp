/*
 * Reads and sets CLOCK_REALTIME in nanoseconds since the epoch, and keeps a process-wide clock
 * that can be replaced.
 */
#include "clock.h"

#include <cerrno>
#include <cstring>
#include <time.h>

qint64 LinuxSystemClock::utcNowNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

SystemClock::SetResult LinuxSystemClock::setUtcNs(qint64 utcNs, QString *error) {
    timespec ts{};
    ts.tv_sec = time_t(utcNs / 1000000000);
    // Division truncates toward zero, so before the epoch the remainder is negative. For example,
    // -1.5 s gives -1 and -500000000, which become -2 and 500000000.
    ts.tv_nsec = long(utcNs % 1000000000);
    if (ts.tv_nsec < 0) {
        ts.tv_nsec += 1000000000;
        --ts.tv_sec;
    }
    if (clock_settime(CLOCK_REALTIME, &ts) == 0)
        return SetResult::Set;
    // errno is copied at once, before strerror or QString can change it.
    const int code = errno;
    if (error)
        *error = QString::fromLocal8Bit(strerror(code));
    // EPERM is kept apart so that the caller can tell a missing right from other failures.
    return code == EPERM ? SetResult::NotPermitted : SetResult::Failed;
}

namespace {
SystemClock *g_clock = nullptr;
}

SystemClock &systemClock() {
    static LinuxSystemClock linuxClock;
    return g_clock ? *g_clock : linuxClock;
}

void setSystemClock(SystemClock *clock) { g_clock = clock; }
