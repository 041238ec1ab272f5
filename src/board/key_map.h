// SPDX-License-Identifier: GPL-3.0-or-later
// The 47 character keys: which on-screen key carries which two characters, and their captions.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace board {

struct CharacterKey {
    int number; // n of BitBtn<n>
    char upper;
    char lower;
};

namespace key_map {

constexpr int BackKey = 14;
constexpr int SpaceKey = 56;
constexpr int CapsKey = 29;
constexpr int RightAltKey = 57;
constexpr int IsoKey = 59; // left of Z, on the board only with a layout that defines it

// In the order in which captions are assigned and fonts applied: BitBtn1 to BitBtn52.
const std::array<CharacterKey, 47> &characterKeys();

// The 47 and the key left of Z, which has no bytes: the keys a layout puts characters on.
const std::array<CharacterKey, 48> &layoutKeys();

// The key with this number, or nullptr for the back, space and inert keys.
const CharacterKey *find(int number);

// Two blanks, the character, two blanks; an ampersand is doubled so that it shows as itself
// instead of marking a mnemonic.
QString caption(char character);
QString caption(const QString &characters);

// The key's place on a keyboard as xkb names it: "TLDE" for BitBtn1, "AD01" for the key of Q
// (BitBtn16), "BKSL" for BitBtn28, "LSGT" for the key left of Z.
QByteArray position(int number);

} // namespace key_map

} // namespace board
