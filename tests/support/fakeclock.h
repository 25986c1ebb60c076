#pragma once
#include "platform/clock.h"

#include <QList>

// A clock that stands still at a chosen moment and records every attempt to set it. Installs
// itself for its lifetime.
class FakeSystemClock : public SystemClock {
public:
    FakeSystemClock() { setSystemClock(this); }
    ~FakeSystemClock() override { setSystemClock(nullptr); }
    qint64 nowNs = 0;
    SetResult answer = SetResult::NotPermitted;
    QList<qint64> setTo;
    qint64 utcNowNs() override { return nowNs; }
    SetResult setUtcNs(qint64 utcNs, QString *error) override {
        setTo << utcNs;
        if (answer == SetResult::Set)
            nowNs = utcNs;
        else if (error)
            *error = QStringLiteral("Operation not permitted");
        return answer;
    }
};
