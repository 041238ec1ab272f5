// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help_request.h"
#include "support/fakes.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/types.h>

// The real viewer program on the session bus that scripts/headless provides.
class TestHelpViewerProcess : public QObject
{
    Q_OBJECT

private:
    // The Open call below passes this string both as the service and as the interface name, so the
    // two must stay equal.
    const QString service = QStringLiteral("org.glyphet.Help");

    static QDBusConnectionInterface *bus() { return QDBusConnection::sessionBus().interface(); }

    // The viewer that request() starts is no child process this test holds, so its id is asked
    // from the bus. The helper returns once the name is free, because the next test needs to
    // register a viewer of its own.
    void stopViewer()
    {
        const uint pid = bus()->servicePid(service).value();
        // A failed lookup yields 0, and kill() with 0 would signal the test's own process group.
        if (pid != 0)
            ::kill(pid_t(pid), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!bus()->isServiceRegistered(service).value(), 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs a session bus");
        // A viewer already running would take over the requests of these tests, and stopViewer()
        // would end it.
        QVERIFY(!bus()->isServiceRegistered(service).value());
    }

    void helpRequestStartsTheViewerProgram()
    {
        // The test program does not stand beside the viewer, so the viewer is found on PATH.
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFileInfo(QStringLiteral(GLYPHET_HELP_PROGRAM)).absolutePath().toLocal8Bit() + ':' + oldPath);
        RecordingBoxes boxes;
        platform::ProgramHelpViewer(boxes).request(nullptr, QStringLiteral("Glyphet.hlp"),
                                                   platform::HelpViewer::Contents, 0);
        // Put back before the checks, since a failing one leaves the function at once.
        qputenv("PATH", oldPath);
        QTRY_VERIFY_WITH_TIMEOUT(bus()->isServiceRegistered(service).value(), 10000);
        stopViewer();
    }

    void secondStartHandsItsRequestToTheRunningViewer()
    {
        QProcess first;
        first.start(QStringLiteral(GLYPHET_HELP_PROGRAM),
                    {QStringLiteral("Glyphet.hlp"), QStringLiteral("--contents")});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(bus()->isServiceRegistered(service).value(), 10000);
        // The name must belong to the process started here, or the hand-over below would be tested
        // against another viewer.
        QCOMPARE(bus()->servicePid(service).value(), uint(first.processId()));

        QProcess second;
        second.start(QStringLiteral(GLYPHET_HELP_PROGRAM),
                     {QStringLiteral("Glyphet.hlp"), QStringLiteral("--contents")});
        QVERIFY(second.waitForFinished(10000));
        // The second process must end by itself with code 0 while the first goes on running.
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // Another client of the bus may not hand it a file outside the viewer's own folders.
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/glyphet/Help"), service,
                                                           QStringLiteral("Open"));
        call << QStringLiteral("/dev/zero");
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
        QCOMPARE(first.state(), QProcess::Running);

        // The name has to be free again when the test ends.
        first.terminate();
        QVERIFY(first.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!bus()->isServiceRegistered(service).value(), 10000);
    }
};

QTEST_GUILESS_MAIN(TestHelpViewerProcess)
#include "test_help_viewer_process.moc"
