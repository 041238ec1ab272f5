/*
 * Maps the design faces to installed ones and settles how large their text is drawn. One table
 * feeds both Qt's own substitution and the lookup by name, so the two agree. The other functions
 * keep no state and work from the name or font they are given.
 */
#include "platform/font_faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QList>

namespace {

struct Substitute {
    const char *design;
    const char *installed; // from the Debian package named beside it
};

constexpr Substitute substitutes[] = {
    {"System", "Liberation Sans"}, // fonts-liberation2: a plain sans face, as narrow as the original
    {"Arial", "Liberation Sans"}, // fonts-liberation2: metric-compatible with Arial
};

} // namespace

namespace font_faces {

void installSubstitutes()
{
    for (const auto &s : substitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.design), QString::fromLatin1(s.installed));
}

QString standIn(const QString &designFace)
{
    for (const auto &s : substitutes) {
        if (designFace.compare(QLatin1String(s.design), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.installed);
    }
    return designFace;
}

} // namespace font_faces

int font_faces::legiblePixels(const QString &designFace, int pixels)
{
    // For "System", 8 becomes 11 and 16 stays 16.
    constexpr int SystemFloor = 11;
    if (designFace.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return qMax(pixels, SystemFloor);
    return pixels;
}

bool font_faces::isSymbolFace(const QString &family)
{
    const QString drawn = QFontInfo(QFont(family)).family();
    return QFontDatabase::writingSystems(drawn).contains(QFontDatabase::Symbol);
}

QFont font_faces::fitted(QFont font, const QString &text, int width)
{
    constexpr int Smallest = 9;
    // Text may still be too wide at 9 pixels. A font sized in points has a pixelSize() of -1 and
    // comes back unchanged.
    while (font.pixelSize() > Smallest && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}
