// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph-name lists: which characters a standard glyph name stands for.
#pragma once

#include <cstddef>
#include <iterator>

namespace glyph_lists {

struct Entry {
    const char *name;
    char32_t characters[4]; // unused places are 0
};

// Both sorted by name in byte order (strcmp).
extern const Entry adobeGlyphList[];
extern const std::size_t adobeGlyphListSize;
extern const Entry dingbatsGlyphList[];
extern const std::size_t dingbatsGlyphListSize;

} // namespace glyph_lists
