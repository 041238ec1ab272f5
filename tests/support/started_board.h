// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard window as start-up shows it, on stand-ins: lower case, visible, active.
#pragma once

#include "board/glyphet_window.h"
#include "support/fakes.h"

struct StartedBoard {
    WindowStandIns standIns;
    board::TGlyphet window{standIns.dialogs(), standIns.options};

    // Fails the running test when the window never becomes active.
    StartedBoard();
};
