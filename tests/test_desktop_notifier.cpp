// SPDX-License-Identifier: GPL-3.0-or-later
// The notices of a failed export: over the desktop's notification service, or in a warning box
// when the keyboard window is next shown.
#include "platform/desktop_notifier.h"
#include "support/fakes.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

namespace {

// org.freedesktop.Notifications, as a desktop runs it, on a bus connection of its own.
class NotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList capabilities;
    QStringList notices; // "application|icon|summary|body"
    QList<int> urgencies;

public Q_SLOTS:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString &application, uint, const QString &icon, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &hints, int)
    {
        notices << QStringList{application, icon, summary, body}.join(u'|');
        urgencies << hints.value(QStringLiteral("urgency")).toInt();
        return uint(notices.size());
    }
};

// A service that takes a call and never answers it, as one whose daemon is stuck: silentMethod
// goes unanswered, the other methods answer as NotificationService does.
class SilentNotificationService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QString silentMethod;
    int unanswered = 0;

public Q_SLOTS:
    QStringList GetCapabilities()
    {
        holdIfSilent(QStringLiteral("GetCapabilities"));
        return {};
    }
    uint Notify(const QString &, uint, const QString &, const QString &, const QString &, const QStringList &,
                const QVariantMap &, int)
    {
        holdIfSilent(QStringLiteral("Notify"));
        return 1;
    }

private:
    void holdIfSilent(const QString &method)
    {
        if (method != silentMethod)
            return;
        setDelayedReply(true); // and never reply
        ++unanswered;
    }
};

} // namespace

class TestDesktopNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(DesktopNotifier::serviceName));
        // The test's bus activates none of the machine's services, a notification daemon included.
        const QDBusMessage names = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames"));
        QVERIFY2(!names.arguments().value(0).toStringList().contains(DesktopNotifier::serviceName),
                 "the session bus activates the machine's services: run the test under scripts/headless");
    }

    // A service that reads markup gets the body escaped; one that does not, as it is.
    void aNoticeGoesToTheDesktop_data()
    {
        QTest::addColumn<bool>("markup");
        QTest::newRow("plain text") << false;
        QTest::newRow("markup") << true;
    }

    void aNoticeGoesToTheDesktop()
    {
        QFETCH(bool, markup);
        const QString name = QStringLiteral("notifications");
        QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        NotificationService service;
        if (markup)
            service.capabilities << QStringLiteral("body-markup");
        QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(connection.registerService(DesktopNotifier::serviceName));

        RecordingBoxes boxes;
        QWidget window;
        window.show();
        DesktopNotifier notifier(QDBusConnection::sessionBus(), boxes, &window);
        notifier.notify(QStringLiteral("Export did not reach the document"), QStringLiteral("Fonts <b> & sizes"));
        QTRY_COMPARE(service.notices.size(), 1);
        QCOMPARE(service.notices.at(0),
                 QCoreApplication::applicationName() + "|glyphet|Export did not reach the document|"
                     + (markup ? "Fonts &lt;b&gt; &amp; sizes" : "Fonts <b> & sizes"));
        // News in passing goes with low urgency.
        notifier.notifyInPassing(QStringLiteral("Export is on its way"), QStringLiteral("Soon"));
        QTRY_COMPARE(service.notices.size(), 2);
        QCOMPARE(service.urgencies, QList<int>({1, 0}));
        QTest::qWait(100);
        QVERIFY(boxes.warnings.isEmpty());

        connection.unregisterService(DesktopNotifier::serviceName);
        QDBusConnection::disconnectFromBus(name);
    }

    // Where no service runs, the notice waits for the window to come back from its icon; news in
    // passing goes nowhere.
    void withoutAServiceTheWindowShowsIt()
    {
        RecordingBoxes boxes;
        QWidget window;
        window.show();
        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        DesktopNotifier notifier(QDBusConnection::sessionBus(), boxes, &window);
        notifier.notify(QStringLiteral("First"), QStringLiteral("one"));
        notifier.notify(QStringLiteral("Second"), QStringLiteral("two"));
        // Stale by the time the window shows: never kept.
        notifier.notifyInPassing(QStringLiteral("Export is on its way"), QStringLiteral("Soon"));
        QTest::qWait(300);
        QCOMPARE(boxes.warnings, QStringList());

        window.showNormal();
        QTRY_COMPARE(boxes.warnings, QStringList("First\n\none\n\nSecond\n\ntwo"));
        // Shown already: the next one comes at once, and only once.
        notifier.notify(QStringLiteral("Third"), QStringLiteral("three"));
        QTRY_COMPARE(boxes.warnings.size(), 2);
        QTest::qWait(100);
        QCOMPARE(boxes.warnings.last(), QStringLiteral("Third\n\nthree"));
        QCOMPARE(boxes.warnings.size(), 2);
    }

    // A service that never answers, at either call, counts as none once the call times out: the
    // notice goes to the window rather than wait for the bus's own timeout.
    void aServiceThatNeverAnswersFallsBackToTheWindow_data()
    {
        QTest::addColumn<QString>("silentMethod");
        QTest::newRow("GetCapabilities") << "GetCapabilities";
        QTest::newRow("Notify") << "Notify";
    }

    void aServiceThatNeverAnswersFallsBackToTheWindow()
    {
        QFETCH(QString, silentMethod);
        const QString name = QStringLiteral("silent notifications");
        QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        SilentNotificationService service;
        service.silentMethod = silentMethod;
        QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(connection.registerService(DesktopNotifier::serviceName));
        const auto cleanup = qScopeGuard([&] {
            connection.unregisterService(DesktopNotifier::serviceName);
            QDBusConnection::disconnectFromBus(name);
        });

        RecordingBoxes boxes;
        QWidget window;
        window.show();
        DesktopNotifier notifier(QDBusConnection::sessionBus(), boxes, &window);
        notifier.notify(QStringLiteral("Export did not reach the document"), QStringLiteral("No answer"));
        QTRY_COMPARE(service.unanswered, 1);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.warnings, QStringList("Export did not reach the document\n\nNo answer"),
                                  DesktopNotifier::callTimeoutMs + 3000);
    }
};

QTEST_MAIN(TestDesktopNotifier)
#include "test_desktop_notifier.moc"
