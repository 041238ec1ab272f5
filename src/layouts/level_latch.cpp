// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/level_latch.h"

namespace layouts {

// Keeps AltGr and Caps Lock within what the keymap offers: setKeymap() refreshes the two
// capability flags before masking the states with them, and the other methods mask each change
// likewise.
void LevelLatch::setKeymap(const Keymap *keymap)
{
    m_hasAltGr = keymap && keymap->hasThirdLevel();
    m_hasCapsLock = keymap && keymap->hasCapsLock();
    m_latched = m_latched && m_hasAltGr;
    m_held = m_held && m_hasAltGr;
    m_capsLock = m_capsLock && m_hasCapsLock;
}

void LevelLatch::toggleAltGr()
{
    m_latched = !m_latched && m_hasAltGr;
}

void LevelLatch::holdAltGr(bool held)
{
    m_held = held && m_hasAltGr;
}

void LevelLatch::toggleCapsLock()
{
    m_capsLock = !m_capsLock && m_hasCapsLock;
}

} // namespace layouts
