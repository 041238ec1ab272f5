// Whether a window can be opened at all: Qt aborts without a display, so programs ask first.
#pragma once

namespace display_check {

// True when a display or a Qt platform is named in the environment.
bool available();

// Prints one line saying that there is no display and how to run the program under Xvfb.
void explain(const char *program);

} // namespace display_check
