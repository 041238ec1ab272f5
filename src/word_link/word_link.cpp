// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_link/word_link.h"

#include "text/link_contract.h"
#include "word_link/conversation.h"
#include "word_link/launcher.h"
#include "word_link/link_log.h"

namespace word_link {

WordLink::WordLink(Conversation *conversation, Launcher *launcher, QObject *parent)
    : QObject(parent)
    , m_conversation(conversation)
    , m_launcher(launcher)
{
    setObjectName(QStringLiteral("DdeClientConv1"));
    connect(m_conversation, &Conversation::disconnected, this, &WordLink::conversationEnded);
    connect(m_conversation, &Conversation::transactionComplete, this, &WordLink::answered);
    m_lateAnswer.setSingleShot(true);
    m_lateAnswer.setInterval(LateAnswerMs);
    connect(&m_lateAnswer, &QTimer::timeout, this, [this] { emit answerLate(m_startedByUs); });
    connect(m_conversation, &Conversation::failed, this, &WordLink::serviceFailed);
}

WordLink::~WordLink()
{
    close();
}

bool WordLink::open()
{
    if (m_connected)
        return false;
    if (m_serviceName.isEmpty() && m_topic.isEmpty())
        return false;

    std::optional<quint32> format = m_conversation->connectTo(m_serviceName, m_topic);
    bool started = false;
    if (!format && (!m_serviceName.isEmpty() || !m_serviceApplication.isEmpty())) {
        const QString commandLine =
            m_serviceApplication.isEmpty() ? m_serviceName + QLatin1Char(' ') + m_topic : m_serviceApplication;
        // The launcher returns once the program it started is up (or has given up on it); then
        // there is one more attempt, at once. A program that takes longer is found by the next open.
        started = m_launcher->start(commandLine) == Launcher::Result::Started;
        if (started)
            format = m_conversation->connectTo(m_serviceName, m_topic);
        else
            qCWarning(lcLink) << "could not start" << commandLine; // the launcher has said why
    }
    if (!format) {
        if (started)
            qCWarning(lcLink) << "the program started for" << m_serviceName << "did not answer";
        return false;
    }

    m_connected = true;
    m_startedByUs = started;
    m_format = *format;
    m_lastFailure.clear();
    m_lastReason.clear();
    emit connectedChanged(true);
    return true;
}

void WordLink::close()
{
    if (m_connected) {
        m_connected = false;
        m_unanswered = 0;
        m_lateAnswer.stop();
        m_conversation->disconnectFromService();
        emit connectedChanged(false);
    }
    m_serviceName.clear();
    m_topic.clear();
}

bool WordLink::execute(const QByteArray &command)
{
    if (!m_connected && !m_lastFailure.isEmpty()) {
        // The export that follows a service's failure is the first one it fails: say why, once.
        const QString failure = std::exchange(m_lastFailure, {});
        emit commandFailed({}, failure, std::exchange(m_lastReason, {}));
        // A word processor that quit is started again, as at the first open, for the next export:
        // once the export is over and the window out of the way, since the open may wait.
        if (failure == QLatin1String(failureClosed))
            QTimer::singleShot(ReopenDelayMs, this, &WordLink::reopen);
    }
    if (!m_connected)
        return false;

    // The command is zero-terminated text: anything after an embedded zero is not part of it.
    QByteArray data(command.constData(), qsizetype(qstrnlen(command.constData(), size_t(command.size()))));
    data.append('\0');

    if (!m_conversation->execute(data, m_format))
        return false;
    if (m_unanswered++ == 0)
        m_lateAnswer.start();
    emit commandSent(data.chopped(1));
    return true;
}

void WordLink::setServiceApplication(const QString &commandLine)
{
    m_serviceApplication = commandLine;
}

void WordLink::serviceFailed(const QByteArray &sent, const QString &failure, const QString &reason)
{
    if (!m_connected)
        return;
    // The command as sent, its terminating zero and anything after it aside.
    const QByteArray command(sent.constData(), qsizetype(qstrnlen(sent.constData(), size_t(sent.size()))));
    // The Link command stays silent: a failure of the conversation itself is kept until an
    // Export finds the link closed by it.
    if (command.isEmpty()) {
        qCWarning(lcLink) << "the service cannot serve the conversation:" << failure << reason;
        m_lastFailure = failure;
        m_lastReason = reason;
        return;
    }
    qCWarning(lcLink) << "the service did not carry out a command:" << failure << reason;
    emit commandFailed(command, failure, reason);
}

void WordLink::reopen()
{
    if (m_connected || open())
        return;
    // Nothing answers now: the next export says so, once, and the Link command tries again.
    m_lastFailure = QLatin1String(text::link_contract::failureNoOffice);
    m_lastReason.clear();
}

// Any answer shows the service at work: the wait is over, and the rest follow.
void WordLink::answered()
{
    m_startedByUs = false;
    m_unanswered = qMax(m_unanswered - 1, 0);
    m_lateAnswer.stop();
    if (m_unanswered == 0)
        emit allAnswered();
}

void WordLink::conversationEnded()
{
    if (!m_connected)
        return;
    m_connected = false;
    m_unanswered = 0;
    m_lateAnswer.stop();
    // Ended without a word of why: the word processor went away. The next export tells it.
    if (m_lastFailure.isEmpty()) {
        qCWarning(lcLink) << "the service ended the conversation";
        m_lastFailure = QLatin1String(failureClosed);
        m_lastReason.clear();
    }
    emit connectedChanged(false);
}

} // namespace word_link
