// SPDX-License-Identifier: GPL-3.0-or-later
// The window below on X11: the focus read from the X server, the paste key synthesised with
// XTest in the keycodes of the current keymap.
#pragma once

#include "exporting/window_below.h"
#include "platform/paste_keys.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

struct _XDisplay;

namespace platform {

class X11WindowBelow final : public QObject, public exporting::WindowBelow
{
    Q_OBJECT

public:
    // The paste key a window takes: Ctrl+V, or a terminal's.
    using PasteKey = PasteKeys::Chord;
    using Outcome = exporting::PasteOutcome;

    static constexpr int FocusWaitMs = 1000;

    // Null unless Glyphet runs on X11 (also under XWayland, for X11 windows).
    static std::unique_ptr<X11WindowBelow> onThisDisplay();
    ~X11WindowBelow() override;

    // A paste is offered where the X server has XTest (asked once; libXtst itself is loaded at
    // the first paste).
    bool canPaste() const override;
    void paste(const QString &text) override;

    // A window's paste key by its WM_CLASS (instance and class, each zero-terminated): the
    // terminals of Debian's desktops take Ctrl+Shift+V; xterm pastes the selection, which
    // Export fills too, with Shift+Insert.
    static PasteKey pasteKeyFor(const QByteArray &wmClass);

Q_SIGNALS:
    // Once a paste has sent its key or given up; `wmClass` is that of the window it went to
    // (or would have gone to), empty when none took the focus.
    void finished(exporting::PasteOutcome outcome, const QByteArray &wmClass);

private:
    X11WindowBelow(_XDisplay *display, bool ownDisplay);
    void poll();
    bool send(PasteKey key);
    void finish(exporting::PasteOutcome outcome, const QByteArray &wmClass);

    _XDisplay *m_display;
    bool m_ownDisplay;
    mutable bool m_serverAsked = false;
    mutable bool m_serverHasXTest = false;
    QTimer m_poll;
    QElapsedTimer m_waited;
    // What the clipboard holds for the paste under way.
    QString m_text;
};

} // namespace platform
