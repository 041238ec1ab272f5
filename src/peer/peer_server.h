// SPDX-License-Identifier: GPL-3.0-or-later
// The server side of the word-processor link's conversation, for glyphet-peer; its adaptor,
// generated from the link's contract, puts it on the bus.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QSet>
#include <QString>

class QDBusMessage;

namespace peer {

class PeerServer : public QObject, protected QDBusContext
{
    Q_OBJECT

public:
    struct Options {
        bool refuse = false;
        int refuseFirst = 0;  // refuse this many Connect calls, then accept
        int delayMs = 0;      // answer Connect and Execute this late
        bool noReply = false; // never answer Connect or Execute
        bool noExecuteReply = false;
        bool raw = false;  // print every byte of a command, zero included
        int quitAfter = 0; // leave the bus on receiving this many commands (0: never)
        // Send the client Failed with no command ("OtherSession") right before or after the
        // answer to its Connect (empty: never).
        QString failOnConnect;
    };

    PeerServer(const QDBusConnection &bus, const Options &options, QObject *parent = nullptr);

    // Emits Terminated for every open conversation, count times each, and forgets them.
    void terminateAll(int count);

    // The interface's methods, called by the adaptor; the answers go out as the options say.
    bool Connect(const QString &topic, uint &format);
    void Execute(const QString &topic, uint format, const QByteArray &data);
    void Disconnect(const QString &topic);

Q_SIGNALS:
    void Terminated(const QString &topic);

private:
    void answer(const QDBusMessage &message, const QList<QVariant> &arguments);
    void sendFailed(const QString &client, const QString &topic);

    QDBusConnection m_bus;
    Options m_options;
    // Open conversations: (client's unique name, topic).
    QSet<QPair<QString, QString>> m_conversations;
    int m_connects = 0;
    int m_commands = 0;
};

} // namespace peer
