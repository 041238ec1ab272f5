// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge as a process: which pipe it trusts, how it reaches the office, and when it ends.
#include "support/bus_peer.h"
#include "support/office_fixture.h"
#include "writer/office_pipe.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Run = TextRun;

QByteArray command(const QByteArray &text)
{
    return text + '\0';
}

// One glyphet-writer on a service name of its own, its standard error passed on and kept.
class Bridge : public QObject
{
    Q_OBJECT

public:
    explicit Bridge(const QStringList &arguments,
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
        : m_service(QStringLiteral("Test_") + OfficeFixture::uniqueSuffix())
    {
        process.setProgram(QStringLiteral(GLYPHET_WRITER_BRIDGE));
        process.setArguments(QStringList{"--service", m_service} + arguments);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        // Sent to this client alone, as the link's contract has it.
        QDBusConnection::sessionBus().connect(busName(), "/org/glyphet/dde", "org.glyphet.dde.Server", "Failed", this,
                                              SLOT(failed(QString, QByteArray, QString, QString)));
        connect(&process, &QProcess::readyReadStandardError, this, [this] {
            const QByteArray more = process.readAllStandardError();
            std::fwrite(more.constData(), 1, size_t(more.size()), stderr);
            log += more;
        });
        process.start();
    }
    ~Bridge() override
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished(5000);
    }

    QString busName() const { return QStringLiteral("org.glyphet.dde.") + m_service; }
    bool serving() const { return QDBusConnection::sessionBus().interface()->isServiceRegistered(busName()); }
    bool ended()
    {
        return QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, 30000);
    }
    QDBusPendingCall call(const QString &method, const QVariantList &arguments,
                          QDBusConnection bus = QDBusConnection::sessionBus())
    {
        QDBusMessage m =
            QDBusMessage::createMethodCall(busName(), "/org/glyphet/dde", "org.glyphet.dde.Server", method);
        m.setArguments(arguments);
        return bus.asyncCall(m, 120000);
    }
    // The PID of the office the bridge says it started.
    qint64 startedOffice() const
    {
        const QRegularExpressionMatch m =
            QRegularExpression(R"(started \S+ \(pid (\d+)\))").match(QString::fromUtf8(log));
        return m.hasMatch() ? m.captured(1).toLongLong() : 0;
    }

    QProcess process;
    QByteArray log;
    QStringList failures; // "command|failure" of each Failed signal

public Q_SLOTS:
    void failed(const QString &, const QByteArray &command, const QString &failure, const QString &)
    {
        failures << QString::fromLatin1(command.left(command.indexOf('\0'))) + u'|' + failure;
    }

private:
    QString m_service;
};

// A listening socket at path, as an office makes one.
struct Listener {
    int fd = -1;
    bool listen(const QString &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (size_t(name.size()) >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::listen(fd, 4) == 0;
    }
    bool connectedTo() const
    {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    ~Listener()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool finished(QDBusPendingCall &call)
{
    return QTest::qWaitFor([&] { return call.isFinished(); }, 120000);
}

bool gone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0;
}

// A session of its own below dir, with no pipe named: the bridge keeps its pipe name there.
QProcessEnvironment sessionEnvironment(const QTemporaryDir &dir)
{
    QDir(dir.path()).mkpath("runtime");
    QDir(dir.path()).mkpath("tmp");
    QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GLYPHET_WRITER_PIPE"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath("runtime"));
    // The office's temporary files go with the test.
    environment.insert(QStringLiteral("TMPDIR"), dir.filePath("tmp"));
    return environment;
}

// The bridge starts the real office, on a private profile below dir.
QStringList sessionArguments(const QTemporaryDir &dir)
{
    return {"--profile", dir.filePath("profile"), "--soffice", OfficeFixture::program(), "--timeout", "120"};
}

void killStartedOffice(const Bridge &bridge)
{
    if (const qint64 pid = bridge.startedOffice()) {
        for (qint64 child : OfficeFixture::childrenOf(pid))
            if (OfficeFixture::isOffice(child))
                ::kill(pid_t(child), SIGKILL);
        ::kill(pid_t(pid), SIGKILL);
    }
}

} // namespace

class TestWriterBridge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void refusesAPipeThatIsNotItsOwnSocket_data();
    void refusesAPipeThatIsNotItsOwnSocket();
    void takesANewPipeNameWhenItsSocketIsRefused();
    void oneAttemptServesEveryoneWaiting();
    void commandsWaitForTheOfficeToAnswer();
    void anOfficeItStartedGoesWithItUnlessUsed_data();
    void anOfficeItStartedGoesWithItUnlessUsed();
    void anotherSessionsOfficeIsNeverUsed();
    void anOfficeThatCannotStartFailsAtOnce_data();
    void anOfficeThatCannotStartFailsAtOnce();
    void theBridgeEndsWithItsBus();
};

void TestWriterBridge::initTestCase()
{
    if (!OfficeFixture::installed())
        QSKIP("LibreOffice Writer is not installed (scripts/setup packages-writer.txt)");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestWriterBridge::refusesAPipeThatIsNotItsOwnSocket_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("why");

    QTest::newRow("a plain file") << "file"
                                  << "is not a socket";
    QTest::newRow("a link to a socket of this user's") << "link"
                                                       << "is a symbolic link";
    QTest::newRow("another account's socket") << "foreign"
                                              << "belongs to another account (uid 65534)";
}

// Another account can make the pipe's socket before the office does: the bridge never connects
// to what it finds there unless it is a socket of this user's, and says why it ends.
void TestWriterBridge::refusesAPipeThatIsNotItsOwnSocket()
{
    QFETCH(QString, planted);
    QFETCH(QString, why);

    if (planted == "foreign" && ::geteuid() != 0)
        QSKIP("making a socket that belongs to another account needs root");
    const QString pipe = QStringLiteral("glyphet-test-") + OfficeFixture::uniqueSuffix();
    const QString path = writer::office_pipe::socketPath(pipe);
    QTemporaryDir dir;
    Listener listener;
    if (planted == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        const QString socket = planted == "link" ? dir.filePath("socket") : path;
        QVERIFY(listener.listen(socket));
        if (planted == "link")
            QVERIFY(QFile::link(socket, path));
        else
            QCOMPARE(::lchown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }

    Bridge bridge({"--pipe", pipe, "--no-start", "--timeout", "60"});
    QVERIFY(bridge.ended());
    QFile::remove(path);
    QVERIFY2(bridge.log.contains(("refusing the office's pipe: " + path + ' ' + why).toUtf8()), bridge.log.constData());
    QVERIFY(!listener.connectedTo());
}

// The session's pipe name shows in its office's arguments, so once that office has quit another
// account can plant something at its path. The next bridge refuses it and reaches an office of
// its own under a new name, rather than refusing for the rest of the session.
void TestWriterBridge::takesANewPipeNameWhenItsSocketIsRefused()
{
    QTemporaryDir dir;
    const QProcessEnvironment environment = sessionEnvironment(dir);
    const QString file = writer::office_pipe::nameFile(dir.filePath("runtime"), qEnvironmentVariable("DISPLAY"));
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    const QByteArray old(32, 'a');
    QFile secret(file);
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write(old + '\n');
    secret.close();
    QVERIFY(secret.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    const QString planted =
        writer::office_pipe::socketPath(QStringLiteral("glyphet-writer-") + QString::fromLatin1(old));
    QFile plantedFile(planted);
    QVERIFY(plantedFile.open(QIODevice::WriteOnly));
    plantedFile.close();
    const auto removePlanted = qScopeGuard([&planted] { QFile::remove(planted); });

    Bridge bridge(sessionArguments(dir), environment);
    const auto stopOffice = qScopeGuard([&bridge] { killStartedOffice(bridge); });
    QTRY_VERIFY_WITH_TIMEOUT(bridge.serving(), 10000);
    QDBusPendingCall connected = bridge.call("Connect", {QString()});
    QVERIFY(finished(connected) && !connected.isError());
    QDBusPendingCall font = bridge.call("Execute", {QString(), 1u, command("[Font \"DejaVu Sans\",11]")});
    QVERIFY(finished(font));
    QVERIFY2(!font.isError(), qPrintable(font.error().message() + bridge.log));
    QVERIFY2(bridge.log.contains(("refusing the office's pipe: " + planted + " is not a socket").toUtf8()),
             bridge.log.constData());

    QVERIFY(secret.open(QIODevice::ReadOnly));
    const QByteArray renewed = secret.readAll().trimmed();
    QVERIFY2(QRegularExpression("^[0-9a-f]{32}$").match(QString::fromLatin1(renewed)).hasMatch(), renewed.constData());
    QVERIFY(renewed != old);
    // The office it reached listens under the new name.
    QString why;
    QCOMPARE(
        writer::office_pipe::check(
            writer::office_pipe::socketPath(QStringLiteral("glyphet-writer-") + QString::fromLatin1(renewed)), &why),
        writer::office_pipe::Check::Ours);
}

// While the office cannot be reached, the conversation's commands wait for the one attempt under
// way, and fail with it; a stranger's Connects, denied at once, add no waits of their own.
void TestWriterBridge::oneAttemptServesEveryoneWaiting()
{
    const QString pipe = QStringLiteral("glyphet-test-") + OfficeFixture::uniqueSuffix();
    Bridge bridge({"--pipe", pipe, "--no-start", "--timeout", "2"});
    QTRY_VERIFY_WITH_TIMEOUT(bridge.serving(), 10000);

    QDBusPendingCall connected = bridge.call("Connect", {QString()});
    QVERIFY(finished(connected) && !connected.isError());
    const QString name = QStringLiteral("stranger-") + OfficeFixture::uniqueSuffix();
    QDBusConnection stranger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    QList<QDBusPendingCall> strangers;
    for (int i = 0; i < 10; ++i)
        strangers << bridge.call("Connect", {QString()}, stranger);
    QDBusPendingCall again = bridge.call("Connect", {QString()});
    QDBusPendingCall font = bridge.call("Execute", {QString(), 1u, command("[Font \"DejaVu Sans\",11]")});
    QVERIFY(finished(font));
    const qsizetype attempts = bridge.log.count("glyphet-writer: no office answered");
    for (QDBusPendingCall &call : strangers) {
        QVERIFY(finished(call));
        QCOMPARE(call.error().name(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    }
    QDBusConnection::disconnectFromBus(name);

    QVERIFY(finished(again) && !again.isError());
    QVERIFY2(font.isError() && font.error().message().contains("no office answered"),
             qPrintable(font.error().message()));
    QCOMPARE(attempts, 1);
    QVERIFY(bridge.ended());
}

// The bridge owns its name before the office answers; the commands that come meanwhile wait,
// and land once it does.
void TestWriterBridge::commandsWaitForTheOfficeToAnswer()
{
    OfficeFixture office;
    Bridge bridge({"--pipe", office.pipe(), "--no-start", "--timeout", "120"});
    QTRY_VERIFY_WITH_TIMEOUT(bridge.serving(), 10000);

    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    QDBusPendingReply<bool, uint> connected = bridge.call("Connect", {QString()});
    QList<QDBusPendingCall> commands;
    for (const QByteArray &c : {QByteArray("[Font \"Standard Symbols PS\",20]"), QByteArray("[EditPaste]"),
                                QByteArray("[Font \"DejaVu Sans\",11]")})
        commands << bridge.call("Execute", {QString(), 1u, command(c)});
    QVERIFY(finished(connected));
    QCOMPARE(connected.argumentAt<0>(), true);
    QTest::qWait(200);
    for (const QDBusPendingCall &c : std::as_const(commands))
        QVERIFY(!c.isFinished());

    office.start();
    QVERIFY(office.open());
    for (QDBusPendingCall &c : commands) {
        QVERIFY(finished(c));
        QVERIFY2(!c.isError(), qPrintable(c.error().message()));
    }
    QVERIFY(office.adoptDocument());
    office.typeAtCaret(QStringLiteral("zz"));
    QCOMPARE(describe(office.runs()), describe({{"abgd", exportFont, exportSize}, {"zz", baseFont, baseSize}}));
}

void TestWriterBridge::anOfficeItStartedGoesWithItUnlessUsed_data()
{
    QTest::addColumn<bool>("used");

    QTest::newRow("nothing shown or changed") << false;
    QTest::newRow("a changed document") << true;
}

// With no pipe named, the bridge starts an office on this session's secret pipe. When the last
// conversation closes it closes that office, unless something was shown or changed in it; with
// its office gone it ends.
void TestWriterBridge::anOfficeItStartedGoesWithItUnlessUsed()
{
    QFETCH(bool, used);

    QTemporaryDir dir;
    Bridge bridge(sessionArguments(dir), sessionEnvironment(dir));
    QTRY_VERIFY_WITH_TIMEOUT(bridge.serving(), 10000);
    const auto stopOffice = qScopeGuard([&bridge] { killStartedOffice(bridge); });

    QFile secret(writer::office_pipe::nameFile(dir.filePath("runtime"), qEnvironmentVariable("DISPLAY")));
    QVERIFY(secret.open(QIODevice::ReadOnly));
    const QString pipe = QStringLiteral("glyphet-writer-") + QString::fromLatin1(secret.readAll().trimmed());
    QCOMPARE(secret.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QDBusPendingCall connected = bridge.call("Connect", {QString()});
    QVERIFY(finished(connected) && !connected.isError());
    QVERIFY(bridge.startedOffice() > 0);

    // The office listens on the secret pipe.
    writer::OfficeConnection office;
    QString error;
    QVERIFY2(
        QTest::qWaitFor([&] { return office.open(pipe, {}, &error) == writer::OfficeConnection::Opened::Yes; }, 120000),
        qPrintable(error));
    css::uno::Reference<css::util::XCloseable> document;
    if (used) {
        const css::uno::Reference<css::text::XTextDocument> text(
            css::frame::Desktop::create(office.context())
                ->loadComponentFromURL("private:factory/swriter", "_blank", 0, {}),
            css::uno::UNO_QUERY_THROW);
        text->getText()->setString("changed");
        document.set(text, css::uno::UNO_QUERY_THROW);
    }

    QDBusPendingCall disconnected = bridge.call("Disconnect", {QString()});
    QVERIFY(finished(disconnected));
    if (!used) {
        QVERIFY(bridge.ended());
        QVERIFY(QTest::qWaitFor([&] { return gone(bridge.startedOffice()); }, 30000));
        return;
    }

    // A command that follows comes after the bridge's look at the office: it is still there.
    QDBusPendingCall again = bridge.call("Connect", {QString()});
    QDBusPendingCall font = bridge.call("Execute", {QString(), 1u, command("[Font \"DejaVu Sans\",11]")});
    QVERIFY(finished(again) && finished(font));
    QVERIFY2(!font.isError(), qPrintable(font.error().message()));
    QVERIFY(!gone(bridge.startedOffice()));
    QCOMPARE(bridge.process.state(), QProcess::Running);

    // Once the user has quit it, the bridge ends.
    document->close(true);
    css::frame::Desktop::create(office.context())->terminate();
    QVERIFY(bridge.ended());
}

// A second desktop session of the same user, on a display of its own, with the same profile:
// the office the bridge starts hands its arguments to the first session's office, which then
// listens on the bridge's pipe. The bridge proves where that office shows its windows, never
// connects to it, fails the commands and ends; the first session's document is untouched.
void TestWriterBridge::anotherSessionsOfficeIsNeverUsed()
{
    // The first session: an X display of its own and the profile's office on it.
    QProcess display;
    display.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
    QVERIFY2(display.waitForStarted(), "Xvfb is needed (package xvfb)");
    const auto stopDisplay = qScopeGuard([&display] {
        display.terminate();
        display.waitForFinished(5000);
    });
    QVERIFY(QTest::qWaitFor([&] { return display.canReadLine(); }, 20000));
    const QString first = ':' + QString::fromLatin1(display.readLine().trimmed());
    QVERIFY(first != qEnvironmentVariable("DISPLAY"));
    OfficeFixture office;
    office.start(first);
    QVERIFY(office.open());
    office.newDocument(QStringLiteral("The first session's text"), 4);
    const QList<Run> before = office.runs();

    // The second session, this display: a pipe of its own, the same profile.
    const QString pipe = QStringLiteral("glyphet-test-") + OfficeFixture::uniqueSuffix();
    Bridge bridge(
        {"--pipe", pipe, "--profile", office.profile(), "--soffice", OfficeFixture::program(), "--timeout", "120"});
    QTRY_VERIFY_WITH_TIMEOUT(bridge.serving(), 10000);
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    QDBusPendingCall connected = bridge.call("Connect", {QString()});
    QDBusPendingCall font = bridge.call("Execute", {QString(), 1u, command("[Font \"Standard Symbols PS\",20]")});
    QDBusPendingCall paste = bridge.call("Execute", {QString(), 1u, command("[EditPaste]")});
    QVERIFY(finished(connected) && finished(font) && finished(paste));
    QVERIFY(paste.isError());
    QVERIFY2(bridge.log.contains("refusing another session's office"), bridge.log.constData());
    QVERIFY2(bridge.log.contains(("shows its windows on DISPLAY " + first).toUtf8()), bridge.log.constData());
    QTRY_COMPARE(
        bridge.failures,
        (QStringList{"[Font \"Standard Symbols PS\",20]|OtherSession", "[EditPaste]|OtherSession", "|OtherSession"}));
    QVERIFY(bridge.ended());
    QVERIFY(!bridge.serving());

    // The office took the pipe over, and nothing reached it.
    QString why;
    QCOMPARE(writer::office_pipe::check(writer::office_pipe::socketPath(pipe), &why), writer::office_pipe::Check::Ours);
    QCOMPARE(describe(office.runs()), describe(before));
    const css::uno::Reference<css::container::XEnumeration> documents =
        css::frame::Desktop::create(office.connection().context())->getComponents()->createEnumeration();
    int count = 0;
    for (; documents->hasMoreElements(); documents->nextElement())
        ++count;
    QCOMPARE(count, 1);
}

void TestWriterBridge::anOfficeThatCannotStartFailsAtOnce_data()
{
    QTest::addColumn<QString>("script");

    QTest::newRow("no such program") << QString();
    QTest::newRow("a program that fails")
        << "#!/bin/sh\necho 'failed to launch javaldx - java may not function correctly' >&2\nexit 1\n";
}

// An office that cannot start fails the commands waiting for it at once, and the bridge ends,
// giving up its name: the link reads as not linked. What the office says goes to its log in the
// user's state folder, not to the terminal.
void TestWriterBridge::anOfficeThatCannotStartFailsAtOnce()
{
    QFETCH(QString, script);

    QTemporaryDir dir;
    QProcessEnvironment environment = sessionEnvironment(dir);
    environment.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath("state"));
    QString soffice = dir.filePath("no-such-soffice");
    if (!script.isEmpty()) {
        soffice = dir.filePath("soffice");
        QFile program(soffice);
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write(script.toUtf8());
        program.close();
        QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // A minute for the office to answer: the bridge must end long before.
    Bridge bridge({"--soffice", soffice, "--timeout", "60"}, environment);
    QDBusPendingCall connected = bridge.call("Connect", {QString()});
    QDBusPendingCall paste = bridge.call("Execute", {QString(), 1u, command("[EditPaste]")});
    QVERIFY(bridge.ended());
    QVERIFY(finished(connected) && finished(paste));
    if (!connected.isError()) {
        QVERIFY(paste.isError());
        QCOMPARE(paste.error().name(), QStringLiteral("org.glyphet.dde.Error.Failed"));
        QTRY_VERIFY(bridge.failures.contains("[EditPaste]|NoOffice"));
    }
    QVERIFY(!bridge.serving());
    if (!script.isEmpty()) {
        QFile log(dir.filePath("state/glyphet/office.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("failed to launch javaldx"));
        QVERIFY2(!bridge.log.contains("javaldx"), bridge.log.constData());
        QVERIFY2(bridge.log.contains("ended without answering"), bridge.log.constData());
    } else {
        QVERIFY2(bridge.log.contains("cannot start"), bridge.log.constData());
    }
}

// Its session gone, the bridge does not linger with the office: it ends when its bus does, also
// when it waits for nothing.
void TestWriterBridge::theBridgeEndsWithItsBus()
{
    OfficeFixture office;
    office.start();
    QVERIFY(office.open());
    auto bus = std::make_unique<PrivateBus>();
    QVERIFY(!bus->address().isEmpty());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
    Bridge bridge({"--pipe", office.pipe(), "--no-start"}, environment);
    const QString name = QStringLiteral("session-") + OfficeFixture::uniqueSuffix();
    QDBusConnection session = QDBusConnection::connectToBus(bus->address(), name);
    const auto disconnect = qScopeGuard([&name] { QDBusConnection::disconnectFromBus(name); });
    QTRY_VERIFY_WITH_TIMEOUT(session.interface()->isServiceRegistered(bridge.busName()), 10000);
    QDBusPendingCall connected = bridge.call("Connect", {QString()}, session);
    QDBusPendingCall font = bridge.call("Execute", {QString(), 1u, command("[Font \"DejaVu Sans\",11]")}, session);
    QVERIFY(finished(connected) && finished(font));
    QVERIFY2(!font.isError(), qPrintable(font.error().message()));

    bus.reset();
    QVERIFY(bridge.ended());
    QVERIFY2(bridge.log.contains("the session bus went away"), bridge.log.constData());
    // The office was there before the bridge: it stays.
    QVERIFY(office.isRunning());
}

QTEST_MAIN(TestWriterBridge)
#include "test_writer_bridge.moc"
