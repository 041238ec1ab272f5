// SPDX-License-Identifier: GPL-3.0-or-later
#include "peer/peer_server.h"

#include "text/printable.h"

#include <QDBusMessage>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

void note(const QString &text)
{
    std::fprintf(stderr, "glyphet-peer: %s\n", qPrintable(text));
    std::fflush(stderr);
}

} // namespace

PeerServer::PeerServer(const QDBusConnection &bus, const Options &options, QObject *parent)
    : QObject(parent)
    , bus_(bus)
    , options_(options)
{
}

void PeerServer::answer(const QDBusMessage &message, const QList<QVariant> &arguments)
{
    const QDBusMessage reply = message.createReply(arguments);
    if (options_.delayMs > 0)
        QTimer::singleShot(options_.delayMs, this, [this, reply, member = message.member()] {
            bus_.send(reply);
            note(QStringLiteral("answered %1 late").arg(member));
        });
    else
        bus_.send(reply);
}

bool PeerServer::Connect(const QString &topic, uint &format)
{
    setDelayedReply(true);
    const QDBusMessage &message = this->message();
    format = 1;
    const bool accepted = !options_.refuse && ++connects_ > options_.refuseFirst;
    note(QStringLiteral("%1 conversation with %2 on topic \"%3\"")
             .arg(accepted ? QStringLiteral("accepted") : QStringLiteral("refused"), message.service(), topic));
    if (accepted)
        conversations_.insert({message.service(), topic});
    if (!options_.noReply)
        answer(message, {accepted, format});
    return accepted;
}

void PeerServer::Execute(const QString &topic, uint format, const QByteArray &data)
{
    setDelayedReply(true);
    const QDBusMessage &message = this->message();
    if (!conversations_.contains({message.service(), topic}))
        note(QStringLiteral("command from %1 outside a conversation").arg(message.service()));
    if (format != 1)
        note(QStringLiteral("command in data format %1").arg(format));
    const QByteArray line = printable::escape(data, options_.raw) + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);

    if (options_.quitAfter > 0 && ++commands_ >= options_.quitAfter) {
        note(QStringLiteral("leaving the bus"));
        ::_exit(0);
    }
    if (!options_.noReply && !options_.noExecuteReply)
        answer(message, {});
}

void PeerServer::Disconnect(const QString &topic)
{
    const QString client = message().service();
    conversations_.remove({client, topic});
    note(QStringLiteral("%1 ended its conversation on topic \"%2\"").arg(client, topic));
}

void PeerServer::terminateAll(int count)
{
    if (conversations_.isEmpty())
        note(QStringLiteral("no conversation to end"));
    for (const auto &conversation : std::as_const(conversations_)) {
        for (int i = 0; i < count; ++i)
            emit Terminated(conversation.second);
        note(QStringLiteral("ended the conversation with %1").arg(conversation.first));
    }
    conversations_.clear();
}
