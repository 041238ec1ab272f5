// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paste_keys.h"

namespace platform {

// Modifiers come before the key they act on, so they are already down when it is pressed:
// ControlShiftV gives evdev codes 29, 42, 47.
std::vector<ChordKey> keysOf(PasteKeys::Chord chord)
{
    constexpr ChordKey control{0xffe3, 29, ChordKey::Control}; // Control_L, KEY_LEFTCTRL
    constexpr ChordKey shift{0xffe1, 42, ChordKey::Shift};     // Shift_L, KEY_LEFTSHIFT
    constexpr ChordKey v{0x76, 47};                            // v, KEY_V
    constexpr ChordKey insert{0xff63, 110};                    // Insert, KEY_INSERT
    switch (chord) {
    case PasteKeys::Chord::ControlShiftV:
        return {control, shift, v};
    case PasteKeys::Chord::ShiftInsert:
        return {shift, insert};
    // Leaves the switch for the final return, which so covers every remaining value.
    case PasteKeys::Chord::ControlV:
        break;
    }
    return {control, v};
}

} // namespace platform
