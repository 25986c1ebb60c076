#include "platform/desktop/dbusnotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QtTest>

// Stands in for the desktop's notification service on a private session bus and keeps what it
// was sent.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList received;
    QVariantMap lastHints;
public Q_SLOTS:
    uint Notify(const QString &app, uint replaces, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int timeout) {
        received << app + "|" + QString::number(replaces) + "|" + summary + "|" + body + "|" + QString::number(actions.size()) + "|"
                        + QString::number(timeout);
        lastHints = hints;
        return 1;
    }
};

// The alarm's desktop notification is a Notify call of org.freedesktop.Notifications on the
// session bus. The test runs under dbus-run-session with its own bus.
class TestNotification : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notifyReachesTheService() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "no session bus: run the test under dbus-run-session");
        FakeNotificationService service;
        QVERIFY(bus.registerObject("/org/freedesktop/Notifications", &service, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.freedesktop.Notifications"));
        DBusDesktopNotifier notifier;
        QVERIFY(notifier.notify("Zorva - Alarm", "5.3.2024 9:00:00\nPorada \"u Nováků\" 100%1"));
        QTRY_COMPARE(service.received, QStringList({"ZORVA|0|Zorva - Alarm|5.3.2024 9:00:00\nPorada \"u Nováků\" 100%1|0|-1"}));
        QCOMPARE(service.lastHints.value("urgency").toInt(), 2);
        bus.unregisterService("org.freedesktop.Notifications");
        // Without a service the call is sent and nothing waits for an answer.
        QVERIFY(notifier.notify("Zorva - Alarm", "nikdo neposlouchá"));
    }
};

QTEST_GUILESS_MAIN(TestNotification)
#include "tst_notification.moc"
