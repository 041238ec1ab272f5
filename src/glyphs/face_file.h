// SPDX-License-Identifier: GPL-3.0-or-later
// The font file behind a face that Qt draws, found through fontconfig and opened with FreeType.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

class QRawFont;

namespace glyphs {

namespace face_file {

struct FreeTypeDone {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, FreeTypeDone>;
using Face = std::unique_ptr<FT_FaceRec_, FreeTypeDone>;

struct Opened {
    Face face; // null when no file was found
    QString file;
    int index = 0; // of the face in the file, as fontconfig gives it
};

// Opens the file of the face that `raw` (QRawFont::fromFont of a font of `family` as QFontInfo
// names it, with Qt's " [foundry]" suffix where it has one) was loaded from. fontconfig lists
// several files for some families (the same face as OpenType and as Type 1, with their glyphs
// in different orders), so each candidate is checked against Qt's face: the same 'head' table
// for an OpenType or TrueType face, and the same advance for each of `glyphs`.
Opened open(FT_Library library, const QString &family, const QRawFont &raw, const QList<quint32> &glyphs);

} // namespace face_file

} // namespace glyphs
