// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/glyph_names.h"

#include "glyphs/glyph_lists.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace glyphs {

namespace {

// Turns a glyph name into the characters it stands for, from two sorted name lists and two hex
// spellings. characters() drops the suffix and splits the rest at underscores, and component()
// resolves one piece, trying the lists before the hex forms. A name without an underscore is first
// compared with a short table of two-way names, where the character the glyph was drawn for
// decides. Failure travels up as nullopt or an empty string, so an unknown piece of a ligature
// name simply adds nothing.
struct TwoCharacters {
    std::string_view name;
    char32_t first; // wins unless the glyph was drawn for `second`
    char32_t second;
};

// The names that the glyph list's earlier edition gave two characters (its current one keeps
// only one of them, Ohm for Omega, micro for mu, increment for Delta), less those whose second
// is a private-use character.
constexpr TwoCharacters twoCharacters[] = {
    {"Delta", 0x0394, 0x2206},        {"Omega", 0x03A9, 0x2126},          {"Tcommaaccent", 0x0162, 0x021A},
    {"fraction", 0x2044, 0x2215},     {"hyphen", 0x002D, 0x00AD},         {"macron", 0x00AF, 0x02C9},
    {"mu", 0x03BC, 0x00B5},           {"periodcentered", 0x00B7, 0x2219}, {"space", 0x0020, 0x00A0},
    {"tcommaaccent", 0x0163, 0x021B},
};

struct Piece {
    std::string_view name;
    char32_t character;
};

// The names of symbol faces that the glyph list gives private-use characters, for which Unicode
// has characters of its own: the pieces of tall delimiters, the extenders and the sans-serif and
// serif signs. radicalex and the rest of that private-use block have none.
constexpr Piece pieces[] = {
    {"arrowhorizex", 0x23AF},   {"arrowvertex", 0x23D0},    {"braceex", 0x23AA},        {"braceleftbt", 0x23A9},
    {"braceleftmid", 0x23A8},   {"bracelefttp", 0x23A7},    {"bracerightbt", 0x23AD},   {"bracerightmid", 0x23AC},
    {"bracerighttp", 0x23AB},   {"bracketleftbt", 0x23A3},  {"bracketleftex", 0x23A2},  {"bracketlefttp", 0x23A1},
    {"bracketrightbt", 0x23A6}, {"bracketrightex", 0x23A5}, {"bracketrighttp", 0x23A4}, {"copyrightsans", 0x00A9},
    {"copyrightserif", 0x00A9}, {"integralex", 0x23AE},     {"parenleftbt", 0x239D},    {"parenleftex", 0x239C},
    {"parenlefttp", 0x239B},    {"parenrightbt", 0x23A0},   {"parenrightex", 0x239F},   {"parenrighttp", 0x239E},
    {"registersans", 0x00AE},   {"registerserif", 0x00AE},  {"trademarksans", 0x2122},  {"trademarkserif", 0x2122},
};

std::string_view nameOf(const glyph_lists::Entry &entry)
{
    return glyph_lists::names + entry.name;
}

const glyph_lists::Entry *lookUp(const glyph_lists::Entry *list, std::size_t size, std::string_view name)
{
    const glyph_lists::Entry *end = list + size;
    // The search relies on the list being in byte order, which is also how string_view compares.
    // It stops at the first name not less than the wanted one, so the equality test below is what
    // tells a hit from a mere neighbour.
    const glyph_lists::Entry *at = std::lower_bound(
        list, end, name, [](const glyph_lists::Entry &e, std::string_view n) { return nameOf(e) < n; });
    return at != end && nameOf(*at) == name ? at : nullptr;
}

std::optional<unsigned> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return unsigned(c - '0');
    if (c >= 'A' && c <= 'F')
        return unsigned(c - 'A' + 10);
    return std::nullopt; // lower-case digits are not part of these forms
}

std::optional<char32_t> hexValue(std::string_view digits)
{
    // Callers pass four to six digits, so the value fits in 24 bits and cannot overflow. "03B1"
    // runs through 0, 3, 0x3B and 0x3B1.
    char32_t value = 0;
    for (char c : digits) {
        const auto d = hexDigit(c);
        if (!d)
            return std::nullopt;
        value = value * 16 + *d;
    }
    return value;
}

bool isScalarValue(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

std::u32string component(std::string_view name, const glyph_names::Reading &reading)
{
    for (const TwoCharacters &two : twoCharacters) {
        if (two.name == name)
            return std::u32string(1, reading.drawnFor == two.second ? two.second : two.first);
    }
    for (const Piece &piece : pieces) {
        if (piece.name == name)
            return std::u32string(1, piece.character);
    }
    const glyph_lists::Entry *entry = nullptr;
    if (reading.dingbats)
        entry = lookUp(glyph_lists::dingbatsGlyphList, glyph_lists::dingbatsGlyphListSize, name);
    if (!entry)
        entry = lookUp(glyph_lists::adobeGlyphList, glyph_lists::adobeGlyphListSize, name);
    if (entry)
        return std::u32string(glyph_lists::characters + entry->first, entry->count);
    if (name.starts_with("uni") && name.size() > 3 && (name.size() - 3) % 4 == 0) {
        std::u32string out;
        for (std::size_t i = 3; i < name.size(); i += 4) {
            const auto c = hexValue(name.substr(i, 4));
            if (!c || !isScalarValue(*c))
                return {};
            out += *c;
        }
        return out;
    }
    if (name.starts_with("u") && name.size() >= 5 && name.size() <= 7) {
        const auto c = hexValue(name.substr(1));
        if (c && isScalarValue(*c))
            return std::u32string(1, *c);
    }
    return {};
}

} // namespace

std::u32string glyph_names::characters(std::string_view glyphName, const Reading &reading)
{
    const std::string_view name = glyphName.substr(0, glyphName.find('.'));
    if (name.find('_') == std::string_view::npos)
        return component(name, reading);
    std::u32string out;
    std::size_t from = 0;
    while (from <= name.size()) {
        const std::size_t to = std::min(name.find('_', from), name.size());
        out += component(name.substr(from, to - from), reading);
        from = to + 1;
    }
    return out;
}

} // namespace glyphs
