// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wayland_window_below.h"

#include "exporting/export_log.h"
#include "platform/portal_keyboard.h"
#include "platform/virtual_keyboard.h"
#include "platform/x11_window_below.h"

#include <QGuiApplication>

namespace platform {

namespace {

constexpr int PollMs = 5;

} // namespace

std::unique_ptr<WaylandWindowBelow> WaylandWindowBelow::onThisDisplay(const QDBusConnection &bus,
                                                                      const QString &tokenFile)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    std::unique_ptr<PasteKeys> keys = VirtualKeyboard::onThisDisplay();
    if (!keys && bus.isConnected() && PortalKeyboard::offered(bus))
        keys = std::make_unique<PortalKeyboard>(bus, tokenFile);
    return keys ? std::make_unique<WaylandWindowBelow>(std::move(keys)) : nullptr;
}

WaylandWindowBelow::WaylandWindowBelow(std::unique_ptr<PasteKeys> keys)
    : m_keys(std::move(keys))
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &WaylandWindowBelow::poll);
}

WaylandWindowBelow::~WaylandWindowBelow() = default;

void WaylandWindowBelow::paste(const QString &text)
{
    m_text = text;
    if (!canPaste()) {
        Q_EMIT finished(Outcome::NotAllowed);
        return;
    }
    m_keys->prepare([this](bool ready, const QString &why) {
        if (!ready) {
            m_refusal = why;
            Q_EMIT refused(why);
            Q_EMIT finished(Outcome::NotAllowed);
            return;
        }
        m_waited.start();
        m_poll.start();
        poll();
    });
}

// The compositor tells a client only whether one of its windows is active (xdg_toplevel's
// activated state): the keys go once none is, to whichever window the compositor gave the keyboard.
void WaylandWindowBelow::poll()
{
    if (!QGuiApplication::focusWindow()) {
        m_poll.stop();
        // A terminal takes its own paste keys, where the compositor names the window's application.
        const QByteArray app = m_keys->activeAppId();
        const PasteKeys::Chord chord =
            app.isEmpty() ? PasteKeys::Chord::ControlV : X11WindowBelow::pasteKeyFor(app + '\0' + app);
        // A terminal runs what precedes a line break, and takes other controls as keys.
        if (chord != PasteKeys::Chord::ControlV && !exporting::safeForTerminal(m_text)) {
            qCWarning(exporting::lcPaste)
                << "a terminal below (" << app << ") was not given a phrase with a control character";
            Q_EMIT finished(Outcome::UnsafeForTerminal);
            return;
        }
        Q_EMIT finished(m_keys->send(chord) ? Outcome::Pasted : Outcome::KeyRefused);
        return;
    }
    if (m_waited.elapsed() >= FocusWaitMs) {
        m_poll.stop();
        Q_EMIT finished(Outcome::OwnWindowFocused);
    }
}

} // namespace platform
