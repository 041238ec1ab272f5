// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/link_server.h"

#include "text/link_contract.h"
#include "writer/report.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

namespace {

const QString refusedError = QStringLiteral("org.glyphet.dde.Error.Refused");
const QString failedError = QStringLiteral("org.glyphet.dde.Error.Failed");

} // namespace

LinkServer::LinkServer(const QDBusConnection &bus, Handler handler, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_handler(std::move(handler))
    , m_watcher(new QDBusServiceWatcher(this))
{
    m_watcher->setConnection(bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString &client) {
        m_watcher->removeWatchedService(client);
        if (m_conversations.remove(client) && m_conversations.isEmpty())
            Q_EMIT conversationsClosed();
    });
}

bool LinkServer::Connect(const QString &topic, uint &format)
{
    format = 0;
    if (!topic.isEmpty())
        return false;
    const QString client = message().service();
    if (!m_conversations.contains(client)) {
        m_conversations.insert(client);
        m_watcher->addWatchedService(client);
    }
    format = textFormat;
    Q_EMIT conversationOpened();
    return true;
}

void LinkServer::Execute(const QString &topic, uint format, const QByteArray &data)
{
    if (!topic.isEmpty())
        return refuse(QStringLiteral("unknown topic \"%1\"").arg(topic));
    // A stranger on the bus may not type into the user's document.
    if (!m_conversations.contains(message().service()))
        return refuse(QStringLiteral("%1 has no conversation open").arg(message().service()));
    if (format != textFormat)
        return refuse(QStringLiteral("unknown data format %1").arg(format), data);
    const Statement statement = Statement::parse(data);
    if (statement.isRefused()) {
        const QString why = QStringLiteral("refused (%1): ").arg(statement.error());
        const qsizetype end = data.indexOf('\0');
        return refuse(why + statement.text(), data, why.toUtf8() + (end < 0 ? data : data.first(end)),
                      statement.error());
    }

    const quint64 id = m_nextId++;
    setDelayedReply(true);
    m_pending.insert(id, message());
    m_handler(id, statement);
}

void LinkServer::Disconnect(const QString &topic)
{
    const QString client = message().service();
    if (topic.isEmpty() && m_conversations.remove(client)) {
        m_watcher->removeWatchedService(client);
        if (m_conversations.isEmpty())
            Q_EMIT conversationsClosed();
    }
}

void LinkServer::complete(quint64 id, const QString &failure, const QString &error)
{
    const QDBusMessage call = m_pending.take(id);
    if (call.type() != QDBusMessage::MethodCallMessage)
        return;
    if (error.isEmpty()) {
        m_bus.send(call.createReply());
        return;
    }
    report(QStringLiteral("a command failed: %1").arg(error));
    m_bus.send(call.createErrorReply(
        failure == QLatin1String(link_contract::failureRefused) ? refusedError : failedError, error));
    if (m_conversations.contains(call.service()))
        sendFailed(call.service(), call.arguments().value(2).toByteArray(), failure, error);
}

void LinkServer::failConversations(const QString &failure, const QString &reason)
{
    for (const QString &client : std::as_const(m_conversations))
        sendFailed(client, QByteArray(), failure, reason);
}

void LinkServer::endConversations()
{
    if (m_conversations.isEmpty())
        return;
    for (const QString &client : std::as_const(m_conversations))
        m_watcher->removeWatchedService(client);
    m_conversations.clear();
    Q_EMIT Terminated(QString());
}

void LinkServer::refuse(const QString &why, const QByteArray &command, const QByteArray &logged, const QString &told)
{
    if (logged.isNull())
        report(why);
    else
        report(QByteArrayView(logged));
    sendErrorReply(refusedError, why);
    if (!command.isNull())
        sendFailed(message().service(), command, QLatin1String(link_contract::failureRefused),
                   told.isEmpty() ? why : told);
}

// To the client alone: another program on the bus learns nothing of what it sent.
void LinkServer::sendFailed(const QString &client, const QByteArray &command, const QString &failure,
                            const QString &reason)
{
    QDBusMessage signal = QDBusMessage::createTargetedSignal(client, QLatin1String(link_contract::objectPath),
                                                             QLatin1String(link_contract::interfaceName),
                                                             QLatin1String(link_contract::Failed));
    signal << QString() << command << failure << reason;
    m_bus.send(signal);
}
