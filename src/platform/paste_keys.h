// SPDX-License-Identifier: GPL-3.0-or-later
// A way to press the paste keys in whatever window has the keyboard, on a Wayland desktop that
// lets a client do so: the remote-desktop portal, or a wlroots compositor's virtual keyboard.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

class PasteKeys
{
public:
    // The chord a window pastes with: Ctrl+V, a terminal's Ctrl+Shift+V, or xterm's Shift+Insert.
    enum class Chord { ControlV, ControlShiftV, ShiftInsert };

    virtual ~PasteKeys() = default;

    // Gets ready to send keys: the portal asks the user, once a run (or once for good where it
    // keeps the answer). `done` is called once, with the reason in the user's words when no keys
    // can be sent.
    virtual void prepare(std::function<void(bool ready, const QString &why)> done) = 0;
    // Presses and releases the chord's keys; false when the desktop refused them.
    virtual bool send(Chord chord) = 0;
    // The app id of the window that has the activation, where the desktop tells (empty elsewhere).
    virtual QByteArray activeAppId() { return {}; }
};

// The keys of a chord, in the order they go down, as X keysyms and as evdev key codes.
struct ChordKey {
    enum Modifier { None, Control, Shift };
    int keysym;
    unsigned evdev;
    Modifier modifier = None;
};
std::vector<ChordKey> keysOf(PasteKeys::Chord chord);

} // namespace platform
