// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/face_runs.h"

#include "glyphs/glyph_map.h"
#include "glyphs/unicode_name.h"
#include "text/cp1252.h"

namespace glyphs {

FaceRuns::FaceRuns(const QFont &font, const GlyphMap *map)
    : m_map(map)
    , m_everything(false)
{
    // Which glyphs a face has does not depend on the size: the engine that draws the font is
    // asked, but for a size of 0 or less, which draws nothing to ask about.
    QFont probe = font;
    if (probe.pixelSize() <= 0 && probe.pointSizeF() <= 0)
        probe.setPixelSize(32);
    m_raw = QRawFont::fromFont(probe);
}

DrawnRun::Source FaceRuns::sourceOf(char32_t character, char *byte) const
{
    // What draws nothing is left to the face, so that it stays in its neighbours' run: a joiner
    // cut out of a run would no longer join.
    if (m_everything || isDefaultIgnorable(character))
        return DrawnRun::Source::Face;
    if (m_map && m_map->isFontEncoded()) {
        const auto at = m_map->byteFor(character);
        if (!at)
            return DrawnRun::Source::StandIn;
        if (byte)
            *byte = *at;
        return DrawnRun::Source::Byte;
    }
    return m_raw.isValid() && m_raw.supportsCharacter(character) ? DrawnRun::Source::Face : DrawnRun::Source::StandIn;
}

QList<DrawnRun> FaceRuns::runs(const QString &text) const
{
    QList<DrawnRun> runs;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        ++i;
        char byte = 0;
        const DrawnRun::Source source = sourceOf(c, &byte);
        if (runs.isEmpty() || runs.back().source != source)
            runs.append({source, start, 0, {}});
        DrawnRun &run = runs.back();
        run.length = i - run.start;
        if (source == DrawnRun::Source::Byte)
            run.drawn += text::cp1252::toUnicode(byte);
        else
            run.drawn += QStringView(text).mid(start, i - start);
    }
    return runs;
}

bool FaceRuns::drawsAll(const QString &text) const
{
    for (const char32_t c : text.toUcs4()) {
        if (sourceOf(c) == DrawnRun::Source::StandIn)
            return false;
    }
    return true;
}

QString FaceRuns::drawnText(const QString &text) const
{
    QString drawn;
    for (const DrawnRun &run : runs(text))
        drawn += run.drawn;
    return drawn;
}

} // namespace glyphs
