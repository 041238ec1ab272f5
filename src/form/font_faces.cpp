// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/font_faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QList>
#include <algorithm>
#include <cmath>

namespace form {

namespace {

struct Substitute {
    const char *design;
    const char *installed; // from the Debian package named beside it
};

constexpr Substitute substitutes[] = {
    {"System", "Liberation Sans"}, // fonts-liberation2: a plain sans face, as narrow as the original
    {"Arial", "Liberation Sans"},  // fonts-liberation2: metric-compatible with Arial
};

} // namespace

namespace font_faces {

void installSubstitutes()
{
    for (const auto &s : substitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.design), QString::fromLatin1(s.installed));
}

void useSystemStandInForTheApplication()
{
    QFont font = QGuiApplication::font();
    font.setFamilies({standIn(QStringLiteral("System"))});
    QGuiApplication::setFont(font);
}

void boundGlyphCache()
{
    // Qt 6.4's FreeType engine caches no glyph above 64 pixels, yet the paint engine asks its
    // cache for every glyph up to this bound: a larger one draws those glyphs as nothing. Qt
    // reads it once, at the first text it draws.
    constexpr int FreeTypeCacheBound = 64;
    if (qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE") > FreeTypeCacheBound)
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", QByteArray::number(FreeTypeCacheBound));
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
    constexpr int SystemFloor = 11;
    if (designFace.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return qMax(pixels, SystemFloor);
    return pixels;
}

QFont font_faces::characterStandIn(const QFont &font)
{
    const QFont application = QGuiApplication::font();
    QFont standIn = font;
    if (application.families().isEmpty())
        standIn.setFamily(application.family());
    else
        standIn.setFamilies(application.families());
    return standIn;
}

bool font_faces::isSymbolFace(const QString &family)
{
    const QString drawn = QFontInfo(QFont(family)).family();
    return QFontDatabase::writingSystems(drawn).contains(QFontDatabase::Symbol);
}

QFont font_faces::fitted(QFont font, const QString &text, int width, int height)
{
    constexpr int Smallest = 9;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Lines that stand taller than the height make the size smaller first.
    if (height > 0 && lines.size() > 1) {
        while (font.pixelSize() > Smallest && QFontMetrics(font).lineSpacing() * lines.size() > height)
            font.setPixelSize(font.pixelSize() - 1);
    }
    const int pixels = font.pixelSize();
    const auto advance = [&lines](const QFont &f) {
        const QFontMetrics metrics(f);
        int widest = 0;
        for (const QString &line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        return widest;
    };
    const QFontMetricsF own(font);
    const QString &widestLine =
        *std::max_element(lines.begin(), lines.end(), [&own](const QString &a, const QString &b) {
            return own.horizontalAdvance(a) < own.horizontalAdvance(b);
        });
    const qreal full = own.horizontalAdvance(widestLine);
    if (pixels <= Smallest || qRound(full) <= width)
        return font;
    // Each size measured loads a font engine of its own. The width grows about in proportion to
    // the size, so the search starts at the proportional size and moves a step or two from there
    // to the largest size that fits.
    int size = qBound(Smallest, int(qint64(pixels) * width / qMax(qRound(full), 1)), pixels - 1);
    // A fractional width means unhinted advances: then a size's width is this one scaled, to
    // within 1/64 pixel a character at either size, and a size wider by more is not measured.
    const bool scaled = full != std::floor(full);
    const qreal slack = 0.5 + widestLine.size() / 32.0;
    const auto surelyWider = [&](int pixelSize) { return scaled && full * pixelSize / pixels > width + slack; };
    font.setPixelSize(size);
    if (advance(font) <= width) {
        for (QFont larger = font; size + 1 < pixels && !surelyWider(size + 1);) {
            larger.setPixelSize(size + 1);
            if (advance(larger) > width)
                break;
            font = larger;
            ++size;
        }
    } else {
        while (size > Smallest && advance(font) > width)
            font.setPixelSize(--size);
    }
    return font;
}

} // namespace form
