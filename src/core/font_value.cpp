// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/font_value.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

namespace core {

namespace {

// A size from the settings file can ask for glyphs thousands of pixels high; captions are
// clipped at 41 pixels anyway, so drawing stops growing well before that costs memory.
constexpr int MaxDrawnPixels = 400;

} // namespace

int roundedDiv(long long a, long long b)
{
    if (b < 0) {
        a = -a;
        b = -b;
    }
    const long long q = (2 * std::llabs(a) + b) / (2 * b);
    return static_cast<int>(a < 0 ? -q : q);
}

FontValue::FontValue(const QString &name, int height, QColor color)
    : m_height(height)
    , m_color(color)
{
    setName(name);
}

void FontValue::setName(const QString &name)
{
    if (name.isEmpty())
        return;
    // Never half of a character made of a surrogate pair.
    const bool splitsAPair = name.size() > MaxNameLength && name[MaxNameLength - 1].isHighSurrogate();
    m_name = name.left(splitsAPair ? MaxNameLength - 1 : MaxNameLength);
}

int FontValue::size(int dpi) const
{
    return roundedDiv(static_cast<long long>(m_height) * 72, dpi);
}

void FontValue::setSize(int points, int dpi)
{
    m_height = roundedDiv(static_cast<long long>(points) * dpi, 72);
}

QFont FontValue::toQFont() const
{
    // A face that is not installed is named by its substitute (the design faces' stand-ins), so
    // Qt does not first ask fontconfig for the fallbacks of a face that is not there.
    const QStringList substitutes = QFont::substitutes(m_name);
    QFont font(substitutes.isEmpty() || QFontDatabase::hasFamily(m_name) ? m_name : substitutes.first());
    // A height of 0 asks for the face's default size and a negative one for its magnitude.
    int pixels = m_height == 0 ? 16 : std::abs(m_height);
    font.setPixelSize(qBound(1, pixels, MaxDrawnPixels));
    font.setBold(m_bold);
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    font.setStrikeOut(m_strikeOut);
    if (m_pitch == Pitch::Fixed)
        font.setFixedPitch(true);
    // Text in a chosen font is shaped, as the word processor shapes it, whatever the widget it
    // is drawn in would otherwise take from its parent (the forms' captions are not shaped).
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

int FontValue::screenDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 96;
}

} // namespace core
