// SPDX-License-Identifier: GPL-3.0-or-later
// Which Unicode characters a font draws at the bytes of a phrase, read from the font's own glyphs.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <array>
#include <optional>

namespace glyphs {

// For each byte 0x20 to 0xFF, the characters of the glyph that Qt draws for it in one face: in
// a face that puts Greek letters on the ASCII codes, 'a' is "α". Built from the face's file
// (found through fontconfig, read with FreeType). In an ordinary text face, a glyph that the
// face's Unicode charmap ties to the byte's own character is that character; another glyph is
// what its name says by the Adobe Glyph List's rules, or else the character the charmap gives
// it. In a font-encoded face (a symbol face, or one whose names contradict its charmap at the
// ASCII bytes) the charmap only repeats the byte: the name alone decides. Invisible characters
// (format, bidi and other default-ignorable ones, line and paragraph separators) and glyphs of
// more than four characters count as none; a face whose glyphs carry no names maps nothing.
class GlyphMap
{
public:
    static constexpr int FirstByte = 0x20;

    GlyphMap() = default; // maps nothing

    // Reads the face Qt draws `font` in (its family and style; the size does not matter). Takes
    // milliseconds: build it when the font changes, never on a key click.
    static GlyphMap build(const QFont &font);

    // The characters of the byte's glyph; empty when the byte is below 0x20, the face has no
    // glyph for it (Qt then draws it from another face), or nothing tells what its glyph is.
    // Usually one character; a ligature glyph ("f_i") gives its sequence.
    QString text(char byte) const;

    // The byte whose glyph is exactly this one character, the lowest of several; none when the
    // face does not draw it.
    std::optional<char> byteFor(char32_t character) const;

    // The phrase as the characters the face draws: a byte without characters stays the
    // Windows-1252 character it is.
    QString toUnicode(const QByteArray &phrase) const;

    bool isEmpty() const { return m_mapped == 0; }
    // Whether the face keeps its glyphs at byte codes of its own (a symbol face, or one whose
    // names contradict its charmap): its charmap then says nothing of what a character looks
    // like, and a character is drawn only at the byte that byteFor() gives.
    bool isFontEncoded() const { return m_fontEncoded; }
    // The file the map was read from; empty when none was found.
    QString file() const { return m_file; }

private:
    std::array<QString, 256 - FirstByte> m_text;
    QHash<char32_t, char> m_bytes;
    QString m_file;
    int m_mapped = 0;
    bool m_fontEncoded = false;
};

} // namespace glyphs
