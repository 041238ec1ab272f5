// Entry point of glyphet-writer, the bridge that serves the link for LibreOffice Writer.
#include "core/link_contract.h"
#include "link_adaptor.h" // generated from the link's contract
#include "writer/command_queue.h"
#include "writer/link_server.h"
#include "writer/office_connection.h"
#include "writer/writer_office.h"

#include <QCommandLineParser>
#include <QClipboard>
#include <QGuiApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {

QString fromEnvironment(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

} // namespace

int main(int argc, char *argv[])
{
    OfficeConnection::prepareEnvironment();
    // The office is on a display, and so is the clipboard it pastes from.
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        std::fputs("glyphet-writer: no display (DISPLAY is not set): the office and the clipboard live there\n",
                   stderr);
        return 1;
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("glyphet-writer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves Glyphet's word-processor link on the session bus and carries its commands out in "
        "LibreOffice Writer."));
    parser.addHelpOption();
    const QCommandLineOption serviceOption(
        "service", "Serve the link's service NAME (bus name org.glyphet.dde.NAME).", "NAME", "Winword");
    const QCommandLineOption pipeOption(
        "pipe", "Reach the office on the UNO pipe NAME [GLYPHET_WRITER_PIPE].", "NAME",
        fromEnvironment("GLYPHET_WRITER_PIPE", "glyphet-writer"));
    const QCommandLineOption profileOption(
        "profile", "Start the office with the profile FOLDER instead of the user's own [GLYPHET_WRITER_PROFILE].",
        "FOLDER", qEnvironmentVariable("GLYPHET_WRITER_PROFILE"));
    const QCommandLineOption sofficeOption(
        "soffice", "Start the office with PROGRAM [GLYPHET_WRITER_SOFFICE].", "PROGRAM",
        fromEnvironment("GLYPHET_WRITER_SOFFICE", "soffice"));
    const QCommandLineOption noStartOption(
        "no-start", "Never start an office; wait for one to listen on the pipe.");
    const QCommandLineOption timeoutOption(
        "timeout", "Wait up to SECONDS for the office to answer (default 60).", "SECONDS", "60");
    parser.addOptions({serviceOption, pipeOption, profileOption, sofficeOption, noStartOption, timeoutOption});
    parser.process(app);

    const QString service = parser.value(serviceOption);
    bool timeoutOk = false;
    WriterOfficeOptions options;
    options.pipe = parser.value(pipeOption);
    options.profile = parser.value(profileOption);
    options.soffice = parser.value(sofficeOption);
    options.startOffice = !parser.isSet(noStartOption);
    options.timeoutSeconds = parser.value(timeoutOption).toInt(&timeoutOk);
    if (service.isEmpty() || options.pipe.isEmpty() || !timeoutOk || options.timeoutSeconds < 1) {
        std::fputs("glyphet-writer: the service, the pipe and a positive time-out are needed\n", stderr);
        return 2;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "glyphet-writer: no session bus: %s\n", qUtf8Printable(bus.lastError().message()));
        return 1;
    }
    // Owned here until its thread takes it, so an early return leaves nothing behind.
    auto officeOwner = std::make_unique<WriterOffice>(options);
    WriterOffice *const office = officeOwner.get();
    // The clipboard is read here, as a paste comes up: the office's own reading of it has been
    // seen to return stray memory on its first use.
    CommandQueue commands(
        [office](quint64 id, const Statement &statement, const QString &clipboard) {
            QMetaObject::invokeMethod(
                office, [office, id, statement, clipboard] { office->run(id, statement, clipboard); },
                Qt::QueuedConnection);
        },
        [] { return QGuiApplication::clipboard()->text(); });
    LinkServer server(bus, [&commands](quint64 id, const Statement &statement) { commands.add(id, statement); });
    new LinkAdaptor(&server);
    if (!bus.registerObject(QLatin1String(link_contract::objectPath), &server, QDBusConnection::ExportAdaptors)) {
        std::fputs("glyphet-writer: cannot register the link's object on the bus\n", stderr);
        return 1;
    }
    const QString busName = QLatin1String(link_contract::busNamePrefix) + service;
    if (!bus.registerService(busName)) {
        // Another bridge serves the link already; this start has nothing to add.
        std::fprintf(stderr, "glyphet-writer: %s is served already\n", qUtf8Printable(busName));
        return 1;
    }

    QThread officeThread;
    office->moveToThread(&officeThread);
    QObject::connect(&officeThread, &QThread::finished, office, &QObject::deleteLater);
    officeOwner.release();
    QObject::connect(&server, &LinkServer::conversationOpened, office, &WriterOffice::attach);
    QObject::connect(office, &WriterOffice::finished, &server, &LinkServer::complete);
    QObject::connect(office, &WriterOffice::lost, &server, [&server](const QString &reason) {
        std::fprintf(stderr, "glyphet-writer: %s\n", qUtf8Printable(reason));
        server.endConversations();
    });
    officeThread.start();
    // The office takes seconds to start: begin now, before the first conversation asks for it.
    QMetaObject::invokeMethod(office, &WriterOffice::attach, Qt::QueuedConnection);

    const int status = app.exec();
    officeThread.quit();
    officeThread.wait();
    return status;
}
