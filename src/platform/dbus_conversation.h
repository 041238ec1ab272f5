// SPDX-License-Identifier: GPL-3.0-or-later
// The word-processor link's conversation carried over D-Bus (the wire contract is in docs/link.md,
// its names in data/dbus/org.glyphet.dde.Server.xml).
#pragma once

#include "word_link/conversation.h"

#include <QDBusConnection>
#include <memory>

class LinkProxy;
class QDBusMessage;
class QDBusServiceWatcher;

namespace platform {

class DbusConversation : public word_link::Conversation
{
    Q_OBJECT

public:
    // How long an open waits for a service's answer. The window is not served meanwhile, so a
    // service that never answers costs the user this long, once per attempt.
    static constexpr int defaultConnectTimeoutMs = 2000;

    explicit DbusConversation(const QDBusConnection &bus, QObject *parent = nullptr,
                              int connectTimeoutMs = defaultConnectTimeoutMs);
    ~DbusConversation() override;

    std::optional<quint32> connectTo(const QString &service, const QString &topic) override;
    bool execute(const QByteArray &data, quint32 format) override;
    void disconnectFromService() override;

private Q_SLOTS:
    void onTerminated(const QDBusMessage &message);
    void onFailed(const QDBusMessage &message);

private:
    void onOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);
    void end();
    void detach();

    QDBusConnection m_bus;
    int m_connectTimeoutMs;
    QDBusServiceWatcher *m_watcher;
    // The unique bus name of the service's owner while a conversation is open, else empty, and
    // the calls to it.
    QString m_peer;
    std::unique_ptr<LinkProxy> m_proxy;
    QString m_topic;
    // Tells answers and notices of the open conversation from those of earlier ones.
    quint64 m_generation = 0;
    // Set once the answer to Connect has been dispatched: Terminated signals queued before it
    // belong to an earlier conversation with the same peer (Failed signals are not gated).
    bool m_armed = false;
};

} // namespace platform
