// SPDX-License-Identifier: GPL-3.0-or-later
#include "peer/peer_server.h"

#include "text/link_contract.h"
#include "text/printable.h"

#include <QDBusMessage>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace peer {

namespace {

// Plays the service's part of a conversation: it accepts or refuses clients, prints their commands
// on standard output and replies as the options say. Connect() records a pair of client and topic,
// which Execute() looks up, Disconnect() removes and terminateAll() signals and then clears.
// Connect() and Execute() take over the reply from QtDBus, so that it can come late or not at all.
void note(const QString &text)
{
    std::fprintf(stderr, "glyphet-peer: %s\n", qPrintable(text));
    std::fflush(stderr);
}

} // namespace

PeerServer::PeerServer(const QDBusConnection &bus, const Options &options, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_options(options)
{
}

void PeerServer::answer(const QDBusMessage &message, const QList<QVariant> &arguments)
{
    const QDBusMessage reply = message.createReply(arguments);
    // The reply is built beforehand and captured by value, as the call's context is gone when the
    // timer fires. The event loop keeps running during the delay, so other calls are still taken.
    if (m_options.delayMs > 0)
        QTimer::singleShot(m_options.delayMs, this, [this, reply, member = message.member()] {
            m_bus.send(reply);
            note(QStringLiteral("answered %1 late").arg(member));
        });
    else
        m_bus.send(reply);
}

bool PeerServer::Connect(const QString &topic, uint &format)
{
    // Keeps QtDBus from sending the return value itself; otherwise noReply would have no effect
    // and answer() would send a second reply.
    setDelayedReply(true);
    const QDBusMessage &message = this->message();
    format = 1;
    // With refuseFirst at 2, the first two calls count 1 and 2 and are refused, and the third, 3 >
    // 2, is accepted. Under refuse the counter does not move.
    const bool accepted = !m_options.refuse && ++m_connects > m_options.refuseFirst;
    note(QStringLiteral("%1 conversation with %2 on topic \"%3\"")
             .arg(accepted ? QStringLiteral("accepted") : QStringLiteral("refused"), message.service(), topic));
    if (accepted)
        m_conversations.insert({message.service(), topic});
    if (accepted && m_options.failOnConnect == QLatin1String("before"))
        sendFailed(message.service(), topic);
    // A refusal is an ordinary reply carrying false, not a D-Bus error. The return value comes
    // first, then the out parameter.
    if (!m_options.noReply)
        answer(message, {accepted, format});
    if (accepted && m_options.failOnConnect == QLatin1String("after"))
        sendFailed(message.service(), topic);
    return accepted;
}

void PeerServer::sendFailed(const QString &client, const QString &topic)
{
    QDBusMessage signal = QDBusMessage::createTargetedSignal(client, QLatin1String(text::link_contract::objectPath),
                                                             QLatin1String(text::link_contract::interfaceName),
                                                             QLatin1String(text::link_contract::Failed));
    signal << topic << QByteArray() << QLatin1String(text::link_contract::failureOtherSession)
           << QStringLiteral("the peer was told to fail");
    m_bus.send(signal);
    note(QStringLiteral("sent Failed to %1").arg(client));
}

void PeerServer::Execute(const QString &topic, uint format, const QByteArray &data)
{
    setDelayedReply(true);
    const QDBusMessage &message = this->message();
    // Only noted: the command is still printed, counted and answered.
    if (!m_conversations.contains({message.service(), topic}))
        note(QStringLiteral("command from %1 outside a conversation").arg(message.service()));
    if (format != 1)
        note(QStringLiteral("command in data format %1").arg(format));
    const QByteArray line = text::printable::escape(data, m_options.raw) + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Flushed for each command, so a reader on a pipe sees it at once, and because _exit() below
    // would discard what is still buffered.
    std::fflush(stdout);

    // With quitAfter at 2, the first command is answered, and the second is printed but ends the
    // process before its reply.
    if (m_options.quitAfter > 0 && ++m_commands >= m_options.quitAfter) {
        note(QStringLiteral("leaving the bus"));
        ::_exit(0);
    }
    if (!m_options.noReply && !m_options.noExecuteReply)
        answer(message, {});
}

void PeerServer::Disconnect(const QString &topic)
{
    // No delayed reply here: QtDBus answers this call itself, whatever noReply and delayMs say.
    const QString client = message().service();
    m_conversations.remove({client, topic});
    note(QStringLiteral("%1 ended its conversation on topic \"%2\"").arg(client, topic));
}

void PeerServer::terminateAll(int count)
{
    if (m_conversations.isEmpty())
        note(QStringLiteral("no conversation to end"));
    // Two open conversations and a count of 3 make six signals. The set is cleared only after the
    // loop, which is still walking it.
    for (const auto &conversation : std::as_const(m_conversations)) {
        for (int i = 0; i < count; ++i)
            emit Terminated(conversation.second);
        note(QStringLiteral("ended the conversation with %1").arg(conversation.first));
    }
    m_conversations.clear();
}

} // namespace peer
