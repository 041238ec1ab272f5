// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says of a character key and what its tool tip shows: the character the
// keyboard font draws on it, where that is not the byte's own, beside the byte it inserts.
#pragma once

#include <QString>

namespace glyphs {

namespace key_description {

struct Texts {
    QString name;        // the accessible name
    QString description; // the accessible description
};

// `byte` is what the key inserts in the case shown, `drawn` the characters the font draws for
// it (GlyphMap::text), empty when nothing tells. A key whose glyph is its byte's own character,
// or an unknown one, is named by that character alone.
Texts spoken(char byte, const QString &drawn);

// Each character drawn with its code point and Unicode name, then the byte: asked for only when
// the tool tip shows, as the names are a megabyte of data to page in.
QString toolTip(char byte, const QString &drawn);

// A Unicode name as a sentence: "GREEK SMALL LETTER ALPHA" is "Greek small letter alpha"; the
// letter of a capital keeps its case ("Latin capital letter A", "Latin small letter f").
QString sentenceCase(const QString &unicodeName);

} // namespace key_description

} // namespace glyphs
