// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of glyphet-writer's start: from starting the process until it owns the link's bus
// name, which is what Glyphet's launcher waits for before the link connects once more.
// Runs on the current X display, with a session bus of its own; no office is started.
#include "samples.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int Starts = 40;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        std::fputs("bench_writer_start: no display (DISPLAY is not set); run it under scripts/headless\n", stderr);
        return 1;
    }
    // A bus of the benchmark's own, so that nothing else on a session bus takes part, and
    // nothing installed on the machine is activated on it.
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {"--config-file=" GLYPHET_TEST_BUS_CONFIG, "--nofork", "--print-address=1"});
    if (!daemon.waitForStarted() || !daemon.waitForReadyRead(10000)) {
        std::fputs("bench_writer_start: cannot start dbus-daemon (package dbus-daemon)\n", stderr);
        return 1;
    }
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDBusConnection connection = QDBusConnection::connectToBus(address, QStringLiteral("bench"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

    Samples samples;
    int failures = 0;
    // The first start loads the libraries from disk; it is not counted.
    for (int i = -1; i < Starts; ++i) {
        const QString service = QStringLiteral("Bench%1").arg(i + 1);
        QDBusServiceWatcher watcher(QStringLiteral("org.glyphet.dde.") + service, connection,
                                    QDBusServiceWatcher::WatchForRegistration);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, [&] { loop.exit(1); });
        QProcess bridge;
        bridge.setProcessEnvironment(environment);
        bridge.setProgram(QStringLiteral(GLYPHET_WRITER_BRIDGE));
        // A pipe nobody listens on: the bridge keeps trying it in the background.
        bridge.setArguments({"--service", service, "--pipe",
                             QStringLiteral("bench-%1").arg(QCoreApplication::applicationPid()), "--no-start"});
        bridge.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        int status = 0;
        const auto start = [&] {
            bridge.start();
            status = loop.exec();
        };
        if (i < 0)
            start();
        else
            samples.time(start);
        if (status != 0)
            ++failures;
        bridge.terminate();
        if (!bridge.waitForFinished(5000)) {
            bridge.kill();
            bridge.waitForFinished(5000);
        }
    }
    if (failures > 0)
        std::fprintf(stderr, "bench_writer_start: %d starts never owned the name\n", failures);
    samples.row("glyphet-writer, start to owning its bus name", 150.0);
    daemon.kill();
    daemon.waitForFinished();
    return failures == 0 ? 0 : 1;
}
