// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of glyphet-writer, the bridge that serves the link for LibreOffice Writer.
#include "link_adaptor.h" // generated from the link's contract
#include "text/link_contract.h"
#include "writer/command_queue.h"
#include "writer/link_server.h"
#include "writer/office_connection.h"
#include "writer/office_log.h"
#include "writer/office_pipe.h"
#include "writer/report.h"
#include "writer/writer_office.h"
#include "writer/x_clipboard.h"

#include <QClipboard>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

QString fromEnvironment(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

int quitPipe[2] = {-1, -1};

void quitSignalled(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(quitPipe[1], &byte, 1);
}

// SIGTERM, SIGINT and SIGHUP end the event loop, so that the bridge ends as it would by itself.
void quitOnSignals(QCoreApplication &app)
{
    if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action {};
    action.sa_handler = quitSignalled;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    writer::OfficeConnection::prepareEnvironment();
    // The office is on a display, and so is the clipboard it pastes from.
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!x11 && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        std::fputs("glyphet-writer: no display (DISPLAY is not set): the office and the clipboard live there\n",
                   stderr);
        return 1;
    }
    // On X the bridge reads the clipboard over a connection of its own and needs no GUI, which
    // lets it own its bus name sooner; elsewhere Qt's clipboard is read, and waited for.
    const std::unique_ptr<QCoreApplication> app =
        x11 ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QGuiApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("glyphet-writer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves Glyphet's word-processor link on the session bus and carries its commands out in "
                       "LibreOffice Writer."));
    parser.addHelpOption();
    const QCommandLineOption serviceOption("service", "Serve the link's service NAME (bus name org.glyphet.dde.NAME).",
                                           "NAME", "Winword");
    const QCommandLineOption pipeOption(
        "pipe", "Reach the office on the UNO pipe NAME [GLYPHET_WRITER_PIPE] (default: this session's own).", "NAME",
        qEnvironmentVariable("GLYPHET_WRITER_PIPE"));
    const QCommandLineOption profileOption(
        "profile", "Start the office with the profile FOLDER instead of the user's own [GLYPHET_WRITER_PROFILE].",
        "FOLDER", qEnvironmentVariable("GLYPHET_WRITER_PROFILE"));
    const QCommandLineOption sofficeOption("soffice", "Start the office with PROGRAM [GLYPHET_WRITER_SOFFICE].",
                                           "PROGRAM", fromEnvironment("GLYPHET_WRITER_SOFFICE", "soffice"));
    const QCommandLineOption noStartOption("no-start", "Never start an office; wait for one to listen on the pipe.");
    const QCommandLineOption timeoutOption("timeout", "Wait up to SECONDS for the office to answer (default 60).",
                                           "SECONDS", "60");
    parser.addOptions({serviceOption, pipeOption, profileOption, sofficeOption, noStartOption, timeoutOption});
    parser.process(*app);

    const QString service = parser.value(serviceOption);
    bool timeoutOk = false;
    writer::WriterOfficeOptions options;
    options.pipe = parser.value(pipeOption);
    options.profile = parser.value(profileOption);
    options.soffice = parser.value(sofficeOption);
    options.officeLog = writer::office_log::defaultPath();
    options.startOffice = !parser.isSet(noStartOption);
    options.timeoutSeconds = parser.value(timeoutOption).toInt(&timeoutOk);
    if (service.isEmpty() || !timeoutOk || options.timeoutSeconds < 1) {
        std::fputs("glyphet-writer: the service and a positive time-out are needed\n", stderr);
        return 2;
    }
    if (options.pipe.isEmpty()) {
        QString error;
        options.pipe = writer::office_pipe::sessionName(&error);
        options.sessionPipe = true;
        if (options.pipe.isEmpty()) {
            writer::report(error);
            return 1;
        }
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "glyphet-writer: no session bus: %s\n", qUtf8Printable(bus.lastError().message()));
        return 1;
    }
    // Owned here until its thread takes it, so an early return leaves nothing behind.
    auto officeOwner = std::make_unique<writer::WriterOffice>(options);
    writer::WriterOffice *const office = officeOwner.get();
    // The bridge reads the clipboard itself, as a paste comes up: the office's own reading of it
    // has been seen to return stray memory on its first use.
    writer::XClipboard xClipboard;
    writer::CommandQueue commands(
        [office](quint64 id, const writer::Statement &statement, const QString &clipboard) {
            QMetaObject::invokeMethod(
                office, [office, id, statement, clipboard] { office->run(id, statement, clipboard); },
                Qt::QueuedConnection);
        },
        [x11, &xClipboard](std::function<void(const QString &)> done) {
            if (x11)
                return xClipboard.read(std::move(done));
            const QString text = QGuiApplication::clipboard()->text();
            QTimer::singleShot(0, [done = std::move(done), text] { done(text); });
        });
    writer::LinkServer server(bus, [office, &commands](quint64 id, const writer::Statement &statement) {
        office->announce();
        commands.add(id, statement);
    });
    new LinkAdaptor(&server);
    if (!bus.registerObject(QLatin1String(text::link_contract::objectPath), &server, QDBusConnection::ExportAdaptors)) {
        std::fputs("glyphet-writer: cannot register the link's object on the bus\n", stderr);
        return 1;
    }
    // As early as can be: Glyphet's launcher waits for this name. Calls that come before the
    // office answers wait for it.
    const QString busName = QLatin1String(text::link_contract::busNamePrefix) + service;
    if (!bus.registerService(busName)) {
        // Another bridge serves the link already; this start has nothing to add.
        std::fprintf(stderr, "glyphet-writer: %s is served already\n", qUtf8Printable(busName));
        return 1;
    }

    QThread officeThread;
    office->moveToThread(&officeThread);
    QObject::connect(&officeThread, &QThread::finished, office, &QObject::deleteLater);
    officeOwner.release();
    QObject::connect(&server, &writer::LinkServer::conversationOpened, office, &writer::WriterOffice::attach);
    QObject::connect(&server, &writer::LinkServer::conversationsClosed, office, &writer::WriterOffice::release);
    QObject::connect(office, &writer::WriterOffice::finished, &server, &writer::LinkServer::complete);
    // With its office gone and no conversation left, the bridge has nothing to serve: the
    // link starts a new one when it needs one.
    QObject::connect(office, &writer::WriterOffice::lost, app.get(),
                     [&server](const QString &failure, const QString &reason) {
                         writer::report(reason);
                         if (!failure.isEmpty())
                             server.failConversations(failure, reason);
                         server.endConversations();
                         QCoreApplication::quit();
                     });
    quitOnSignals(*app);
    // With its bus gone the bridge serves nobody: it ends as at a signal. The connection gets the
    // bus library's own Disconnected signal when its socket closes, so nothing has to look.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
                QStringLiteral("Disconnected"), app.get(), SLOT(quit()));
    officeThread.start();
    // The office takes seconds to start: begin now, before the first conversation asks for it.
    QMetaObject::invokeMethod(office, &writer::WriterOffice::prepare, Qt::QueuedConnection);

    const int status = app->exec();
    if (!bus.isConnected())
        std::fputs("glyphet-writer: the session bus went away\n", stderr);
    // Blocking: the answers sent before it are on their way when it returns.
    bus.unregisterService(busName);
    // An office the bridge started goes with it, unless someone has used it.
    QMetaObject::invokeMethod(office, &writer::WriterOffice::shutDown, Qt::QueuedConnection);
    if (!officeThread.wait(QDeadlineTimer(10000))) {
        std::fputs("glyphet-writer: the office does not answer; leaving it\n", stderr);
        std::_Exit(status);
    }
    return status;
}
