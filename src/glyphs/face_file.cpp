// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/face_file.h"

#include <QFile>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <optional>
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace glyphs {

namespace {

// Finds the font file behind a QRawFont and opens it with FreeType. open() has candidates() list
// the family's files through fontconfig, likeliest first, and returns the first whose face
// isQtsFace() accepts, or an empty result when none is. The ranking only shortens the search; the
// comparison of the faces decides. Glyph advances are the costlier evidence, so they are measured
// only when a face without SFNT tables has to be compared.
struct Candidate {
    // Kept as the bytes fontconfig gives, which FT_New_Face takes unchanged; only the result's
    // path is decoded.
    QByteArray path;
    int index = 0;
    QString foundry;
    QString style;
};

// One deleter for the three fontconfig types, so each return path frees them.
struct FcDone {
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
    void operator()(FcObjectSet *s) const { FcObjectSetDestroy(s); }
    void operator()(FcFontSet *s) const { FcFontSetDestroy(s); }
};

// Reads the first value only and copies it, because the string belongs to the pattern and goes
// when the font set is destroyed.
QByteArray fcBytes(FcPattern *pattern, const char *object)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return QByteArray(reinterpret_cast<const char *>(value));
}

QString fcString(FcPattern *pattern, const char *object)
{
    return QString::fromUtf8(fcBytes(pattern, object));
}

// Every scalable file of the family, those of Qt's foundry and style first. A bitmap file (PCF,
// BDF) carries no glyph names FreeType can read, so it could only cost the time to open it.
QList<Candidate> candidates(const QString &family, const QString &style)
{
    QString name = family;
    QString foundry;
    if (family.endsWith(QLatin1Char(']'))) {
        const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
        if (open > 0) {
            name = family.left(open);
            foundry = family.mid(open + 2, family.size() - open - 3);
        }
    }
    std::unique_ptr<FcPattern, FcDone> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.toUtf8().constData()));
    std::unique_ptr<FcObjectSet, FcDone> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FOUNDRY, FC_STYLE, FC_SCALABLE, nullptr));
    std::unique_ptr<FcFontSet, FcDone> set(FcFontList(nullptr, pattern.get(), objects.get()));
    QList<Candidate> found;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern *font = set->fonts[i];
        FcBool scalable = FcTrue;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable)
            continue;
        Candidate c{fcBytes(font, FC_FILE), 0, fcString(font, FC_FOUNDRY), fcString(font, FC_STYLE)};
        FcPatternGetInteger(font, FC_INDEX, 0, &c.index);
        if (!c.path.isEmpty())
            found.append(c);
    }
    const auto rank = [&](const Candidate &c) { return (c.foundry == foundry ? 0 : 2) + (c.style == style ? 0 : 1); };
    std::stable_sort(found.begin(), found.end(),
                     [&](const Candidate &a, const Candidate &b) { return rank(a) < rank(b); });
    return found;
}

QByteArray sfntTable(FT_Face face, FT_ULong tag)
{
    // With no buffer the first call only reports the table's length; the second fills a buffer of
    // that size.
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0)
        return {};
    QByteArray table(qsizetype(length), Qt::Uninitialized);
    if (FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte *>(table.data()), &length) != 0)
        return {};
    return table;
}

// An SFNT face is Qt's when its `head` table is the same: the table holds the checksum of the
// whole file and its dates. A face without one (Type 1) is when every glyph has Qt's advance.
bool isQtsFace(FT_Face face, const QRawFont &raw, const QList<quint32> &glyphs,
               const std::function<QList<QPointF>()> &advancesOf)
{
    const QByteArray head = raw.fontTable("head");
    // True when just one side is SFNT: Qt has no `head` but the file is SFNT, or the reverse.
    if (head.isEmpty() == bool(FT_IS_SFNT(face)))
        return false;
    if (!head.isEmpty())
        return sfntTable(face, TTAG_head) == head;
    const QList<QPointF> advances = advancesOf();
    if (advances.size() != glyphs.size())
        return false;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        // Glyph 0 stands for a missing character and says nothing about the face.
        if (glyphs[i] == 0)
            continue;
        FT_Fixed advance = 0;
        if (glyphs[i] >= FT_UInt(face->num_glyphs) || FT_Get_Advance(face, glyphs[i], FT_LOAD_NO_SCALE, &advance) != 0)
            return false;
        // One unit is allowed for rounding: 500 against 501 passes, 500 against 502 does not.
        if (std::abs(double(advance) - advances[i].x()) > 1.0)
            return false;
    }
    return true;
}

} // namespace

face_file::Opened face_file::open(FT_Library library, const QString &family, const QRawFont &raw,
                                  const QList<quint32> &glyphs)
{
    // Advances in font units, to compare with FreeType's unscaled ones: measured at a size of one
    // em, so only where a face has no table that tells.
    std::optional<QList<QPointF>> advances;
    // Measured at the first request and then reused for all later candidates.
    const auto advancesOf = [&] {
        if (!advances) {
            QRawFont atEm = raw;
            // At this size one pixel is one font unit: with 1000 units per em, an advance of 500
            // units measures 500 pixels.
            atEm.setPixelSize(raw.unitsPerEm());
            advances = atEm.advancesForGlyphIndexes(glyphs);
        }
        return *advances;
    };
    for (const Candidate &c : candidates(family, raw.styleName())) {
        FT_Face face = nullptr;
        // A file that FreeType cannot open is passed over, and the search goes on.
        if (FT_New_Face(library, c.path.constData(), c.index, &face) != 0)
            continue;
        Face opened(face);
        if (isQtsFace(face, raw, glyphs, advancesOf))
            return {std::move(opened), QFile::decodeName(c.path), c.index};
    }
    return {};
}

} // namespace glyphs
