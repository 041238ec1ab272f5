// SPDX-License-Identifier: GPL-3.0-or-later
// The paste into the window below on Wayland desktops with the remote-desktop portal, against
// tests/portal_stand_in on a private bus; and the wait for the compositor to take the activation
// from Glyphet, with keys that only count what they are asked to send.
#include "platform/portal_keyboard.h"
#include "platform/wayland_window_below.h"
#include "support/bus_peer.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// Checks pasting through the portal against a child process that StandIn starts on the private
// bus; what the process prints is the evidence of what it was asked to do. CountedKeys takes the
// keyboard's place where only the wait for the activation is tested, and prepared turns prepare's
// callback into a returned pair. A test that starts the process waits for its line "serving"
// before it asks the bus for anything. Tests that use the bus connect under a name of their own
// and disconnect by it at their end.
class StandIn
{
public:
    StandIn(const QString &busAddress, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set for the child alone; this process keeps its own session bus address.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(GLYPHET_PORTAL_STAND_IN), arguments);
    }
    ~StandIn()
    {
        // Waits for the end, so that the process is off the shared bus before the next test looks
        // for a portal there.
        m_process.kill();
        m_process.waitForFinished();
    }
    bool waitServing()
    {
        return QTest::qWaitFor([this] { return lines().contains(QStringLiteral("serving")); }, 10000);
    }
    QStringList lines()
    {
        // Reading empties the process's buffer, so the output is gathered in m_out and each call
        // returns every line since the start. The last entry may still be half a line, which is
        // why callers poll.
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_out.split(u'\n', Qt::SkipEmptyParts);
    }
    QStringList keys() { return lines().filter(QStringLiteral("keysym ")); }

private:
    QProcess m_process;
    QString m_out;
};

class CountedKeys final : public platform::PasteKeys
{
public:
    // Answers before it returns, so no consent delays the paste under test.
    void prepare(std::function<void(bool, const QString &)> done) override { done(true, {}); }
    bool send(Chord chord) override
    {
        sent.push_back(chord);
        return true;
    }
    std::vector<Chord> sent;
};

// Waits for prepare's answer.
std::pair<bool, QString> prepared(platform::PasteKeys &keys)
{
    std::optional<std::pair<bool, QString>> answer;
    keys.prepare([&answer](bool ready, const QString &why) { answer = {ready, why}; });
    // A timeout gives a pair of its own, so a comparison tells silence from a refusal.
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 5000))
        return {false, QStringLiteral("no answer")};
    return *answer;
}

} // namespace

class TestPortalPaste : public QObject
{
    Q_OBJECT

    PrivateBus m_bus;
    QTemporaryDir m_state;

    QDBusConnection bus(const QString &name) { return QDBusConnection::connectToBus(m_bus.address(), name); }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip here skips every test of the class.
        if (m_bus.address().isEmpty())
            QSKIP("dbus-daemon is needed (package dbus-daemon)");
    }

    void theConsentIsAskedOnceAndTheChordsKeysGoDownAndUp()
    {
        StandIn portal(m_bus.address(), {});
        QVERIFY(portal.waitServing());
        QDBusConnection connection = bus(QStringLiteral("consent"));
        QVERIFY(platform::PortalKeyboard::offered(connection));
        const QString tokenFile = m_state.filePath(QStringLiteral("glyphet/remote-desktop-token"));
        {
            // The scope ends this keyboard before the token is read back; the one made later can
            // know the token only from the file.
            platform::PortalKeyboard keys(connection, tokenFile);
            QCOMPARE(prepared(keys), std::pair(true, QString()));
            QVERIFY(keys.send(platform::PasteKeys::Chord::ControlV));
            // Control goes down first and comes up last, so that the v is both pressed and
            // released under it.
            QTRY_COMPARE(portal.keys(),
                         QStringList({"keysym 65507 1", "keysym 118 1", "keysym 118 0", "keysym 65507 0"}));
            // Asked again within the run: no second session.
            QCOMPARE(prepared(keys), std::pair(true, QString()));
            QCOMPARE(portal.lines().filter(QStringLiteral("Start")).size(), 1);
            // Nothing follows the last blank, as the first session has no token to offer; the
            // second one below ends in token-1.
            QCOMPARE(portal.lines().filter(QStringLiteral("SelectDevices")), QStringList("SelectDevices 1 2 "));
        }
        // The portal's restore token is kept for the next run, in a file of the user's alone.
        QFile token(tokenFile);
        QVERIFY(token.open(QIODevice::ReadOnly));
        QCOMPARE(token.readAll(), QByteArray("token-1"));
        // In Qt's permission bits 0x0070 is the group and 0x0007 the others; the owner's bits lie
        // outside the mask.
        QCOMPARE(token.permissions() & 0x0077, QFile::Permissions());
        platform::PortalKeyboard next(connection, tokenFile);
        QCOMPARE(prepared(next).first, true);
        QCOMPARE(portal.lines().filter(QStringLiteral("SelectDevices")).last(),
                 QStringLiteral("SelectDevices 1 2 token-1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("consent"));
    }

    void aRefusalGreysTheOptionWithItsReason()
    {
        StandIn portal(m_bus.address(), {QStringLiteral("--refuse")});
        QVERIFY(portal.waitServing());
        QDBusConnection connection = bus(QStringLiteral("refusal"));
        platform::WaylandWindowBelow below(std::make_unique<platform::PortalKeyboard>(connection, QString()));
        QSignalSpy refused(&below, &platform::WaylandWindowBelow::refused);
        QSignalSpy finished(&below, &platform::WaylandWindowBelow::finished);
        // Pasting is on offer until the user has been asked: the refusal is learnt only from the
        // paste that follows.
        QVERIFY(below.canPaste());
        below.paste(QStringLiteral("abgd"));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).value<platform::WaylandWindowBelow::Outcome>(),
                 platform::WaylandWindowBelow::Outcome::NotAllowed);
        QCOMPARE(refused.size(), 1);
        QVERIFY(!below.canPaste());
        QCOMPARE(below.refusal(), QStringLiteral("Pasting into another application's window was not allowed"));
        QCOMPARE(portal.keys(), QStringList());
        QDBusConnection::disconnectFromBus(QStringLiteral("refusal"));
    }

    void noRemoteKeyboardNoPortal_data()
    {
        QTest::addColumn<bool>("portalRuns");
        QTest::newRow("a portal without remote keyboards") << true;
        QTest::newRow("no portal on the bus") << false;
    }
    void noRemoteKeyboardNoPortal()
    {
        QFETCH(bool, portalRuns);
        // Optional, because only one row needs the process; emplace builds it in place, since a
        // QProcess cannot be copied.
        std::optional<StandIn> portal;
        if (portalRuns) {
            portal.emplace(m_bus.address(), QStringList{QStringLiteral("--no-keyboard")});
            QVERIFY(portal->waitServing());
        }
        QDBusConnection connection = bus(QStringLiteral("none"));
        QVERIFY(!platform::PortalKeyboard::offered(connection));
        QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    }

    // The keys go only once Glyphet's window has lost the activation, within a second.
    void theKeysWaitForTheActivationToGo()
    {
        auto counted = std::make_unique<CountedKeys>();
        // Taken before the move: afterwards the paste object owns the keys, and this pointer is
        // good only while that object lives.
        CountedKeys *keys = counted.get();
        platform::WaylandWindowBelow below(std::move(counted));
        QSignalSpy finished(&below, &platform::WaylandWindowBelow::finished);
        auto window = std::make_unique<QWidget>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        below.paste(QStringLiteral("abgd"));
        // The window stays active throughout, so the wait has to run out by itself; three seconds
        // leave room for its one.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 3000);
        QCOMPARE(finished.at(0).at(0).value<platform::WaylandWindowBelow::Outcome>(),
                 platform::WaylandWindowBelow::Outcome::OwnWindowFocused);
        QVERIFY(keys->sent.empty());

        below.paste(QStringLiteral("abgd"));
        // Long enough for the wait to begin with the window still active, and far short of the
        // second after which it gives up.
        QTest::qWait(50);
        // Offscreen, a window gives up the activation only as it goes.
        window.reset();
        // The spy still holds the first outcome, so the second paste is entry 1 of two.
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(finished.at(1).at(0).value<platform::WaylandWindowBelow::Outcome>(),
                 platform::WaylandWindowBelow::Outcome::Pasted);
        QCOMPARE(keys->sent, std::vector{platform::PasteKeys::Chord::ControlV});
    }
};

QTEST_MAIN(TestPortalPaste)
#include "test_portal_paste.moc"
