// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace font_faces {

ConfigurationLoad::ConfigurationLoad()
    : m_thread([] { FcInit(); })
{
}

ConfigurationLoad::~ConfigurationLoad()
{
    wait();
}

void ConfigurationLoad::wait()
{
    // Joining twice would throw; the check lets the destructor call wait() again after an explicit
    // one.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace font_faces
