// SPDX-License-Identifier: GPL-3.0-or-later
// The word-processor link: a client conversation with the service "Winword" on the empty topic.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace word_link {

class Conversation;
class Launcher;

class WordLink : public QObject
{
    Q_OBJECT

public:
    // The service the link talks to, until a close empties the name.
    static constexpr char fixedServiceName[] = "Winword";
    // The link's own kind of failure, besides the service's (link_contract::failure<Kind>): the
    // service ended the conversation without saying why (the word processor quit or crashed).
    static constexpr char failureClosed[] = "Closed";

    // Talks through the conversation and starts programs with the launcher; both must outlive
    // the link (a conversation may be its child).
    WordLink(Conversation *conversation, Launcher *launcher, QObject *parent = nullptr);
    // Ends an open conversation.
    ~WordLink() override;

    // Opens a conversation unless one is open; when no service answers, starts the service
    // application (or "<service> <topic>") and tries once more. True when it made one.
    bool open();
    // Ends the conversation and empties the service name and the topic, so later opens fail.
    void close();
    // How long after the export that found the link closed it opens again.
    static constexpr int ReopenDelayMs = 250;
    // How long the service may keep every command waiting before answerLate().
    static constexpr int LateAnswerMs = 2000;

    // Sends a command (its bytes up to any zero; the terminating zero is added) as one
    // asynchronous execute. False when dropped: no conversation.
    bool execute(const QByteArray &command);
    void setServiceApplication(const QString &commandLine);
    // LateAnswerMs, unless a test wants it shorter.
    void setLateAnswerMs(int ms) { m_lateAnswer.setInterval(ms); }

    bool isConnected() const { return m_connected; }
    QString serviceName() const { return m_serviceName; }
    QString topic() const { return m_topic; }
    QString serviceApplication() const { return m_serviceApplication; }

Q_SIGNALS:
    // A conversation opened (true) or ended, by close or by the service (false).
    void connectedChanged(bool connected);
    // A command did not reach the document: the service said so (command is the one it names),
    // or it went to a link that its service had left, saying why or not (failureClosed), told
    // once, by the first command after, with command empty.
    void commandFailed(const QByteArray &command, const QString &failure, const QString &reason);
    // Commands have waited LateAnswerMs with no answer from the service: once, until every
    // command sent meanwhile has been answered. started: the launcher started the service for
    // this conversation and it has answered nothing yet (a word processor that is starting).
    void answerLate(bool started);
    // A command went out on the conversation.
    void commandSent(const QByteArray &command);
    // Every command sent has been answered, carried out or not (a failure comes as commandFailed).
    void allAnswered();

private:
    void conversationEnded();
    void answered();
    void serviceFailed(const QByteArray &command, const QString &failure, const QString &reason);
    void reopen();

    Conversation *m_conversation;
    Launcher *m_launcher;
    QString m_serviceName = QLatin1String(fixedServiceName);
    QString m_topic;
    QString m_serviceApplication;
    bool m_connected = false;
    quint32 m_format = 0;
    // Commands sent and not answered yet; the wait for the first answer since none was waiting.
    int m_unanswered = 0;
    QTimer m_lateAnswer;
    // The launcher started the service of this conversation, which has not answered yet.
    bool m_startedByUs = false;
    // Why the service could not serve the conversation, until the next command or open.
    QString m_lastFailure;
    QString m_lastReason;
};

} // namespace word_link
