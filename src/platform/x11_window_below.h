// SPDX-License-Identifier: GPL-3.0-or-later
// The window below on X11: the focus read from the X server, the paste key synthesised with
// XTest in the keycodes of the current keymap.
#pragma once

#include "export/window_below.h"
#include "platform/paste_keys.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

struct _XDisplay;

class X11WindowBelow final : public QObject, public WindowBelow
{
    Q_OBJECT

public:
    // The paste key a window takes: Ctrl+V, or a terminal's.
    using PasteKey = PasteKeys::Chord;
    // What a paste came to.
    enum class Outcome { Pasted, OwnWindowFocused, NoWindowFocused };
    Q_ENUM(Outcome)

    static constexpr int FocusWaitMs = 1000;

    // Null unless Glyphet runs on X11 (also under XWayland, for X11 windows).
    static std::unique_ptr<X11WindowBelow> onThisDisplay();
    ~X11WindowBelow() override;

    // On X11 a paste is offered; XTest, which every common X server has, is asked for at the
    // first paste, and a server without it gets no key.
    bool canPaste() const override { return true; }
    void paste() override;

    // A window's paste key by its WM_CLASS (instance and class, each zero-terminated): the
    // terminals of Debian's desktops take Ctrl+Shift+V; xterm pastes the selection, which
    // Export fills too, with Shift+Insert.
    static PasteKey pasteKeyFor(const QByteArray &wmClass);

Q_SIGNALS:
    // Once a paste has sent its key or given up; `wmClass` is that of the window it went to.
    void finished(X11WindowBelow::Outcome outcome, const QByteArray &wmClass);

private:
    X11WindowBelow(_XDisplay *display, bool ownDisplay);
    void poll();
    void send(PasteKey key);

    _XDisplay *m_display;
    bool m_ownDisplay;
    bool hasXTest() const;
    mutable bool m_xtestAsked = false;
    mutable bool m_xtest = false;
    QTimer m_poll;
    QElapsedTimer m_waited;
    bool m_ownWindowSeen = false;
};
