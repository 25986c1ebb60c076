#pragma once
#include "platform/notification.h"

// The freedesktop notification service (org.freedesktop.Notifications on the session bus).
// The call is not waited for: a missing service must not hold up the alarm window.
class DBusDesktopNotifier : public DesktopNotifier {
public:
    bool notify(const QString &summary, const QString &body) override;
};
