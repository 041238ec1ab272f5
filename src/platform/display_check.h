// Whether a window can be opened at all: Qt aborts without a display, so programs ask first.
#pragma once

namespace display_check {

// True when a Qt platform or a Wayland display is named, or the X display named can be reached.
bool available();

// Prints one line saying that there is no display and how to run the program under Xvfb.
void explain(const char *program);

} // namespace display_check
