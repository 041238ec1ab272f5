// SPDX-License-Identifier: GPL-3.0-or-later
// The application icon, drawn from the images compiled into the program.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace form {

// The icon in the sizes windows show, 16 to 64 pixels.
QIcon glyphetIcon();
// The 32 by 32 picture that the logo panel and the About box show at its natural size, in
// device pixels of the screen's scale (64 by 64 at a scale of 2).
QPixmap glyphetIconPixmap32();

} // namespace form
