// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dbus_conversation.h"

#include "text/link_contract.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

DbusConversation::DbusConversation(const QDBusConnection &bus, QObject *parent, int connectTimeoutMs)
    : Conversation(parent)
    , bus_(bus)
    , connectTimeoutMs_(connectTimeoutMs)
    , watcher_(new QDBusServiceWatcher(this))
{
    watcher_->setConnection(bus_);
    watcher_->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this, &DbusConversation::onOwnerChanged);
    if (bus_.isConnected()) {
        // One match for every sender, made once: the sender is checked on arrival. QtDBus
        // offers only the slot-name form for bus signals.
        bus_.connect(QString(), QLatin1String(link_contract::objectPath), QLatin1String(link_contract::interfaceName),
                     QLatin1String(link_contract::Terminated), this, SLOT(onTerminated(QDBusMessage)));
        bus_.connect(QString(), QLatin1String(link_contract::objectPath), QLatin1String(link_contract::interfaceName),
                     QLatin1String(link_contract::Failed), this, SLOT(onFailed(QDBusMessage)));
    }
}

DbusConversation::~DbusConversation()
{
    disconnectFromService();
}

QDBusMessage DbusConversation::call(const QString &method) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(peer_, QLatin1String(link_contract::objectPath),
                                                          QLatin1String(link_contract::interfaceName), method);
    message.setAutoStartService(false);
    return message;
}

std::optional<quint32> DbusConversation::connectTo(const QString &service, const QString &topic)
{
    disconnectFromService();
    if (!bus_.isConnected())
        return std::nullopt;

    const QString busName = QLatin1String(link_contract::busNamePrefix) + service;
    // Watched before asking, so an owner leaving right after its answer is still seen.
    watcher_->setWatchedServices({busName});

    // Addressed to the well-known name; the answer names the owner's unique name, which every
    // later request goes to and every notice must come from.
    QDBusMessage message = QDBusMessage::createMethodCall(busName, QLatin1String(link_contract::objectPath),
                                                          QLatin1String(link_contract::interfaceName),
                                                          QLatin1String(link_contract::Connect));
    message.setAutoStartService(false);
    message << topic;
    QDBusPendingCall pending = bus_.asyncCall(message, connectTimeoutMs_);
    // The watcher's notice is queued behind the signals that arrived before the answer, which
    // is how Terminated signals of an earlier conversation are told apart (see armed_).
    auto *answered = new QDBusPendingCallWatcher(pending, this);
    pending.waitForFinished();

    const QDBusMessage reply = pending.reply();
    const bool accepted = reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("bu")
        && reply.arguments().at(0).toBool() && !reply.service().isEmpty();
    if (!accepted) {
        watcher_->setWatchedServices({});
        answered->deleteLater();
        return std::nullopt;
    }

    peer_ = reply.service();
    topic_ = topic;
    armed_ = false;
    const quint64 generation = ++generation_;
    connect(answered, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher *w) {
        if (generation == generation_)
            armed_ = true;
        w->deleteLater();
    });
    return reply.arguments().at(1).toUInt();
}

bool DbusConversation::execute(const QByteArray &data, quint32 format)
{
    if (peer_.isEmpty())
        return false;
    QDBusMessage message = call(QLatin1String(link_contract::Execute));
    message << topic_ << format << data;
    QDBusPendingCall pending = bus_.asyncCall(message);
    if (pending.isFinished() && pending.isError())
        return false;

    const quint64 generation = generation_;
    auto *watcher = new QDBusPendingCallWatcher(pending, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (generation == generation_ && !peer_.isEmpty())
            emit transactionComplete();
    });
    return true;
}

void DbusConversation::disconnectFromService()
{
    if (peer_.isEmpty())
        return;
    QDBusMessage message = call(QLatin1String(link_contract::Disconnect));
    message << topic_;
    detach();
    bus_.send(message);
}

void DbusConversation::detach()
{
    peer_.clear();
    topic_.clear();
    armed_ = false;
    ++generation_;
    watcher_->setWatchedServices({});
}

void DbusConversation::end()
{
    detach();
    emit disconnected();
}

void DbusConversation::onTerminated(const QDBusMessage &message)
{
    if (peer_.isEmpty() || !armed_ || message.service() != peer_)
        return;
    const QList<QVariant> arguments = message.arguments();
    if (message.signature() != QLatin1String("s") || arguments.at(0).toString() != topic_)
        return;
    end();
}

void DbusConversation::onFailed(const QDBusMessage &message)
{
    if (peer_.isEmpty() || !armed_ || message.service() != peer_ || message.signature() != QLatin1String("sayss"))
        return;
    const QList<QVariant> arguments = message.arguments();
    if (arguments.at(0).toString() != topic_)
        return;
    emit failed(arguments.at(1).toByteArray(), arguments.at(2).toString(), arguments.at(3).toString());
}

void DbusConversation::onOwnerChanged(const QString &, const QString &oldOwner, const QString &newOwner)
{
    if (!peer_.isEmpty() && oldOwner == peer_ && newOwner != peer_)
        end();
}
