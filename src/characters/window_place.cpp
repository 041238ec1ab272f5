// SPDX-License-Identifier: GPL-3.0-or-later
#include "characters/window_place.h"

#include <QDir>
#include <QSettings>
#include <algorithm>
#include <array>

namespace {

constexpr int Gap = 8;
constexpr int LargestSide = 1 << 15;
const QString PlaceKey = QStringLiteral("Window/Place");
const QString SizeKey = QStringLiteral("Window/Size");

int clamped(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

namespace window_place {

QPoint beside(const QRect &keyboard, const QSize &size, const QRect &screen)
{
    const int right = screen.right() - keyboard.right() - Gap;
    const int left = keyboard.left() - screen.left() - Gap;
    const int below = screen.bottom() - keyboard.bottom() - Gap;
    const int above = keyboard.top() - screen.top() - Gap;
    // Each side: the room it leaves across, and where the window goes there.
    const int alongY = clamped(keyboard.top(), screen.top(), screen.bottom() + 1 - size.height());
    const int alongX = clamped(keyboard.left(), screen.left(), screen.right() + 1 - size.width());
    const std::array<std::pair<int, QPoint>, 4> sides{{
        {right - size.width(), QPoint(keyboard.right() + 1 + Gap, alongY)},
        {left - size.width(), QPoint(keyboard.left() - Gap - size.width(), alongY)},
        {below - size.height(), QPoint(alongX, keyboard.bottom() + 1 + Gap)},
        {above - size.height(), QPoint(alongX, keyboard.top() - Gap - size.height())},
    }};
    for (const auto &[spare, at] : sides) {
        if (spare >= 0)
            return at;
    }
    const auto roomiest = std::max_element(sides.cbegin(), sides.cend(),
                                           [](const auto &a, const auto &b) { return a.first < b.first; });
    return {clamped(roomiest->second.x(), screen.left(), screen.right() + 1 - size.width()),
            clamped(roomiest->second.y(), screen.top(), screen.bottom() + 1 - size.height())};
}

bool fits(const QRect &frame, const QRect &screen)
{
    return frame.width() > 0 && frame.height() > 0 && frame.width() < LargestSide && frame.height() < LargestSide
        && screen.contains(frame);
}

QString stateFile()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/glyphet/characters.ini");
}

std::optional<QRect> saved()
{
    const QSettings state(stateFile(), QSettings::IniFormat);
    const QVariant place = state.value(PlaceKey);
    const QVariant size = state.value(SizeKey);
    if (!place.canConvert<QPoint>() || !size.canConvert<QSize>())
        return std::nullopt;
    const QRect frame(place.toPoint(), size.toSize());
    if (!frame.isValid())
        return std::nullopt;
    return frame;
}

void save(const QRect &place)
{
    QSettings state(stateFile(), QSettings::IniFormat);
    state.setValue(PlaceKey, place.topLeft());
    state.setValue(SizeKey, place.size());
}

} // namespace window_place
