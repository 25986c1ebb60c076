/*
 * Sends a freedesktop Notify call on the session bus and reports whether it could be sent. When
 * there is no session bus, it returns false.
 */
#include "dbusnotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

bool DBusDesktopNotifier::notify(const QString &summary, const QString &body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                                       QStringLiteral("/org/freedesktop/Notifications"),
                                                       QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    // An alarm is urgent: the desktop keeps it until the user sees it.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(2));
    // The arguments follow Notify's order: application name, replaces-id 0 for a new notification,
    // icon name, summary, body, no actions, hints, and timeout -1, which leaves the duration to
    // the server.
    call << QStringLiteral("ZORVA") << 0u << QStringLiteral("appointment-soon") << summary << body << QStringList() << hints << -1;
    // send does not wait for a reply, so true does not mean that the notification was shown.
    return bus.send(call);
}
