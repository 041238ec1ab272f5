// SPDX-License-Identifier: GPL-3.0-or-later
// fontconfig's configuration loaded on a thread of its own while the toolkit starts.
#pragma once

#include <thread>

namespace platform {

// Loads fontconfig's configuration and its font cache on a thread of its own. Qt loads them at
// the first font it looks up, on the spot: parsing the configuration files is a large part of
// what a window with text costs before it maps (app/start_up.h has the figure). Started before the QApplication, the
// load runs while Qt connects to the display and loads its plugins. wait() returns once it is done; call it before the
// first font is looked up (a lookup while it runs would load a second copy, which fontconfig then drops). The
// destructor waits too.
class FontConfigurationLoad
{
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad &) = delete;
    FontConfigurationLoad &operator=(const FontConfigurationLoad &) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace platform
