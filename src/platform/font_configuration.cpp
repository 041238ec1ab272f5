// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace platform {

FontConfigurationLoad::FontConfigurationLoad()
    : m_thread([] { FcInit(); })
{
}

FontConfigurationLoad::~FontConfigurationLoad()
{
    // A std::thread destroyed while still joinable would terminate the program.
    wait();
}

void FontConfigurationLoad::wait()
{
    // False once joined, so a repeated wait() returns at once.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
