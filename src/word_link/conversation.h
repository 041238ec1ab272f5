// SPDX-License-Identifier: GPL-3.0-or-later
// A client conversation with a service on a topic: what the word-processor link talks through.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

namespace word_link {

class Conversation : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Opens a conversation, waiting for the service's answer. Returns the conversation's data
    // format when the service accepted; nothing when there is no such service or it refused.
    // Any earlier conversation is ended first.
    virtual std::optional<quint32> connectTo(const QString &service, const QString &topic) = 0;

    // Hands one execute transaction (the data as sent, terminating zero included) to the
    // platform and returns at once: true when the request went out. transactionComplete
    // follows when the service has answered it.
    virtual bool execute(const QByteArray &data, quint32 format) = 0;

    // Ends the conversation without waiting for an answer. No notice about it, disconnect or
    // completion, comes back afterwards.
    virtual void disconnectFromService() = 0;

Q_SIGNALS:
    // The service ended the conversation.
    void disconnected();
    // An execute transaction of the open conversation has been answered.
    void transactionComplete();
    // The service reports a command of the open conversation that it could not carry out
    // (command empty: it cannot reach what it serves at all); failure is one of the link's kinds
    // (link_contract::failure<Kind>), reason a sentence from the service.
    void failed(const QByteArray &command, const QString &failure, const QString &reason);
};

} // namespace word_link
