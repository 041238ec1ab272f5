// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph names read as characters, by the rules of the Adobe Glyph List.
#pragma once

#include <string>
#include <string_view>

namespace glyphs {

namespace glyph_names {

struct Reading {
    // The character the glyph was drawn for. A few names stand for two characters (Omega is
    // the Greek letter and the Ohm sign, space also the no-break space): this one of the two
    // wins, and otherwise the Greek letter or the list's own choice.
    char32_t drawnFor = 0;
    // The face names its glyphs by the dingbats list (a1, a2, ...), which then comes first.
    bool dingbats = false;
};

// The characters a glyph name stands for: the name up to its first '.', split at each '_' into
// components; a component is a name in the glyph list, "uni" with groups of four upper-case hex
// digits, or "u" with four to six. A component that is none of these stands for nothing, so
// "a.sc" is "a", "f_f_i" is "ffi" and ".notdef" or "glyph12" is empty. A component reads as the
// same name alone would ("Omega_Delta" is the two Greek letters). The pieces of tall delimiters
// and the sans-serif signs of symbol faces, which the list puts in the private-use area, read as
// Unicode's own characters for them ("parenlefttp" is U+239B).
std::u32string characters(std::string_view glyphName, const Reading &reading = {});

} // namespace glyph_names

} // namespace glyphs
