// SPDX-License-Identifier: GPL-3.0-or-later
// The paste keys through the desktop portal's remote-desktop interface (GNOME, KDE Plasma and
// other desktops whose portal backend has it): a session asking for the keyboard alone, started
// once a run with the user's consent, then the chord's keysyms. Where the portal keeps the
// consent (persist_mode), its restore token is kept in a file so the user is asked once for good.
#pragma once

#include "platform/paste_keys.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace platform {

class PortalKeyboard final : public QObject, public PasteKeys
{
    Q_OBJECT

public:
    // Whether the portal on `bus` offers remote keyboards; asked once, with a short bound.
    static bool offered(const QDBusConnection &bus);

    // The restore token is read from and written to `tokenFile` (empty: not kept).
    PortalKeyboard(const QDBusConnection &bus, const QString &tokenFile, QObject *parent = nullptr);

    void prepare(std::function<void(bool ready, const QString &why)> done) override;
    bool send(Chord chord) override;

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap &results);
    void onSessionClosed();

private:
    enum class Step { None, CreateSession, SelectDevices, Start };
    void request(Step step, const QString &method, const QVariantList &arguments, const QString &token);
    void finish(bool ready, const QString &why);
    QString requestPath(const QString &token) const;
    QString nextToken();

    QDBusConnection m_bus;
    QString m_tokenFile;
    QString m_session;
    bool m_started = false;
    QString m_requestPath;
    Step m_step = Step::None;
    int m_tokens = 0;
    std::vector<std::function<void(bool, const QString &)>> m_waiting;
};

} // namespace platform
