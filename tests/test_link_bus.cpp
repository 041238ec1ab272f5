// SPDX-License-Identifier: GPL-3.0-or-later
// The word-processor link over a private session bus, against glyphet-peer.
#include "exporting/commands.h"
#include "platform/bus_name_wait.h"
#include "platform/dbus_conversation.h"
#include "platform/process_launcher.h"
#include "text/link_contract.h"
#include "word_link/launcher.h"
#include "word_link/word_link.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <signal.h>

#include "support/bus_peer.h"

namespace {

// Exercises the word-processor link against a real D-Bus daemon private to the test, with a
// separate peer process playing the service. One daemon and one bus connection last the whole run,
// while each case gets a reset launcher, a new conversation over that connection and a new link
// over both. A case typically starts a peer whose flags choose its behaviour, opens the link,
// executes commands and reads the peer's log. What happens in the other process is polled with the
// QTRY macros, as it arrives through the event loop. Most cases only record requests to start a
// program; the last ones start real ones.
class FakeLauncher : public word_link::Launcher
{
public:
    // The answer that start gives the link. Cases that expect a second connect set Started first,
    // and then count two attempts in the peer's log.
    Result result = Result::NotFound;
    // Command lines in the order they were asked for, so a case can show that a start happened
    // once, or not at all.
    QStringList started;
    Result start(const QString &commandLine) override
    {
        started.append(commandLine);
        return result;
    }
};

// Four printable characters, a backslash and x00, not a NUL byte: with --raw the peer writes the
// zero that ends a command this way.
const QByteArray zero("\\x00");

// The bus name a serving peer owns. The wait cases watch it, and the bus is asked for its owner's
// PID where the peer is not the test's child.
const QString linkName = QStringLiteral("org.glyphet.dde.Winword");

// A shell command that serves the link on the bus at `address` after `delay`, quietly.
QString peerAfter(const QString &address, const QString &delay)
{
    // The exec matters: the peer takes over the shell's PID, so the process that was started is
    // the very one that comes to own the name. The three-argument arg() fills all places in one
    // pass, so a percent sign inside the address is not taken for another place.
    return QStringLiteral("sleep %1; DBUS_SESSION_BUS_ADDRESS='%2' exec '%3' >/dev/null 2>&1")
        .arg(delay, address, Peer::program());
}

} // namespace

// Qt Test runs the private slots as cases, with initTestCase and cleanupTestCase around the whole
// run, init and cleanup around each case or data row, and the _data slots supplying the rows.
class TestLinkBus : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateBus> daemon;
    // Given to peers and to extra connections, so that they all meet on the private daemon and not
    // on the user's session bus.
    QString busAddress;
    std::unique_ptr<QDBusConnection> bus;
    std::unique_ptr<platform::DbusConversation> conversation;
    FakeLauncher launcher;
    // Works through plain pointers to the conversation and the launcher, so it must go before
    // them. Being declared last, it is also destroyed first with the fixture.
    std::unique_ptr<word_link::WordLink> link;

    // Opens the link only once the peer is serving, so that a failed open is not a start-up race.
    // A peer that never comes up gives the same false, which is why the cases that expect failure
    // also look in the peer's log.
    bool openWith(Peer &peer)
    {
        if (!peer.waitServing())
            return false;
        return link->open();
    }

private Q_SLOTS:
    // A failure here stops Qt Test from running any case, so a machine without the daemon gives
    // one clear message instead of a failure for each case.
    void initTestCase()
    {
        daemon = std::make_unique<PrivateBus>();
        busAddress = daemon->address();
        QVERIFY2(!busAddress.isEmpty(), "dbus-daemon is needed (package dbus-daemon)");
        bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(busAddress, "glyphet-test"));
        QVERIFY(bus->isConnected());
    }

    void cleanupTestCase()
    {
        bus.reset();
        // A named connection closes only when its last QDBusConnection is gone, hence the handle
        // is released first. The daemon goes last, so that the connection is closed while its bus
        // is still there.
        QDBusConnection::disconnectFromBus("glyphet-test");
        daemon.reset();
    }

    void init()
    {
        // Assigned over, not allocated anew, so the address handed to the link below stays the
        // same. It empties the record and puts the result back to NotFound.
        launcher = FakeLauncher();
        conversation = std::make_unique<platform::DbusConversation>(*bus);
        link = std::make_unique<word_link::WordLink>(conversation.get(), &launcher);
    }

    void cleanup()
    {
        // The link goes first because it still uses the conversation when destroyed: it tells the
        // peer that the conversation ends. Where a case has already reset the link, this does
        // nothing.
        link.reset();
        conversation.reset();
    }

    void exportCommandsArriveInOrderWithTheirZeros()
    {
        Peer peer(busAddress, {"--raw"});
        QVERIFY(openWith(peer));
        QVERIFY(link->isConnected());
        // A service that answers the first connect leaves nothing to start.
        QVERIFY(launcher.started.isEmpty());

        QVERIFY(link->execute(exporting::exportFontCommand("Symbol", "12")));
        QVERIFY(link->execute(exporting::pasteCommand()));
        // The accented letter must go out as the single byte e9, which the peer prints as an
        // escape, not as the two bytes of UTF-8. The size 1x shows that the text of the size field
        // is passed on as it stands, without quotes.
        QVERIFY(link->execute(exporting::baseFontCommand(QStringLiteral("Caf\u00e9 Sans"), "1x")));
        QTRY_COMPARE(
            peer.lines(),
            (QStringList{"[Font \"Symbol\",12]" + zero, "[EditPaste]" + zero, "[Font \"Caf\\xe9 Sans\",1x]" + zero}));
        // One acceptance for three commands: they share a single conversation.
        QTRY_COMPARE(peer.count("accepted"), 1);
    }

    void noServiceFailsSilentlyAndStartsTheProgram()
    {
        // No peer is running, so the connect finds no service and the launcher is asked once.
        QVERIFY(!link->open());
        // The space at the end belongs to the expected command line. A service application that
        // has been set, as below, is passed exactly as given.
        QCOMPARE(launcher.started, QStringList{"Winword "});

        // A launcher that reports success is not enough: nothing takes the name, so the open still
        // fails. It adds one start to the record, not one for each attempt.
        launcher.result = word_link::Launcher::Result::Started;
        link->setServiceApplication("word");
        QVERIFY(!link->open());
        QCOMPARE(launcher.started, (QStringList{"Winword ", "word"}));
        QVERIFY(!link->execute(exporting::pasteCommand()));
    }

    void noSessionBusFailsSilently()
    {
        // Nothing listens at this path, so the conversation is built on a connection that was
        // never made. The open must come back false and still ask the launcher.
        const QDBusConnection none = QDBusConnection::connectToBus("unix:path=/nonexistent/glyphet-bus", "none");
        QVERIFY(!none.isConnected());
        platform::DbusConversation unbound(none);
        word_link::WordLink unboundLink(&unbound, &launcher);
        QVERIFY(!unboundLink.open());
        QCOMPARE(launcher.started, QStringList{"Winword "});
        QDBusConnection::disconnectFromBus("none");
    }

    void refusalFailsSilently()
    {
        Peer peer(busAddress, {"--refuse"});
        launcher.result = word_link::Launcher::Result::Started;
        QVERIFY(!openWith(peer));
        QCOMPARE(launcher.started, QStringList{"Winword "});
        // One open makes two attempts here: the first is refused, the launcher says Started, and
        // the second is refused as well. The record above holds only one start.
        QTRY_COMPARE(peer.count("refused"), 2);
    }

    void peerEndingDropsTheLinkAndLinkReopens_data()
    {
        QTest::addColumn<QByteArray>("request");
        // After terminate the peer goes on serving and can be connected to again; after quit its
        // process ends and the name leaves the bus.
        QTest::newRow("terminate") << QByteArray("terminate");
        QTest::newRow("quit") << QByteArray("quit");
    }

    void peerEndingDropsTheLinkAndLinkReopens()
    {
        QFETCH(QByteArray, request);
        auto peer = std::make_unique<Peer>(busAddress, QStringList{});
        link->setServiceApplication("word");
        QVERIFY(openWith(*peer));

        peer->send(request);
        QTRY_VERIFY(!link->isConnected());
        // When the peer ends the conversation the link keeps its service name and application and
        // loses only the topic. After close the service name is empty too.
        QCOMPARE(link->serviceName(), QStringLiteral("Winword"));
        QCOMPARE(link->topic(), QString());
        QCOMPARE(link->serviceApplication(), QStringLiteral("word"));
        // Without this wait the old peer might still answer the reconnect, and the launcher would
        // not be asked.
        if (request == "quit")
            QVERIFY(peer->waitGone());

        // The command that finds the link ended opens it again, starting the service
        // application when nothing answers, as the first open does.
        QVERIFY(!link->execute(exporting::pasteCommand()));
        if (request == "quit") {
            QTRY_COMPARE(launcher.started, QStringList{"word"});
            QVERIFY(!link->isConnected());
            peer = std::make_unique<Peer>(busAddress, QStringList{});
            QVERIFY(openWith(*peer));
        } else {
            // Polled, as execute has returned false and the link need not be open again at that
            // moment.
            QTRY_VERIFY(link->isConnected());
            QVERIFY(launcher.started.isEmpty());
        }
        QVERIFY(link->execute(exporting::pasteCommand()));
        // One line, not two: the command that found the link ended is not sent again after the
        // reopening.
        QTRY_COMPARE(peer->lines(), QStringList{"[EditPaste]"});
    }

    void onlyTheConnectedPeerEndsTheConversation()
    {
        Peer peer(busAddress, {});
        QVERIFY(openWith(peer));

        // A second connection has its own unique name on the bus, so its signal differs from the
        // peer's in the sender.
        QDBusConnection other = QDBusConnection::connectToBus(busAddress, "glyphet-test-other");
        QVERIFY(other.isConnected());
        QDBusMessage fake = QDBusMessage::createSignal(
            text::link_contract::objectPath, text::link_contract::interfaceName, text::link_contract::Terminated);
        fake << QString();
        QVERIFY(other.send(fake));
        // Once the bus has answered the sender, the signal is ahead of anything routed later.
        other.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetId"));
        QDBusConnection::disconnectFromBus("glyphet-test-other");

        // The peer's answer to this command is routed after the forged signal. Once allAnswered
        // has fired, the forged one has been delivered too, so the link still being connected
        // means it was ignored and not merely late.
        QSignalSpy answered(link.get(), &word_link::WordLink::allAnswered);
        QVERIFY(link->execute(exporting::pasteCommand()));
        QTRY_COMPARE(answered.count(), 1);
        QVERIFY(link->isConnected());

        // The counterpart: the same kind of notice from the connected peer does end the
        // conversation.
        peer.send("terminate");
        QTRY_VERIFY(!link->isConnected());
    }

    void closeEndsTheConversationForGood()
    {
        Peer peer(busAddress, {});
        link->setServiceApplication("word");
        QVERIFY(openWith(peer));
        // Closing is final, unlike an ending by the peer: the names are cleared, and a later open
        // or execute fails without a connect or a start, even with a service application set.
        link->close();
        QVERIFY(!link->isConnected());
        QTRY_COMPARE(peer.count("ended its conversation"), 1);
        QCOMPARE(link->serviceName(), QString());
        QCOMPARE(link->topic(), QString());

        QVERIFY(!link->open());
        QVERIFY(!link->execute(exporting::pasteCommand()));
        QVERIFY(launcher.started.isEmpty());
        // Still the one acceptance from the first open, so the calls after close never reached the
        // peer.
        QCOMPARE(peer.count("accepted"), 1);
    }

    void destroyingTheLinkEndsTheConversation()
    {
        Peer peer(busAddress, {});
        QVERIFY(openWith(peer));
        // Destruction must tell the peer just as close does, or the peer would be left with a
        // conversation nobody holds.
        link.reset();
        QTRY_COMPARE(peer.count("ended its conversation"), 1);
    }

    void peerThatNeverAnswersFailsTheOpen()
    {
        Peer peer(busAddress, {"--no-reply"});
        launcher.result = word_link::Launcher::Result::Started;
        QVERIFY(!openWith(peer));
        QCOMPARE(launcher.started, QStringList{"Winword "});
        // The peer logs an acceptance although it sends no answer, so two of them mean that the
        // link asked again after the start.
        QTRY_COMPARE(peer.count("accepted"), 2);
        QVERIFY(!link->isConnected());
        QVERIFY(!link->execute(exporting::pasteCommand()));
    }

    void slowPeerIsAwaitedWithinTheTimeout()
    {
        // A delay that the connect timeout covers, in contrast to the next case, which goes 500 ms
        // past it. The commands are handed over one after another and must still arrive in that
        // order.
        Peer peer(busAddress, {"--delay-ms", "300"});
        QVERIFY(openWith(peer));
        QVERIFY(link->execute(exporting::exportFontCommand("Symbol", "12")));
        QVERIFY(link->execute(exporting::pasteCommand()));
        QVERIFY(link->execute(exporting::baseFontCommand("System", "12")));
        QTRY_COMPARE(peer.lines(), (QStringList{"[Font \"Symbol\",12]", "[EditPaste]", "[Font \"System\",12]"}));
    }

    void answerAfterTheTimeoutIsIgnored()
    {
        // Derived from the timeout itself, so the answer stays 500 ms too late if the default
        // changes.
        Peer peer(busAddress,
                  {"--delay-ms", QString::number(platform::DbusConversation::defaultConnectTimeoutMs + 500)});
        QVERIFY(!openWith(peer));
        QTRY_VERIFY_WITH_TIMEOUT(peer.log().contains("answered Connect late"), 10000);
        // The log says only that the peer has answered. The event loop runs a little longer so
        // that the late answer can reach the conversation, which must not take it for a
        // connection.
        QTest::qWait(100);
        QVERIFY(!link->isConnected());
        QVERIFY(!link->execute(exporting::pasteCommand()));
    }

    void peerLeavingMidExportDropsTheLink()
    {
        Peer peer(busAddress, {"--quit-after", "1"});
        QVERIFY(openWith(peer));
        QVERIFY(link->execute(exporting::exportFontCommand("Symbol", "12")));
        // This and the next command also return true, though the peer leaves after the first:
        // execute reports that a command was handed on, not that it was carried out.
        QVERIFY(link->execute(exporting::pasteCommand()));
        QVERIFY(link->execute(exporting::baseFontCommand("System", "12")));
        QTRY_VERIFY(!link->isConnected());
        QCOMPARE(peer.lines(), QStringList{"[Font \"Symbol\",12]"});
        QCOMPARE(link->serviceName(), QStringLiteral("Winword"));
        QVERIFY(!link->execute(exporting::pasteCommand()));
        QVERIFY(!link->open());
        // One start in all for the failed command and the open that follows it.
        QCOMPARE(launcher.started, QStringList{"Winword "});
    }

    void unansweredExecutesNeverHoldBackTheNext()
    {
        Peer peer(busAddress, {"--no-execute-reply"});
        QVERIFY(openWith(peer));
        QVERIFY(link->execute(exporting::exportFontCommand("Symbol", "12")));
        QVERIFY(link->execute(exporting::pasteCommand()));
        QVERIFY(link->execute(exporting::baseFontCommand("System", "12")));
        // If a command waited for the answer to the one before it, the log would stop at one line.
        QTRY_COMPARE(peer.lines().size(), 3);
    }

    // The link reopens from within the first notice, so the rest of the flood is still queued
    // when the new conversation starts: none of it may end the new one.
    void floodOfTerminatedEndsOnlyThatConversation()
    {
        Peer peer(busAddress, {});
        QVERIFY(openWith(peer));
        // Counts the disconnected notices, not the reopenings. Only the first one reopens the
        // link, so a leftover of the flood that ended the new conversation would make this 2.
        int reopened = 0;
        connect(conversation.get(), &word_link::Conversation::disconnected, this, [&] {
            // QVERIFY returns from the lambda only; the case goes on, already marked as failed.
            if (reopened++ == 0)
                QVERIFY(link->open());
        });
        peer.send("terminate 3000");
        QTRY_VERIFY(peer.log().contains("ended the conversation"));
        QTRY_COMPARE(peer.count("accepted"), 2);
        // Messages from one sender keep their order, so the peer's answer to this command comes
        // behind the whole flood. Once it is here, every queued notice has been dealt with.
        QSignalSpy answered(link.get(), &word_link::WordLink::allAnswered);
        QVERIFY(link->execute(exporting::pasteCommand()));
        QTRY_COMPARE(answered.count(), 1);
        QVERIFY(link->isConnected());
        QCOMPARE(reopened, 1);
        QCOMPARE(peer.lines(), QStringList{"[EditPaste]"});
    }

    // A service that cannot serve says so at once, right before or right after its answer to
    // Connect: the notice belongs to the conversation either way, and the first command after
    // the service has ended it tells it. Repeated, since the two arrive a moment apart.
    void failureRightAtTheConnectIsKept_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("before the answer") << QStringLiteral("before");
        QTest::newRow("after the answer") << QStringLiteral("after");
    }

    void failureRightAtTheConnectIsKept()
    {
        QFETCH(QString, when);
        QStringList told;
        // Connected once before the loop, since the same link serves all eight attempts.
        connect(link.get(), &word_link::WordLink::commandFailed, this,
                [&told](const QByteArray &, const QString &failure, const QString &) { told << failure; });
        for (int attempt = 0; attempt < 8; ++attempt) {
            // Local to the pass, so that one peer is gone before the next takes the same name.
            Peer peer(busAddress, {"--fail-on-connect", when});
            QVERIFY(openWith(peer));
            QTRY_VERIFY(peer.log().contains("sent Failed"));
            peer.send("terminate");
            QTRY_VERIFY(!link->isConnected());
            QVERIFY(!link->execute(exporting::pasteCommand()));
            // Exactly one entry: the failure is neither lost nor told twice. The list is emptied
            // after the check so that each pass is judged alone.
            QCOMPARE(told, QStringList{QLatin1String(text::link_contract::failureOtherSession)});
            told.clear();
        }
    }

    // What ends the wait for a started program: its owning the name, its end, or the bound.
    void waitEndsWhenTheProgramIsUpOrGone_data()
    {
        // The outcome travels as an int, so that the enum needs no registration with Qt's
        // meta-type system. An empty program stands for one that has already finished when the
        // wait begins.
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("peerServesAlready");
        QTest::addColumn<int>("outcome");
        using Outcome = platform::BusNameWait::Outcome;
        QTest::newRow("takes the name late") << peerAfter(busAddress, "0.3") << false << int(Outcome::Owned);
        QTest::newRow("ends at once") << "exit 0" << false << int(Outcome::Left);
        QTest::newRow("ends after a while") << "sleep 0.3" << false << int(Outcome::Left);
        QTest::newRow("ended before the wait") << "" << false << int(Outcome::Left);
        QTest::newRow("neither") << "exec sleep 30" << false << int(Outcome::TimedOut);
        // The name's owner before the start is not the started program coming up.
        QTest::newRow("another owner all along") << "exec sleep 30" << true << int(Outcome::TimedOut);
    }

    void waitEndsWhenTheProgramIsUpOrGone()
    {
        QFETCH(QString, program);
        QFETCH(bool, peerServesAlready);
        QFETCH(int, outcome);

        std::unique_ptr<Peer> serving;
        if (peerServesAlready) {
            serving = std::make_unique<Peer>(busAddress, QStringList{});
            QVERIFY(serving->waitServing());
        }
        // Made after any earlier owner is serving but before the program starts, so that it can
        // tell a name already owned from one taken later.
        platform::BusNameWait wait(*bus, linkName);
        QProcess started;
        started.start(QStringLiteral("/bin/sh"), {"-c", program.isEmpty() ? QStringLiteral("exit 0") : program});
        QVERIFY(started.waitForStarted());
        // Kept now because processId gives 0 once the process has finished.
        const qint64 pid = started.processId();
        // Waiting here also reaps the child, so the wait below starts with the PID of a process
        // that is gone.
        if (program.isEmpty())
            QVERIFY(started.waitForFinished());
        // The bound of 1000 ms leaves room for the rows that act after 0.3 s and is far below the
        // 30 s sleep, which must therefore time out.
        QCOMPARE(int(wait.wait(pid, 1000)), outcome);
        started.kill();
        started.waitForFinished();
    }

    // With the real launcher waiting for the program it started, the open's one more attempt
    // finds a service that takes its name a while after the start.
    void firstOpenFindsTheProgramItStarted()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Named like the program in the default command line, so the launcher finds it in the
        // directory it is given below.
        QFile script(dir.filePath("Winword"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + peerAfter(busAddress, "0.3").toUtf8() + '\n');
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        platform::ProcessLauncher processLauncher({dir.path()});
        // Makes the launcher wait for the name after a start. The script takes it only after 0.3
        // s, so a second connect made at once would find nothing.
        processLauncher.setReadiness(*bus, linkName, platform::BusNameWait::defaultTimeoutMs);
        link = std::make_unique<word_link::WordLink>(conversation.get(), &processLauncher);
        // Kept and checked at the end: a failing QVERIFY returns at once and would leave the peer
        // running.
        const bool opened = link->open();

        // The peer is no child of the test: stopped by the PID the bus gives for it.
        const QDBusReply<uint> pid = bus->interface()->servicePid(linkName);
        link.reset();
        if (pid.isValid())
            ::kill(pid_t(pid.value()), SIGTERM);
        QVERIFY(opened);
        QVERIFY(pid.isValid());
        // The next case needs the name free, so this one ends only when the peer has let go of it.
        QTRY_VERIFY(!bus->interface()->isServiceRegistered(linkName));
    }

    // The real launcher, with recording programs first on PATH (none of them sits beside the
    // test binary, where the launcher looks first).
    void unansweredOpenStartsTheCommandLineAndConnectsOnceMore()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char *name : {"Winword", "word"}) {
            QFile script(dir.filePath(name));
            QVERIFY(script.open(QIODevice::WriteOnly));
            // Records the script's own name, the number of its arguments and the arguments. The
            // expected "Winword 0 []" thus shows that the space ending the command line does not
            // become an empty argument.
            script.write("#!/bin/sh\necho \"$(basename \"$0\") $# [$*]\" >> \"$GLYPHET_RECORD\"\n");
            script.close();
            QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QString record = dir.filePath("record");
        const QByteArray oldPath = qgetenv("PATH");
        // The old path stays behind the new directory, since the scripts themselves need basename
        // from it.
        qputenv("PATH", dir.path().toUtf8() + ':' + oldPath);
        qputenv("GLYPHET_RECORD", record.toUtf8());
        // Gives an empty string while the record does not exist yet, so the polling comparisons
        // simply try again.
        const auto readRecord = [&] {
            QFile file(record);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };

        platform::ProcessLauncher processLauncher;
        link = std::make_unique<word_link::WordLink>(conversation.get(), &processLauncher);
        {
            // Refuses the first connect, as if the service were not up yet, then accepts.
            Peer peer(busAddress, {"--refuse-first", "1"});
            QVERIFY(openWith(peer));
            QTRY_COMPARE(readRecord(), QStringLiteral("Winword 0 []\n"));
            QTRY_COMPARE(peer.count("accepted"), 1);
            QCOMPARE(peer.count("refused"), 1);
            // The peer has to be gone before the second half, where the open must find no service.
            peer.send("quit");
            QTRY_VERIFY(!link->isConnected());
        }
        // The scripts append, so the first half's line is removed to let the next comparison see
        // only the second start.
        QFile::remove(record);

        link->setServiceApplication("word");
        QVERIFY(!link->open());
        QTRY_COMPARE(readRecord(), QStringLiteral("word 0 []\n"));

        qputenv("PATH", oldPath);
        qunsetenv("GLYPHET_RECORD");
    }
};

// Needs an event loop for the bus and the processes but no display.
QTEST_GUILESS_MAIN(TestLinkBus)
#include "test_link_bus.moc"
