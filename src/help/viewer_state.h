// SPDX-License-Identifier: GPL-3.0-or-later
// What the help viewer keeps between runs: the size its window was last given. It lives in the
// viewer's own state file, $XDG_STATE_HOME/glyphet/glyphet-help.ini, apart from Glyphet's settings.
#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

namespace help {

namespace viewer_state {

// $XDG_STATE_HOME, or ~/.local/state where it is unset or not an absolute path.
QString filePath();

// The size last saved; invalid when there is none or it is not a sensible window size.
QSize savedSize();
// Writes the file by the rule of every file the programs write (text/private_file.h); false
// when that refuses its place or the file cannot be written.
bool saveSize(const QSize &size);

// The size a window opens at: the one wanted, made no larger than the area, less the frame the
// window manager puts around it.
QSize openingSize(const QSize &wanted, const QSize &area, const QMargins &frame);

} // namespace viewer_state

} // namespace help
