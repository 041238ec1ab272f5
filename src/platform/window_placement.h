// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's windows appear when they are first shown.
#pragma once

class QWidget;

namespace platform {

// Moves a top-level window so that its frame is centred on its screen's available area, never
// beyond the area's top or left edge. Call before the first showing.
void centreOnScreen(QWidget *window);

// Centres the window as it is first shown; afterwards it comes back where it was last.
void centreOnFirstShowing(QWidget *window);

} // namespace platform
