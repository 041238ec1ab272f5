// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge's server end on a bus, without an office: whose conversation it is, and what comes
// back of a refused command.
#include "link_adaptor.h" // generated from the link's contract
#include "text/link_contract.h"
#include "writer/link_server.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

namespace {

const QString serviceName = QStringLiteral("org.glyphet.dde.TestLink");
const QString accessDenied = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");

// A program on the bus with a connection of its own.
class Client
{
public:
    explicit Client(const QString &name)
        : m_name(name)
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name))
    {
    }
    ~Client() { leave(); }

    QDBusMessage call(const QString &method, const QVariantList &arguments)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(serviceName, QLatin1String(text::link_contract::objectPath),
                                                        QLatin1String(text::link_contract::interfaceName), method);
        m.setArguments(arguments);
        return m_bus.call(m, QDBus::BlockWithGui, 10000); // the server is served meanwhile
    }
    QDBusMessage connectToServer() { return call("Connect", {QString()}); }
    QDBusMessage execute(const QByteArray &command) { return call("Execute", {QString(), 1u, command + '\0'}); }
    // The connection closes once nothing holds it.
    void leave()
    {
        m_bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(m_name);
    }
    QDBusConnection &bus() { return m_bus; }

private:
    QString m_name;
    QDBusConnection m_bus;
};

} // namespace

class TestWriterLink : public QObject
{
    Q_OBJECT

    std::unique_ptr<writer::LinkServer> m_server;
    QList<quint64> m_handed; // the statements handed on, by id

private Q_SLOTS:
    void init()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.isConnected());
        m_handed.clear();
        m_failedCommands.clear();
        m_server = std::make_unique<writer::LinkServer>(bus, [this](quint64 id, const writer::Statement &) {
            m_handed << id;
            // Carried out at once, as the office would.
            QMetaObject::invokeMethod(
                m_server.get(), [this, id] { m_server->complete(id, {}, {}); }, Qt::QueuedConnection);
        });
        new LinkAdaptor(m_server.get());
        QVERIFY(bus.registerObject(QLatin1String(text::link_contract::objectPath), m_server.get(),
                                   QDBusConnection::ExportAdaptors));
        QVERIFY(bus.registerService(serviceName));
    }

    void cleanup()
    {
        QDBusConnection::sessionBus().unregisterService(serviceName);
        QDBusConnection::sessionBus().unregisterObject(QLatin1String(text::link_contract::objectPath));
        m_server.reset();
    }

    // The conversation is the first caller's until it ends: another program on the bus can
    // neither open one nor paste the user's clipboard into the document meanwhile.
    void theConversationBelongsToTheFirstCaller_data()
    {
        QTest::addColumn<bool>("ownerLeavesTheBus");
        QTest::newRow("until it disconnects") << false;
        QTest::newRow("until it leaves the bus") << true;
    }

    void theConversationBelongsToTheFirstCaller()
    {
        QFETCH(bool, ownerLeavesTheBus);
        Client glyphet(QStringLiteral("glyphet"));
        Client stranger(QStringLiteral("stranger"));
        QCOMPARE(glyphet.connectToServer().arguments(), (QVariantList{true, 1u}));
        QCOMPARE(glyphet.connectToServer().arguments(), (QVariantList{true, 1u})); // again: still its own

        QCOMPARE(stranger.connectToServer().errorName(), accessDenied);
        QCOMPARE(stranger.execute("[EditPaste]").errorName(), accessDenied);
        QVERIFY(m_handed.isEmpty());
        QCOMPARE(glyphet.execute("[EditPaste]").type(), QDBusMessage::ReplyMessage);
        QCOMPARE(m_handed.size(), 1);

        if (ownerLeavesTheBus) {
            glyphet.leave();
        } else {
            QDBusMessage disconnect = QDBusMessage::createMethodCall(
                serviceName, QLatin1String(text::link_contract::objectPath),
                QLatin1String(text::link_contract::interfaceName), QStringLiteral("Disconnect"));
            disconnect << QString();
            QVERIFY(glyphet.bus().send(disconnect));
        }
        QTRY_COMPARE(stranger.connectToServer().arguments(), (QVariantList{true, 1u}));
        QCOMPARE(stranger.execute("[EditPaste]").type(), QDBusMessage::ReplyMessage);
        QCOMPARE(m_handed.size(), 2);
    }

    // A refused command comes back escaped and short, in the error and in the Failed signal:
    // 20 MB of junk does not return whole, twice.
    void aRefusedCommandComesBackEscapedAndShort()
    {
        Client glyphet(QStringLiteral("glyphet"));
        QVERIFY(glyphet.connectToServer().arguments().value(0).toBool());
        QByteArray junk(20 * 1024 * 1024, 'j');
        junk.prepend("[Font \"\x1b]0;pwned\x07");
        QVERIFY(glyphet.bus().connect(serviceName, QLatin1String(text::link_contract::objectPath),
                                      QLatin1String(text::link_contract::interfaceName),
                                      QLatin1String(text::link_contract::Failed), this, SLOT(onFailed(QDBusMessage))));
        const QDBusMessage reply = glyphet.execute(junk);
        QCOMPARE(reply.errorName(), QStringLiteral("org.glyphet.dde.Error.Refused"));
        QVERIFY2(reply.errorMessage().size() <= 300, qPrintable(reply.errorMessage().left(300)));
        QVERIFY(reply.errorMessage().contains(QLatin1String("[Font \"\\x1b]0;pwned\\x07jjj")));
        QTRY_COMPARE(m_failedCommands.size(), 1);
        const QByteArray command = m_failedCommands.at(0);
        QVERIFY2(command.size() <= 200 + 1, command.left(300).constData());
        QVERIFY(command.startsWith("[Font \"\\x1b]0;pwned\\x07jjj"));
        QVERIFY(command.endsWith(" [cut: " + QByteArray::number(junk.size()) + " bytes]" + '\0'));
        QVERIFY(m_handed.isEmpty());
    }

public Q_SLOTS:
    void onFailed(const QDBusMessage &message) { m_failedCommands << message.arguments().value(1).toByteArray(); }

private:
    QByteArrayList m_failedCommands;
};

QTEST_GUILESS_MAIN(TestWriterLink)
#include "test_writer_link.moc"
