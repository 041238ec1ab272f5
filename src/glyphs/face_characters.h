// SPDX-License-Identifier: GPL-3.0-or-later
// The characters a face has in its character map, and the Unicode blocks they belong to.
#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace glyphs {

// The code points of the face Qt draws `font` in (its family, foundry and style, as Qt resolved
// them), from fontconfig's character set of that face, in ascending order. Controls,
// surrogates and non-characters are left out. Empty when fontconfig knows no such face.
QList<char32_t> faceCharacters(const QFont &font);

// Whether some installed face has every character of the text in its character map, and for the
// scripts that need them (Devanagari and the other Indic scripts, Sinhala, Khmer, Syriac, Thaana,
// N'Ko) their OpenType layout tables; where none has, the font engine draws an empty box.
// Remembered per character.
bool someFaceHas(const QString &text);

// The character's Unicode block, as ICU numbers them (0 for none), and a block's name as Unicode
// writes it ("Greek and Coptic", "Mathematical Operators").
int unicodeBlock(char32_t character);
QString unicodeBlockName(int block);

} // namespace glyphs
