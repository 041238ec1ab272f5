// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph-name lists: which characters a standard glyph name stands for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace glyphs {

namespace glyph_lists {

// Offsets rather than pointers: the tables stay read-only data that needs no relocation when
// the program starts.
struct Entry {
    std::uint32_t name;  // in names, where the name ends in a NUL
    std::uint16_t first; // in characters
    std::uint16_t count;
};

extern const char names[];
extern const char32_t characters[];

// Both sorted by name in byte order (strcmp).
extern const Entry adobeGlyphList[];
extern const std::size_t adobeGlyphListSize;
extern const Entry dingbatsGlyphList[];
extern const std::size_t dingbatsGlyphListSize;

} // namespace glyph_lists

} // namespace glyphs
