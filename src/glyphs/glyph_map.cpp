// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/glyph_map.h"

#include "glyphs/face_file.h"
#include "glyphs/glyph_names.h"
#include "text/cp1252.h"

#include <QChar>
#include <QFontInfo>
#include <QRawFont>

namespace {

// Characters worth handing on: assigned, no control, no private use (whose meaning only the
// face knows, so the byte says as much).
bool usable(const std::u32string &characters)
{
    if (characters.empty())
        return false;
    for (char32_t c : characters) {
        switch (QChar::category(c)) {
        case QChar::Other_NotAssigned:
        case QChar::Other_Control:
        case QChar::Other_PrivateUse:
        case QChar::Other_Surrogate:
            return false;
        default:
            break;
        }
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

std::u32string fromName(FT_Face face, FT_UInt glyph, const glyph_names::Reading &reading)
{
    char name[128] = {};
    if (FT_Get_Glyph_Name(face, glyph, name, sizeof name) != 0)
        return {};
    return glyph_names::characters(name, reading);
}

// The character the Unicode charmap gives the glyph: `drawnFor` when it is one of several.
std::u32string fromCharmap(FT_Face face, FT_UInt glyph, char32_t drawnFor)
{
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
        return {};
    if (FT_Get_Char_Index(face, drawnFor) == glyph)
        return std::u32string(1, drawnFor);
    FT_UInt at = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &at); at != 0; c = FT_Get_Next_Char(face, c, &at)) {
        if (at == glyph)
            return std::u32string(1, char32_t(c));
    }
    return {};
}

} // namespace

namespace glyphs {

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
    const QString drawn = cp1252::toUnicode(bytes);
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
    map.m_faceIndex = opened.index;
    if (!FT_HAS_GLYPH_NAMES(face))
        return map;
    const bool symbol = isSymbolFace(face);
    const bool dingbats = symbol && namesDingbats(face);
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const FT_UInt glyph = glyphs[i];
        if (glyph == 0)
            continue; // .notdef: Qt draws the byte from another face
        const char32_t own = drawn[i].unicode();
        std::u32string characters = fromName(face, glyph, {own, dingbats});
        if (!usable(characters))
            characters = symbol ? std::u32string() : fromCharmap(face, glyph, own);
        if (!usable(characters))
            continue;
        const char byte = char(FirstByte + i);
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
        out += characters.isEmpty() ? cp1252::toUnicode(byte) : characters;
    }
    return out;
}

} // namespace glyphs
