// SPDX-License-Identifier: GPL-3.0-or-later
// What a layout's keys are read with besides the case: AltGr, latched by a click on the
// on-screen key or held on the physical one, and Caps Lock. No widgets.
#pragma once

#include "layouts/keymap.h"

namespace layouts {

class LevelLatch
{
public:
    // The modifiers the keymap has: AltGr where it has a third level, Caps Lock where its caps
    // key is one; null: neither. What the new keymap lacks is let go.
    void setKeymap(const Keymap *keymap);

    bool hasAltGr() const { return m_hasAltGr; }
    bool hasCapsLock() const { return m_hasCapsLock; }

    // A click on the on-screen AltGr: latched until the next click, as the case stays.
    void toggleAltGr();
    // The physical AltGr (right Alt) held or let go.
    void holdAltGr(bool held);
    bool altGrLatched() const { return m_latched; }
    bool altGrHeld() const { return m_held; }
    bool altGr() const { return m_latched || m_held; }

    void toggleCapsLock();
    bool capsLock() const { return m_capsLock; }

    // The level a key is read at in this case: Shift (the upper case) adds the second or the
    // fourth level to AltGr's third.
    Level level(bool upper) const { return {upper, altGr(), m_capsLock}; }

private:
    bool m_hasAltGr = false;
    bool m_hasCapsLock = false;
    bool m_latched = false;
    bool m_held = false;
    bool m_capsLock = false;
};

} // namespace layouts
