// SPDX-License-Identifier: GPL-3.0-or-later
// F10 takes the keyboard to a window's menu bar, and back, as a bare Alt does.
#pragma once

class QMenuBar;

namespace form {

void addMenuBarKey(QMenuBar *bar);

} // namespace form
