// SPDX-License-Identifier: GPL-3.0-or-later
// The link's server end on the session bus: conversations and execute transactions.
#pragma once

#include "writer/statement.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <functional>

class QDBusServiceWatcher;

namespace writer {

// Accepts a conversation on the empty topic in format 1 (8-bit text), checks each execute and
// hands it to the handler; complete() sends the reply, which is the client's notice that the
// transaction is done. The conversation belongs to the first client that connects, by its unique
// bus name, until it disconnects, leaves the bus or the server ends it: any other client's
// Connect and Execute get AccessDenied, so that no other program on the bus pastes into the
// user's document. A command that is not carried out is also reported to its client alone, as a
// Failed signal, so that it can tell its user; what comes back of the command is escaped and at
// most 200 bytes (echoLine). The office going away ends the conversation (Terminated). Its
// adaptor, generated from the link's contract, puts it on the bus.
class LinkServer : public QObject, protected QDBusContext
{
    Q_OBJECT

public:
    static constexpr uint textFormat = 1;

    // Receives each accepted statement; complete(id, ...) answers it.
    using Handler = std::function<void(quint64 id, const Statement &statement)>;

    LinkServer(const QDBusConnection &bus, Handler handler, QObject *parent = nullptr);

public Q_SLOTS:
    bool Connect(const QString &topic, uint &format);
    void Execute(const QString &topic, uint format, const QByteArray &data);
    void Disconnect(const QString &topic);

    // failure (one of the link's kinds) and error are empty when the command was carried out.
    void complete(quint64 id, const QString &failure, const QString &error);
    // The office cannot be reached: every open conversation is told, with no command, before
    // the conversations end.
    void failConversations(const QString &failure, const QString &reason);
    void endConversations();

Q_SIGNALS:
    void Terminated(const QString &topic);

    // A client opened a conversation: time to reach the office.
    void conversationOpened();
    // The client closed the conversation, or left the bus.
    void conversationsClosed();

private:
    // Answers with the error and logs it, or `logged` in its place: a refused statement is logged
    // as the bytes that came, not as their decoded text. A refused command is told to its client.
    // Refuses the call; a command's client is sent Failed with `told` (the statement's fault in
    // the user's words), or else `why`.
    void refuse(const QString &why, const QByteArray &command = {}, const QByteArray &logged = {},
                const QString &told = {});
    void sendFailed(const QString &client, const QByteArray &command, const QString &failure, const QString &reason);
    void deny(const QString &client);

    QDBusConnection m_bus;
    Handler m_handler;
    QDBusServiceWatcher *m_watcher;
    QString m_owner; // the unique bus name of the client the conversation belongs to; empty: none
    QHash<quint64, QDBusMessage> m_pending;
    quint64 m_nextId = 1;
};

} // namespace writer
