// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/glyph_map.h"

#include "glyphs/unicode_name.h"

#include "glyphs/face_file.h"
#include "glyphs/glyph_names.h"
#include "text/cp1252.h"

#include <QChar>
#include <QFontInfo>
#include <QRawFont>
#include <QSet>
#include <cstring>
#include <string_view>
#include <vector>

namespace glyphs {

namespace {

// A glyph stands for a few characters at most: a ligature of four is plenty, and a longer
// "a_a_..." is no text a user composed.
constexpr std::size_t MaxCharacters = 4;
// Names are read into a buffer of this size; one that fills it may have been cut, and what is
// left of it may read as something else.
constexpr std::size_t NameBuffer = 128;
// The charmap is walked once per face, and no further: a charmap may cover all of Unicode.
constexpr int MaxCharmapSteps = 65536;
// A face whose names contradict its Unicode charmap at this many ASCII bytes is font-encoded. A
// stray name or two (an apostrophe named quoteright, a glyph left unnamed) is no sign of that.
constexpr int FontEncodedContradictions = 3;

// Characters worth handing on: assigned and visible, no control, no private use (whose meaning
// only the face knows, so the byte says as much), no format character, bidi control, zero-width
// or other default-ignorable character, no line or paragraph separator.
bool usable(const std::u32string &characters)
{
    if (characters.empty() || characters.size() > MaxCharacters)
        return false;
    for (char32_t c : characters) {
        switch (QChar::category(c)) {
        case QChar::Other_NotAssigned:
        case QChar::Other_Control:
        case QChar::Other_PrivateUse:
        case QChar::Other_Surrogate:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
        if (isDefaultIgnorable(c))
            return false;
    }
    return true;
}

// A face with its own byte encoding, whose Unicode charmap (where it has one) maps the byte
// codes to its glyphs whatever they are.
bool isSymbolFace(FT_Face face)
{
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_Encoding e = face->charmaps[i]->encoding;
        if (e == FT_ENCODING_MS_SYMBOL || e == FT_ENCODING_ADOBE_CUSTOM)
            return true;
    }
    return false;
}

// Names its glyphs a1 to a191, by the dingbats list.
bool namesDingbats(FT_Face face)
{
    return FT_Get_Name_Index(face, "a1") != 0 && FT_Get_Name_Index(face, "a191") != 0;
}

// The characters of the glyph's name; none for a name that is not usable or does not fit.
std::u32string fromName(FT_Face face, FT_UInt glyph, const glyph_names::Reading &reading)
{
    char name[NameBuffer] = {};
    if (FT_Get_Glyph_Name(face, glyph, name, sizeof name) != 0)
        return {};
    const std::string_view read(name, strnlen(name, sizeof name));
    if (read.size() >= sizeof name - 1)
        return {};
    std::u32string characters = glyph_names::characters(read, reading);
    return usable(characters) ? characters : std::u32string();
}

// What one byte draws: its glyph, its own character, what the glyph's name says, and whether the
// face's Unicode charmap ties the byte's own character to that glyph.
struct Drawn {
    FT_UInt glyph = 0;
    char32_t own = 0;
    std::u32string named;
    bool charmapOwn = false;
};

// Where the charmap ties a printable ASCII character to a glyph, an ordinary text face names that
// glyph after the character; a name that says another character, or none (TeX's "merge" at '!'),
// contradicts the charmap.
bool namesContradictCharmap(const std::vector<Drawn> &drawn)
{
    int contradictions = 0;
    for (const Drawn &d : drawn) {
        const bool ascii = d.own > 0x20 && d.own < 0x7F;
        if (ascii && d.charmapOwn && d.named != std::u32string(1, d.own))
            ++contradictions;
    }
    return contradictions >= FontEncodedContradictions;
}

// The lowest character the Unicode charmap gives each of `wanted`, from one bounded walk.
QHash<FT_UInt, char32_t> charmapCharacters(FT_Face face, const QSet<FT_UInt> &wanted)
{
    QHash<FT_UInt, char32_t> found;
    FT_UInt at = 0;
    FT_ULong c = FT_Get_First_Char(face, &at);
    for (int step = 0; at != 0 && step < MaxCharmapSteps && found.size() < wanted.size(); ++step) {
        if (wanted.contains(at) && !found.contains(at))
            found.insert(at, char32_t(c));
        c = FT_Get_Next_Char(face, c, &at);
    }
    return found;
}

} // namespace

GlyphMap GlyphMap::build(const QFont &font)
{
    // Glyph indices do not depend on the size; a fixed one also covers sizes of 0 or less.
    QFont probe = font;
    probe.setPixelSize(32);
    const QRawFont raw = QRawFont::fromFont(probe);
    if (!raw.isValid())
        return {};

    // What Glyphet hands Qt for each byte.
    QByteArray bytes;
    for (int b = FirstByte; b <= 0xFF; ++b)
        bytes.append(char(b));
    const QString drawn = text::cp1252::toUnicode(bytes);
    const QList<quint32> glyphs = raw.glyphIndexesForString(drawn);
    if (glyphs.size() != drawn.size())
        return {};

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return {};
    const face_file::Library libraryOwner(library);
    const face_file::Opened opened = face_file::open(library, QFontInfo(probe).family(), raw, glyphs);
    if (!opened.face)
        return {};
    FT_Face face = opened.face.get();

    GlyphMap map;
    map.m_file = opened.file;
    const bool symbol = isSymbolFace(face);
    map.m_fontEncoded = symbol;
    if (!FT_HAS_GLYPH_NAMES(face))
        return map;
    const bool dingbats = symbol && namesDingbats(face);
    const bool unicode = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
    std::vector<Drawn> drawnBytes(size_t(drawn.size()));
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        Drawn &d = drawnBytes[size_t(i)];
        d.glyph = glyphs[i];
        d.own = drawn[i].unicode();
        if (d.glyph == 0)
            continue; // .notdef: Qt draws the byte from another face
        d.named = fromName(face, d.glyph, {d.own, dingbats});
        d.charmapOwn = unicode && FT_Get_Char_Index(face, d.own) == d.glyph;
    }

    // In an ordinary text face the charmap says what a glyph is, and a name decides only for a
    // glyph the charmap does not tie to the byte's own character (two.superior at U+00B2 is the
    // superscript). A font-encoded face's charmap only repeats the byte codes: there the name
    // alone decides, and a glyph without a usable name is nothing known.
    const bool fontEncoded = symbol || namesContradictCharmap(drawnBytes);
    map.m_fontEncoded = fontEncoded;
    QSet<FT_UInt> unnamed;
    for (const Drawn &d : drawnBytes) {
        if (d.glyph != 0 && !fontEncoded && !d.charmapOwn && d.named.empty())
            unnamed.insert(d.glyph);
    }
    const QHash<FT_UInt, char32_t> fromCharmap =
        unicode && !unnamed.isEmpty() ? charmapCharacters(face, unnamed) : QHash<FT_UInt, char32_t>();
    for (size_t i = 0; i < drawnBytes.size(); ++i) {
        const Drawn &d = drawnBytes[i];
        if (d.glyph == 0)
            continue;
        std::u32string characters = d.named;
        if (!fontEncoded && d.charmapOwn)
            characters = std::u32string(1, d.own);
        else if (!fontEncoded && characters.empty() && fromCharmap.contains(d.glyph))
            characters = std::u32string(1, fromCharmap.value(d.glyph));
        if (!usable(characters))
            continue;
        const char byte = char(FirstByte + int(i));
        map.m_text[i] = QString::fromStdU32String(characters);
        ++map.m_mapped;
        if (characters.size() == 1 && !map.m_bytes.contains(characters[0]))
            map.m_bytes.insert(characters[0], byte);
    }
    return map;
}

QString GlyphMap::text(char byte) const
{
    const int at = int(uchar(byte)) - FirstByte;
    return at < 0 ? QString() : m_text[at];
}

std::optional<char> GlyphMap::byteFor(char32_t character) const
{
    const auto at = m_bytes.constFind(character);
    if (at == m_bytes.constEnd())
        return std::nullopt;
    return *at;
}

QString GlyphMap::toUnicode(const QByteArray &phrase) const
{
    QString out;
    out.reserve(phrase.size());
    for (char byte : phrase) {
        const QString characters = text(byte);
        out += characters.isEmpty() ? text::cp1252::toUnicode(byte) : characters;
    }
    return out;
}

} // namespace glyphs
