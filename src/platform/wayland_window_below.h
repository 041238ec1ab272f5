// SPDX-License-Identifier: GPL-3.0-or-later
// The window below on Wayland, where a client can neither see which window has the focus nor
// send it keys by itself: the paste keys go through a wlroots compositor's virtual keyboard or
// the desktop portal, and only once the compositor has taken the activation from Glyphet.
#pragma once

#include "exporting/window_below.h"
#include "platform/paste_keys.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

namespace platform {

class WaylandWindowBelow final : public QObject, public exporting::WindowBelow
{
    Q_OBJECT

public:
    using Outcome = exporting::PasteOutcome;

    static constexpr int FocusWaitMs = 1000;

    // Null unless Glyphet runs on Wayland with a way to press keys: the compositor's virtual
    // keyboard, or else the portal on `bus`, whose consent is kept in `tokenFile`.
    static std::unique_ptr<WaylandWindowBelow> onThisDisplay(const QDBusConnection &bus, const QString &tokenFile);

    explicit WaylandWindowBelow(std::unique_ptr<PasteKeys> keys);
    ~WaylandWindowBelow() override;

    // Until the desktop refuses: then the reason, in the user's words, is `refusal()`.
    bool canPaste() const override { return m_refusal.isEmpty(); }
    QString refusal() const { return m_refusal; }
    void paste(const QString &text) override;

Q_SIGNALS:
    void finished(exporting::PasteOutcome outcome);
    // The desktop refused the keys for this run: the option that pastes below greys.
    void refused(const QString &why);

private:
    void poll();

    std::unique_ptr<PasteKeys> m_keys;
    QString m_refusal;
    QTimer m_poll;
    QElapsedTimer m_waited;
    // What the clipboard holds for the paste under way.
    QString m_text;
};

} // namespace platform
