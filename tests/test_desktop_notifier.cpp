// SPDX-License-Identifier: GPL-3.0-or-later
// The notices of a failed export: over the desktop's notification service, or in a warning box
// when the keyboard window is next shown.
#include "platform/desktop_notifier.h"
#include "support/bus_peer.h"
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
    QList<uint> replaced; // each Notify's replaces_id
    QList<uint> closed;

public Q_SLOTS:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString &application, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &hints, int)
    {
        notices << QStringList{application, icon, summary, body}.join(u'|');
        urgencies << hints.value(QStringLiteral("urgency")).toInt();
        replaced << replacesId;
        // A replaced notice keeps its id, as the desktop notifications protocol has it.
        return replacesId ? replacesId : uint(notices.size());
    }
    void CloseNotification(uint id) { closed << id; }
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

    // A bus of its own, which activates nothing: a notification service installed on the machine
    // would otherwise answer in the service's place.
    std::unique_ptr<PrivateBus> m_daemon;
    QDBusConnection bus() const { return QDBusConnection(QStringLiteral("glyphet-test")); }
    static QDBusConnection serviceBus(const QString &address, const QString &name)
    {
        return QDBusConnection::connectToBus(address, name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_daemon = std::make_unique<PrivateBus>();
        QVERIFY2(!m_daemon->address().isEmpty(), "dbus-daemon is needed (package dbus-daemon)");
        QVERIFY(QDBusConnection::connectToBus(m_daemon->address(), QStringLiteral("glyphet-test")).isConnected());
        QVERIFY(!bus().interface()->isServiceRegistered(platform::DesktopNotifier::serviceName));
        // The test's bus activates none of the machine's services, a notification daemon included.
        const QDBusMessage names = bus().call(QDBusMessage::createMethodCall(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames"));
        QVERIFY2(!names.arguments().value(0).toStringList().contains(platform::DesktopNotifier::serviceName),
                 "the test's bus activates the machine's services");
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("glyphet-test"));
        m_daemon.reset();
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
        QDBusConnection connection = serviceBus(m_daemon->address(), name);
        NotificationService service;
        if (markup)
            service.capabilities << QStringLiteral("body-markup");
        QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(connection.registerService(platform::DesktopNotifier::serviceName));

        RecordingBoxes boxes;
        QWidget window;
        window.show();
        platform::DesktopNotifier notifier(bus(), boxes, &window);
        notifier.notify(1, QStringLiteral("Export did not reach the document"), QStringLiteral("Fonts <b> & sizes"));
        QTRY_COMPARE(service.notices.size(), 1);
        QCOMPARE(service.notices.at(0),
                 QCoreApplication::applicationName() + "|glyphet|Export did not reach the document|"
                     + (markup ? "Fonts &lt;b&gt; &amp; sizes" : "Fonts <b> & sizes"));
        // News in passing goes with low urgency.
        notifier.notifyInPassing(2, QStringLiteral("Export is on its way"), QStringLiteral("Soon"));
        QTRY_COMPARE(service.notices.size(), 2);
        QCOMPARE(service.urgencies, QList<int>({1, 0}));
        QTest::qWait(100);
        QVERIFY(boxes.warnings.isEmpty());

        connection.unregisterService(platform::DesktopNotifier::serviceName);
        QDBusConnection::disconnectFromBus(name);
    }

    // One export's news is one notice: a later word replaces it, even one that follows before
    // the service has said which notice it is, and a withdrawn notice is closed, even then.
    void aNoticeIsReplacedAndWithdrawn()
    {
        const QString name = QStringLiteral("notifications2");
        QDBusConnection connection = serviceBus(m_daemon->address(), name);
        NotificationService service;
        QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(connection.registerService(platform::DesktopNotifier::serviceName));

        RecordingBoxes boxes;
        platform::DesktopNotifier notifier(bus(), boxes, nullptr);
        notifier.notifyInPassing(7, QStringLiteral("Late"), QStringLiteral("starting"));
        notifier.notify(7, QStringLiteral("Failed"), QStringLiteral("refused"));
        QTRY_COMPARE(service.notices.size(), 2);
        QCOMPARE(service.replaced, QList<uint>({0, 1}));
        QVERIFY(service.notices.at(1).endsWith("|Failed|refused"));

        notifier.notifyInPassing(8, QStringLiteral("Late"), QStringLiteral("again"));
        notifier.withdraw(8);
        QTRY_COMPARE(service.closed, QList<uint>{3});
        // A new number is a new notice.
        notifier.notify(9, QStringLiteral("Other"), QStringLiteral("news"));
        QTRY_COMPARE(service.notices.size(), 4);
        QCOMPARE(service.replaced.last(), 0u);
        notifier.withdraw(9);
        QTRY_COMPARE(service.closed, QList<uint>({3, 4}));
        QTest::qWait(100);
        QCOMPARE(service.notices.size(), 4);

        connection.unregisterService(platform::DesktopNotifier::serviceName);
        QDBusConnection::disconnectFromBus(name);
    }

    // Where no service runs, the notice waits for the window to come back from its icon; news in
    // passing goes nowhere.
    void withoutAServiceTheWindowShowsIt()
    {
        RecordingBoxes boxes;
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Minimised and no longer the active window, as after Export: offscreen, a window keeps
        // the activation through its minimise until another takes it.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!window.isActiveWindow());
        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        platform::DesktopNotifier notifier(bus(), boxes, &window);
        notifier.notify(1, QStringLiteral("First"), QStringLiteral("one"));
        notifier.notify(2, QStringLiteral("Second"), QStringLiteral("two"));
        // Stale by the time the window shows: never kept; nor what is replaced or withdrawn.
        notifier.notifyInPassing(3, QStringLiteral("Export is on its way"), QStringLiteral("Soon"));
        notifier.notify(4, QStringLiteral("Fourth"), QStringLiteral("four"));
        notifier.notify(4, QStringLiteral("Fourth, replaced"), QStringLiteral("four"));
        notifier.notify(5, QStringLiteral("Fifth"), QStringLiteral("five"));
        notifier.withdraw(5);
        QTest::qWait(300);
        QCOMPARE(boxes.warnings, QStringList());

        window.showNormal();
        QTRY_COMPARE(boxes.warnings, QStringList("First\n\none\n\nSecond\n\ntwo\n\nFourth, replaced\n\nfour"));
        // Shown already: the next one comes at once, and only once.
        notifier.notify(6, QStringLiteral("Third"), QStringLiteral("three"));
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
        QDBusConnection connection = QDBusConnection::connectToBus(m_daemon->address(), name);
        SilentNotificationService service;
        service.silentMethod = silentMethod;
        QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(connection.registerService(platform::DesktopNotifier::serviceName));
        const auto cleanup = qScopeGuard([&] {
            connection.unregisterService(platform::DesktopNotifier::serviceName);
            QDBusConnection::disconnectFromBus(name);
        });

        RecordingBoxes boxes;
        QWidget window;
        window.show();
        platform::DesktopNotifier notifier(bus(), boxes, &window);
        notifier.notify(1, QStringLiteral("Export did not reach the document"), QStringLiteral("No answer"));
        QTRY_COMPARE(service.unanswered, 1);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.warnings, QStringList("Export did not reach the document\n\nNo answer"),
                                  platform::DesktopNotifier::callTimeoutMs + 3000);
    }
};

QTEST_MAIN(TestDesktopNotifier)
#include "test_desktop_notifier.moc"
