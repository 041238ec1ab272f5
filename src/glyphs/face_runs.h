// SPDX-License-Identifier: GPL-3.0-or-later
// How one face draws a text of characters: by their own codes, at the bytes where a font-encoded
// face keeps their glyphs, or, where the face has no glyph for them, from another face.
#pragma once

#include <QList>
#include <QRawFont>
#include <QString>

namespace glyphs {

class GlyphMap;

struct DrawnRun {
    enum class Source {
        Face,    // the face draws the characters by their codes
        Byte,    // the face draws them at their bytes: `drawn` holds the bytes' characters
        StandIn, // the face has no glyph for them: another face draws them
    };
    Source source = Source::Face;
    qsizetype start = 0; // the run's characters in the text, in UTF-16 units
    qsizetype length = 0;
    QString drawn; // what the face is handed: the characters, or at Byte one byte's character each
};

class FaceRuns
{
public:
    FaceRuns() = default; // a face that draws every character by its code

    // `map` is the face's glyph map, null while it is not built: the face's charmap then
    // decides, which a font-encoded face's charmap cannot, so keep it only until the map comes.
    // The map must outlive this.
    FaceRuns(const QFont &font, const GlyphMap *map);

    // Where the character is drawn from, and at Byte the byte.
    DrawnRun::Source sourceOf(char32_t character, char *byte = nullptr) const;

    // The text cut into runs of one source each, in text order.
    QList<DrawnRun> runs(const QString &text) const;

    // Whether the face draws every character of the text, by code or at a byte.
    bool drawsAll(const QString &text) const;
    // Whether every character is left to the face, as with the default: nothing to lay over.
    bool drawsEveryCharacter() const { return m_everything; }

    // The text as the face is handed it when it draws it all: each character the face keeps at a
    // byte becomes that byte's character.
    QString drawnText(const QString &text) const;

private:
    QRawFont m_raw;
    const GlyphMap *m_map = nullptr;
    bool m_everything = true;
};

} // namespace glyphs
