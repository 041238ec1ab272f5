// SPDX-License-Identifier: GPL-3.0-or-later
// glyphet-peer: serves the word-processor link's conversation on the session bus and prints
// every command it receives, one per line.
#include "link_adaptor.h" // generated from the link's contract
#include "peer/peer_server.h"
#include "text/link_contract.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

namespace {

// Turns the command line into PeerServer options, puts the server on the session bus and runs an
// event loop in which bus calls and requests from standard input are handled in turn. The option
// values are checked before the bus is touched, and a failure up to the loop ends the program with
// status 1 through fail(). The object is registered before the name is claimed, so a client that
// sees the name also finds the object.
int fail(const QString &text)
{
    std::fprintf(stderr, "glyphet-peer: %s\n", qPrintable(text));
    return 1;
}

// toInt() sets *ok first, then the range check narrows it: "abc" gives 0 with *ok false, and "-1"
// gives -1 with *ok false. The value counts only once *ok has been looked at.
int number(const QCommandLineParser &parser, const QString &name, bool *ok)
{
    const int value = parser.value(name).toInt(ok);
    *ok = *ok && value >= 0;
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("glyphet-peer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves org.glyphet.dde.<service> on the session bus and prints each command received.\n"
                       "Reads lines on standard input: \"terminate [N]\" ends every conversation (emitting\n"
                       "Terminated N times), \"quit\" leaves the bus and exits."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("service"), QStringLiteral("Service to serve (default Winword)."), QStringLiteral("name"),
         QStringLiteral("Winword")},
        {QStringLiteral("refuse"), QStringLiteral("Refuse every conversation.")},
        {QStringLiteral("refuse-first"), QStringLiteral("Refuse the first N conversations."), QStringLiteral("N"),
         QStringLiteral("0")},
        {QStringLiteral("delay-ms"), QStringLiteral("Answer Connect and Execute N ms late."), QStringLiteral("N"),
         QStringLiteral("0")},
        {QStringLiteral("no-reply"), QStringLiteral("Never answer Connect or Execute.")},
        {QStringLiteral("no-execute-reply"), QStringLiteral("Never answer Execute.")},
        {QStringLiteral("raw"), QStringLiteral("Print every byte of a command, its zero included.")},
        {QStringLiteral("quit-after"), QStringLiteral("Leave the bus on receiving the Nth command."),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("fail-on-connect"),
         QStringLiteral("Send Failed with no command right before or after answering Connect."),
         QStringLiteral("before|after")},
    });
    // process() ends the program itself for --help and for an unknown option, so the code below
    // sees only options declared above.
    parser.process(app);

    peer::PeerServer::Options options;
    // One flag for each number, because number() overwrites the flag it is given; a shared one
    // would tell only of the last option.
    bool ok1 = false, ok2 = false, ok3 = false;
    options.refuse = parser.isSet(QStringLiteral("refuse"));
    options.refuseFirst = number(parser, QStringLiteral("refuse-first"), &ok1);
    options.delayMs = number(parser, QStringLiteral("delay-ms"), &ok2);
    options.quitAfter = number(parser, QStringLiteral("quit-after"), &ok3);
    options.noReply = parser.isSet(QStringLiteral("no-reply"));
    options.noExecuteReply = parser.isSet(QStringLiteral("no-execute-reply"));
    options.raw = parser.isSet(QStringLiteral("raw"));
    options.failOnConnect = parser.value(QStringLiteral("fail-on-connect"));
    // Empty is the value when the option is not given, and means that no Failed is sent.
    if (!options.failOnConnect.isEmpty() && options.failOnConnect != QLatin1String("before")
        && options.failOnConnect != QLatin1String("after"))
        return fail(QStringLiteral("--fail-on-connect takes \"before\" or \"after\""));
    if (!ok1 || !ok2 || !ok3)
        return fail(QStringLiteral("--refuse-first, --delay-ms and --quit-after take a number of 0 or more"));

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("no session bus: %1").arg(bus.lastError().message()));

    peer::PeerServer server(bus, options);
    // The adaptor is a child of the server, which deletes it. ExportAdaptors below exposes only
    // such adaptors, not the server's own members.
    new LinkAdaptor(&server);
    const QString busName = QLatin1String(text::link_contract::busNamePrefix) + parser.value(QStringLiteral("service"));
    const QString path = QLatin1String(text::link_contract::objectPath);
    if (!bus.registerObject(path, &server, QDBusConnection::ExportAdaptors))
        return fail(QStringLiteral("cannot serve %1: %2").arg(path, bus.lastError().message()));
    if (!bus.registerService(busName))
        return fail(QStringLiteral("cannot own %1: %2").arg(busName, bus.lastError().message()));
    // Comes after the name is held, so whoever waits for this line can connect from then on.
    std::fprintf(stderr, "glyphet-peer: serving %s\n", qPrintable(busName));
    std::fflush(stderr);

    // Keeps the bytes between activations, since a read may end in the middle of a line: "termi"
    // waits here until "nate 2" and its newline arrive.
    QByteArray input;
    QSocketNotifier stdinNotifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&stdinNotifier, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A closed input keeps counting as readable, so a notifier left enabled would fire without
        // end. A read error is treated in the same way.
        if (n <= 0) {
            // End of input: keep serving until stopped.
            stdinNotifier.setEnabled(false);
            return;
        }
        input.append(buffer, n);
        qsizetype end;
        // One read may bring several lines, and each is handled now; an unfinished last line stays
        // in the buffer.
        while ((end = input.indexOf('\n')) >= 0) {
            // simplified() trims and collapses blanks, so "terminate  2" splits into two words. A
            // blank line gives a single empty word, so first() is valid, and the last branch
            // ignores it.
            const QList<QByteArray> words = input.left(end).simplified().split(' ');
            input.remove(0, end + 1);
            if (words.first() == "terminate") {
                // "terminate" alone counts 1 and "terminate 3" counts 3; "terminate x" parses as
                // 0, and anything below 1 becomes 1.
                const int count = words.size() > 1 ? words.at(1).toInt() : 1;
                server.terminateAll(count > 0 ? count : 1);
            } else if (words.first() == "quit") {
                std::fprintf(stderr, "glyphet-peer: leaving the bus\n");
                // _Exit() neither flushes stdio nor runs destructors, hence the flush first.
                // Clients get no Terminated here; the bus connection simply ends with the process.
                std::fflush(stdout);
                std::_Exit(0);
            } else if (!words.first().isEmpty()) {
                std::fprintf(stderr, "glyphet-peer: unknown request \"%s\" (terminate [N], quit)\n",
                             words.first().constData());
            }
        }
    });

    return app.exec();
}
