// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph maps of the fonts used so far, one per family and style.
#pragma once

#include "glyphs/glyph_map.h"

#include <map>

namespace glyphs {

class GlyphMapCache
{
public:
    // The font's map, built at the first call for its family and style (milliseconds; later
    // calls, at any size, are a look-up). Call it where the font changes; the reference stays
    // valid until clear().
    const GlyphMap &map(const QFont &font);

    // The map when it is built already, else null; never builds, so it is safe on a key click.
    const GlyphMap *find(const QFont &font) const;

    // Forgets every map, for when the installed fonts change.
    void clear() { m_maps.clear(); }

private:
    static QString key(const QFont &font);

    std::map<QString, GlyphMap> m_maps;
};

} // namespace glyphs
