// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/word_link.h"

#include "link/conversation.h"
#include "link/launcher.h"

WordLink::WordLink(Conversation *conversation, Launcher *launcher, QObject *parent)
    : QObject(parent)
    , conversation_(conversation)
    , launcher_(launcher)
{
    setObjectName(QStringLiteral("DdeClientConv1"));
    connect(conversation_, &Conversation::disconnected, this, &WordLink::conversationEnded);
    connect(conversation_, &Conversation::transactionComplete, this, [this] { pending_ = false; });
    connect(conversation_, &Conversation::failed, this, &WordLink::serviceFailed);
}

WordLink::~WordLink()
{
    close();
}

bool WordLink::open()
{
    if (connected_)
        return false;
    if (serviceName_.isEmpty() && topic_.isEmpty())
        return false;

    std::optional<quint32> format = conversation_->connectTo(serviceName_, topic_);
    if (!format && (!serviceName_.isEmpty() || !serviceApplication_.isEmpty())) {
        const QString commandLine =
            serviceApplication_.isEmpty() ? serviceName_ + QLatin1Char(' ') + topic_ : serviceApplication_;
        // The launcher returns once the program it started is up (or has given up on it); then
        // there is one more attempt, at once. A program that takes longer is found by the next open.
        if (launcher_->start(commandLine) >= Launcher::successThreshold)
            format = conversation_->connectTo(serviceName_, topic_);
    }
    if (!format)
        return false;

    connected_ = true;
    format_ = *format;
    lastFailure_.clear();
    lastReason_.clear();
    emit connectedChanged(true);
    return true;
}

void WordLink::close()
{
    if (connected_) {
        connected_ = false;
        pending_ = false;
        conversation_->disconnectFromService();
        emit connectedChanged(false);
    }
    serviceName_.clear();
    topic_.clear();
}

bool WordLink::execute(const QByteArray &command, bool wait)
{
    if (!connected_ && !lastFailure_.isEmpty()) {
        // The export that follows a service's failure is the first one it fails: say why, once.
        const QString failure = std::exchange(lastFailure_, {});
        emit commandFailed(failure, std::exchange(lastReason_, {}));
    }
    if (!connected_ || pending_)
        return false;

    // The command is zero-terminated text: anything after an embedded zero is not part of it.
    QByteArray data(command.constData(), qsizetype(qstrnlen(command.constData(), size_t(command.size()))));
    data.append('\0');

    if (wait)
        pending_ = true;
    if (!conversation_->execute(data, format_)) {
        pending_ = false;
        return false;
    }
    return true;
}

void WordLink::setServiceApplication(const QString &commandLine)
{
    serviceApplication_ = commandLine;
}

void WordLink::serviceFailed(const QByteArray &command, const QString &failure, const QString &reason)
{
    if (!connected_)
        return;
    // The Link command stays silent: a failure of the conversation itself is kept until an
    // Export finds the link closed by it.
    if (command.isEmpty()) {
        lastFailure_ = failure;
        lastReason_ = reason;
        return;
    }
    emit commandFailed(failure, reason);
}

void WordLink::conversationEnded()
{
    if (!connected_)
        return;
    connected_ = false;
    // No completion can come for a conversation that is gone; a request still waited for would
    // otherwise hold back every request of the next conversation.
    pending_ = false;
    emit connectedChanged(false);
}
