#pragma once
#include <QString>

// A desktop notification: a short message the desktop shows outside the program's windows, so
// that it is seen while the program sits in the tray.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // False when no notification service can be reached.
    virtual bool notify(const QString &summary, const QString &body) = 0;
};

// Shows nothing: for a program without a desktop.
class NoDesktopNotifier : public DesktopNotifier {
public:
    bool notify(const QString &, const QString &) override { return false; }
};

// The process-wide notifier; never null. The program installs the freedesktop one at start,
// tests a fake; null restores the one that shows nothing.
DesktopNotifier &desktopNotifier();
void setDesktopNotifier(DesktopNotifier *notifier);
