// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/link_server.h"

#include "text/link_contract.h"
#include "writer/report.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusServiceWatcher>

namespace writer {

namespace {

// Keeps one client's conversation, whose whole state is m_owner: Connect fills it, and Disconnect,
// the bus watcher or endConversations empties it. Execute checks topic, sender, format and
// statement in that order, then parks the call in m_pending and passes the statement to the
// handler under a fresh id. complete() takes the call out by that id and answers it. Parked calls
// outlive the conversation, so a client that has disconnected meanwhile still has its call
// answered, but gets no Failed signal.
const QString refusedError = QStringLiteral("org.glyphet.dde.Error.Refused");
// complete() answers with this name for every failure kind but failureRefused.
const QString failedError = QStringLiteral("org.glyphet.dde.Error.Failed");

// A command's text: its bytes up to the zero that ends it.
QByteArray commandText(const QByteArray &data)
{
    // Without a zero indexOf gives -1 and the whole array is the text; bytes after the first zero
    // are dropped.
    const qsizetype end = data.indexOf('\0');
    return end < 0 ? data : data.first(end);
}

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
        // The watch is per client, so it goes with the client; Connect adds a new one for the next
        // owner.
        m_watcher->removeWatchedService(client);
        if (client == m_owner) {
            m_owner.clear();
            Q_EMIT conversationsClosed();
        }
    });
}

bool LinkServer::Connect(const QString &topic, uint &format)
{
    // Set first, so that each return of false leaves 0 in the reply, which is not a format Execute
    // accepts.
    format = 0;
    if (!topic.isEmpty())
        return false;
    const QString client = message().service();
    // The owner may connect again: it passes this test, keeps its one watch and conversationOpened
    // is emitted once more.
    if (!m_owner.isEmpty() && client != m_owner) {
        deny(client);
        return false;
    }
    if (m_owner.isEmpty()) {
        m_owner = client;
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
    if (message().service() != m_owner)
        return deny(message().service());
    if (format != textFormat)
        return refuse(QStringLiteral("unknown data format %1").arg(format), data);
    const Statement statement = Statement::parse(data);
    if (statement.isRefused()) {
        // The reply quotes the command escaped, the log gets its bytes as they came, and the
        // Failed signal carries only the statement's own error.
        const QString why = QStringLiteral("refused (%1): ").arg(statement.error());
        return refuse(why + QString::fromLatin1(echoLine(commandText(data))), data, why.toUtf8() + commandText(data),
                      statement.error());
    }

    const quint64 id = m_nextId++;
    // Without this Qt would reply as soon as Execute returns. The call is parked before the
    // handler runs, so that even a handler that completes at once finds it.
    setDelayedReply(true);
    m_pending.insert(id, message());
    m_handler(id, statement);
}

void LinkServer::Disconnect(const QString &topic)
{
    const QString client = message().service();
    // Anyone else's Disconnect is ignored without an error.
    if (topic.isEmpty() && !m_owner.isEmpty() && client == m_owner) {
        m_watcher->removeWatchedService(client);
        m_owner.clear();
        Q_EMIT conversationsClosed();
    }
}

void LinkServer::complete(quint64 id, const QString &failure, const QString &error)
{
    // take() gives a default message, of invalid type, for an id that is unknown or already
    // answered, so a second completion does nothing.
    const QDBusMessage call = m_pending.take(id);
    if (call.type() != QDBusMessage::MethodCallMessage)
        return;
    if (error.isEmpty()) {
        m_bus.send(call.createReply());
        return;
    }
    report(QStringLiteral("a command failed: %1").arg(error));
    m_bus.send(call.createErrorReply(
        failure == QLatin1String(text::link_contract::failureRefused) ? refusedError : failedError, error));
    // The owner may have changed since the call came; Failed belongs to the current conversation
    // only.
    if (call.service() == m_owner)
        sendFailed(call.service(), call.arguments().value(2).toByteArray(), failure, error);
}

void LinkServer::failConversations(const QString &failure, const QString &reason)
{
    // Needs the owner still set, so it has to run before endConversations.
    if (!m_owner.isEmpty())
        sendFailed(m_owner, QByteArray(), failure, reason);
}

void LinkServer::endConversations()
{
    if (m_owner.isEmpty())
        return;
    // The owner is cleared before Terminated goes out, so a slot on that signal already finds the
    // conversation free.
    m_watcher->removeWatchedService(std::exchange(m_owner, {}));
    Q_EMIT Terminated(QString());
}

// Another client than the one the conversation belongs to: told nothing of it.
void LinkServer::deny(const QString &client)
{
    report(QStringLiteral("%1 was denied: the conversation belongs to another client").arg(client));
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("the conversation belongs to another client"));
}

void LinkServer::refuse(const QString &why, const QByteArray &command, const QByteArray &logged, const QString &told)
{
    if (logged.isNull())
        report(why);
    else
        report(QByteArrayView(logged));
    // Answers the D-Bus call being handled, so refuse, like deny, works only inside one.
    sendErrorReply(refusedError, why);
    if (!command.isNull())
        sendFailed(message().service(), command, QLatin1String(text::link_contract::failureRefused),
                   told.isEmpty() ? why : told);
}

// To the client alone: another program on the bus learns nothing of what it sent.
void LinkServer::sendFailed(const QString &client, const QByteArray &command, const QString &failure,
                            const QString &reason)
{
    QDBusMessage signal = QDBusMessage::createTargetedSignal(client, QLatin1String(text::link_contract::objectPath),
                                                             QLatin1String(text::link_contract::interfaceName),
                                                             QLatin1String(text::link_contract::Failed));
    // As Execute sends a command: its text, then a zero.
    signal << QString() << (command.isEmpty() ? QByteArray() : echoLine(commandText(command)) + '\0') << failure
           << reason;
    m_bus.send(signal);
}

} // namespace writer
