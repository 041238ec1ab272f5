// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dbus_conversation.h"

#include "link_proxy.h" // generated from the link's contract
#include "text/link_contract.h"
#include "word_link/link_log.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace platform {

DbusConversation::DbusConversation(const QDBusConnection &bus, QObject *parent, int connectTimeoutMs)
    : word_link::Conversation(parent)
    , m_bus(bus)
    , m_connectTimeoutMs(connectTimeoutMs)
    , m_watcher(new QDBusServiceWatcher(this))
{
    m_watcher->setConnection(m_bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DbusConversation::onOwnerChanged);
    if (m_bus.isConnected()) {
        // One match for every sender, made once: the sender is checked on arrival. QtDBus
        // offers only the slot-name form for bus signals.
        const QString interface = QLatin1String(LinkProxy::staticInterfaceName());
        m_bus.connect(QString(), QLatin1String(text::link_contract::objectPath), interface,
                      QLatin1String(text::link_contract::Terminated), this, SLOT(onTerminated(QDBusMessage)));
        m_bus.connect(QString(), QLatin1String(text::link_contract::objectPath), interface,
                      QLatin1String(text::link_contract::Failed), this, SLOT(onFailed(QDBusMessage)));
    }
}

DbusConversation::~DbusConversation()
{
    disconnectFromService();
}

std::optional<quint32> DbusConversation::connectTo(const QString &service, const QString &topic)
{
    disconnectFromService();
    if (!m_bus.isConnected())
        return std::nullopt;

    const QString busName = QLatin1String(text::link_contract::busNamePrefix) + service;
    // Watched before asking, so an owner leaving right after its answer is still seen.
    m_watcher->setWatchedServices({busName});

    // Addressed to the well-known name; the answer names the owner's unique name, which every
    // later request goes to and every notice must come from.
    // The one call made by hand: the proxy's would ask the bus to start the service.
    QDBusMessage message = QDBusMessage::createMethodCall(busName, QLatin1String(text::link_contract::objectPath),
                                                          QLatin1String(LinkProxy::staticInterfaceName()),
                                                          QLatin1String(text::link_contract::Connect));
    message.setAutoStartService(false);
    message << topic;
    QDBusPendingReply<bool, uint> pending = m_bus.asyncCall(message, m_connectTimeoutMs);
    // The watcher's notice is queued behind the signals that arrived before the answer, which
    // is how Terminated signals of an earlier conversation are told apart (see m_armed).
    auto *answered = new QDBusPendingCallWatcher(pending, this);
    pending.waitForFinished();

    const QDBusMessage reply = pending.reply();
    const bool accepted = pending.isValid() && pending.argumentAt<0>() && !reply.service().isEmpty();
    if (!accepted) {
        // No owner is the usual case before a word processor is started; anything else is not.
        if (reply.type() == QDBusMessage::ErrorMessage
            && (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
                || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")))
            qCInfo(word_link::lcLink) << "nothing serves" << busName;
        else if (reply.type() == QDBusMessage::ErrorMessage)
            qCWarning(word_link::lcLink) << "Connect to" << busName << "failed:" << reply.errorName()
                                         << reply.errorMessage();
        else
            qCWarning(word_link::lcLink) << "Connect to" << busName << "was refused";
        m_watcher->setWatchedServices({});
        answered->deleteLater();
        return std::nullopt;
    }

    m_peer = reply.service();
    m_proxy = std::make_unique<LinkProxy>(m_peer, QLatin1String(text::link_contract::objectPath), m_bus);
    m_topic = topic;
    m_armed = false;
    const quint64 generation = ++m_generation;
    connect(answered, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher *w) {
        if (generation == m_generation)
            m_armed = true;
        w->deleteLater();
    });
    return pending.argumentAt<1>();
}

bool DbusConversation::execute(const QByteArray &data, quint32 format)
{
    if (m_peer.isEmpty())
        return false;
    QDBusPendingCall pending = m_proxy->Execute(m_topic, format, data);
    if (pending.isFinished() && pending.isError()) {
        qCWarning(word_link::lcLink) << "a command could not be sent:" << pending.error().message();
        return false;
    }

    const quint64 generation = m_generation;
    auto *watcher = new QDBusPendingCallWatcher(pending, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (generation == m_generation && !m_peer.isEmpty())
            emit transactionComplete();
    });
    return true;
}

void DbusConversation::disconnectFromService()
{
    if (m_peer.isEmpty())
        return;
    const std::unique_ptr<LinkProxy> proxy = std::move(m_proxy);
    const QString topic = m_topic;
    detach();
    proxy->Disconnect(topic);
}

void DbusConversation::detach()
{
    m_proxy.reset();
    m_peer.clear();
    m_topic.clear();
    m_armed = false;
    ++m_generation;
    m_watcher->setWatchedServices({});
}

void DbusConversation::end()
{
    detach();
    emit disconnected();
}

void DbusConversation::onTerminated(const QDBusMessage &message)
{
    if (m_peer.isEmpty() || !m_armed || message.service() != m_peer)
        return;
    const QList<QVariant> arguments = message.arguments();
    if (message.signature() != QLatin1String("s") || arguments.at(0).toString() != m_topic)
        return;
    end();
}

// Unlike Terminated, Failed is sent to this client alone and only about a conversation it asked
// for, so one from the peer that answered counts whether it came before that answer or after.
void DbusConversation::onFailed(const QDBusMessage &message)
{
    if (m_peer.isEmpty() || message.service() != m_peer || message.signature() != QLatin1String("sayss"))
        return;
    const QList<QVariant> arguments = message.arguments();
    if (arguments.at(0).toString() != m_topic)
        return;
    emit failed(arguments.at(1).toByteArray(), arguments.at(2).toString(), arguments.at(3).toString());
}

void DbusConversation::onOwnerChanged(const QString &, const QString &oldOwner, const QString &newOwner)
{
    if (!m_peer.isEmpty() && oldOwner == m_peer && newOwner != m_peer)
        end();
}

} // namespace platform
