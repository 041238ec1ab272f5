// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up does only to be quicker or lighter, in one place, each with what it buys in
// startup_bench (bench/startup_bench.cpp, run by scripts/bench): the median of 30 or more
// interleaved starts of a Release build against the same build without the tweak, peak RSS (which
// the machine's load moves little) and the time to the first window.
//
// Two live beside the code they serve, and are listed here with their figures:
// - libxkbregistry (layouts/layout_list.cpp) and libXtst (platform/x11_window_below.cpp) are
//   opened at their first use, not linked: peak RSS 0.4 MB lower.
//
// Measured again and dropped, as each bought less than 0.1 MB and 0.5 ms: one malloc arena for
// every thread (mallopt(M_ARENA_MAX, 1): 0 to 0.1 MB, no time), and the application font swapped
// around each edit box's creation (no memory; under callgrind, 0.03 ms of instructions).
#pragma once

#include "platform/font_configuration.h"

namespace preferences {
class TPreferences;
}

namespace app {

namespace start_up {

// Made before the QApplication: fontconfig's configuration and cache load on a thread of their
// own while Qt opens the display and loads its plugins. wait() before the first font is looked
// up. The main thread's instructions to the first window: 95 to 64 million (callgrind); the
// quickest of 40 interleaved starts 3 ms sooner (the medians, on a loaded machine, within 1 ms).
using FontsMeanwhile = platform::FontConfigurationLoad;

// After each showing of the Preferences dialog: its native window and image go before the
// keyboard window draws its own. Peak RSS: 0.3 to 0.4 MB lower.
void afterShowing(preferences::TPreferences &preferences);

} // namespace start_up

} // namespace app
