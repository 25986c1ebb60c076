#pragma once
#include "calendar/alarmscheduler.h"
#include "platform/notification.h"
#include "platform/sound.h"

#include <QStringList>

// Fakes of the alarm's sinks: each records what it was asked.

class FakeSoundPlayer : public SoundPlayer {
public:
    QStringList played;
    bool works = true;
    bool play(const QString &file, QString *error) override {
        if (!works) {
            if (error)
                *error = QStringLiteral("no sound output");
            return false;
        }
        played << file;
        return true;
    }
};

class FakeNotifier : public DesktopNotifier {
public:
    QStringList shown;  // summary, a line break, body
    bool notify(const QString &summary, const QString &body) override {
        shown << summary + QLatin1Char('\n') + body;
        return true;
    }
};

// Records "table key" of every window, "table key" of every alarm that fired and each report.
class RecordingAlarmSink : public AlarmSink {
public:
    QStringList windows, firedKeys, reports;
    QList<AlarmItem> items;
    void fired(const AlarmItem &item) override {
        items << item;
        firedKeys.append(item.table + QLatin1Char(' ') + QString::number(item.key));
    }
    void showAlarm(const AlarmItem &item) override { windows << item.table + QLatin1Char(' ') + QString::number(item.key); }
    void report(AlarmReport, const QString &text) override { reports << text; }
    void clear() {
        windows.clear();
        firedKeys.clear();
        reports.clear();
        items.clear();
    }
};
