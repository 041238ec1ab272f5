// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Characters window opens: beside the keyboard window, within the screen, or where the
// user last left it, kept in $XDG_STATE_HOME/glyphet/characters.ini. No widgets.
#pragma once

#include <QRect>
#include <QString>
#include <optional>

namespace characters {

namespace window_place {

// The frame of a window of `size` (no smaller than `smallest`) beside the window framed
// `beside`: to its right, else its left, else below, else above, a few pixels apart; made
// narrower or shorter, down to `smallest`, where no side has room for it whole. Where none has
// room even then, the side with the most, as small as it goes there and kept within `screen`
// (over part of the other then).
QRect beside(const QRect &beside, const QSize &size, const QSize &smallest, const QRect &screen);

// Whether a saved frame is one to open at: on `screen` whole, and of a sensible size.
bool fits(const QRect &frame, const QRect &screen);

// $XDG_STATE_HOME/glyphet/characters.ini ($XDG_STATE_HOME: ~/.local/state where it is unset or
// not an absolute path).
QString stateFile();
// The place last saved (the frame's top left) and size (inside the frame), if any.
std::optional<QRect> saved();
// Every write of the window's state goes through here: `place` as saved() gives it.
void save(const QRect &place);

} // namespace window_place

} // namespace characters
