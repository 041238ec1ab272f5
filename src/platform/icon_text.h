// SPDX-License-Identifier: GPL-3.0-or-later
// The label a desktop shows for a minimised window and in its task bar, apart from the caption.
#pragma once

class QString;
class QWidget;

namespace platform {

// Qt sets only _NET_WM_ICON_NAME on X11; WM_ICON_NAME is set here too, whenever the window gets
// a native window, for the desktops that read that one. Once per window.
void setIconText(QWidget *window, const QString &text);

} // namespace platform
