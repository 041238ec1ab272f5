// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/glyph_map_cache.h"

namespace glyphs {

// Keeps built glyph maps in a std::map under a string of the font's family, style name, weight,
// style and stretch; map() fills a missing entry, while find() only looks.
QString GlyphMapCache::key(const QFont &font)
{
    // What picks the face; size, underline, strike-out and colour do not.
    return QStringLiteral("%1\n%2\n%3 %4 %5")
        .arg(font.family().toCaseFolded(), font.styleName())
        .arg(int(font.weight()))
        .arg(int(font.style()))
        .arg(font.stretch());
}

const GlyphMap &GlyphMapCache::map(const QFont &font)
{
    QString k = key(font);
    auto at = m_maps.find(k);
    if (at == m_maps.end())
        at = m_maps.emplace(std::move(k), GlyphMap::build(font)).first;
    // Insertion into a std::map moves no existing element, so references given out earlier survive
    // later calls.
    return at->second;
}

const GlyphMap *GlyphMapCache::find(const QFont &font) const
{
    const auto at = m_maps.find(key(font));
    return at == m_maps.end() ? nullptr : &at->second;
}

} // namespace glyphs
