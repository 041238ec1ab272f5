// SPDX-License-Identifier: GPL-3.0-or-later
#include "characters/window_place.h"

#include "text/state_file.h"

#include <algorithm>
#include <array>

namespace characters {

namespace {

// Picks a window's frame from plain rectangles and keeps the last one in a small state file.
// Placement tries the sides in a fixed order in three passes: whole, shrunk to the room there,
// then overlapping the keyboard. The saved frame is checked only for being well formed when read;
// whether it suits a given screen is a separate test, so a caller needs both before opening at it.
constexpr int Gap = 8;
constexpr int LargestSide = 1 << 15;
const QString PlaceKey = QStringLiteral("Place");
const QString SizeKey = QStringLiteral("Size");

// When high is below low, the result is low, which std::clamp does not allow for. A window 900
// high on a screen 800 high starting at 0 gives high -100 and lands at 0, so its top edge stays in
// view.
int clamped(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

namespace window_place {

QRect beside(const QRect &keyboard, const QSize &size, const QSize &smallest, const QRect &screen)
{
    // The room each side leaves across, and along the keyboard's edge.
    const int right = screen.right() - keyboard.right() - Gap;
    const int left = keyboard.left() - screen.left() - Gap;
    const int below = screen.bottom() - keyboard.bottom() - Gap;
    const int above = keyboard.top() - screen.top() - Gap;
    // The window on one side, made to fit across the room there or not.
    const auto placed = [&](int side, const QSize &wanted, bool fitted) {
        QSize s = wanted;
        if (fitted && side < 2)
            s.setWidth(std::min(wanted.width(), side == 0 ? right : left));
        else if (fitted)
            s.setHeight(std::min(wanted.height(), side == 2 ? below : above));
        const int alongY = clamped(keyboard.top(), screen.top(), screen.bottom() + 1 - s.height());
        const int alongX = clamped(keyboard.left(), screen.left(), screen.right() + 1 - s.width());
        switch (side) {
        case 0:
            return QRect(QPoint(keyboard.right() + 1 + Gap, alongY), s);
        case 1:
            return QRect(QPoint(keyboard.left() - Gap - s.width(), alongY), s);
        case 2:
            return QRect(QPoint(alongX, keyboard.bottom() + 1 + Gap), s);
        default:
            return QRect(QPoint(alongX, keyboard.top() - Gap - s.height()), s);
        }
    };
    // Sides are numbered 0 right, 1 left, 2 below, 3 above, here and in placed(); below 2 the
    // width decides, otherwise the height.
    const std::array<int, 4> room{right, left, below, above};
    const std::array<int, 4> needed{size.width(), size.width(), size.height(), size.height()};
    const std::array<int, 4> least{smallest.width(), smallest.width(), smallest.height(), smallest.height()};
    for (int side = 0; side < 4; ++side) {
        if (room[side] >= needed[side])
            return placed(side, size, false);
    }
    for (int side = 0; side < 4; ++side) {
        if (room[side] >= least[side])
            return placed(side, size, true);
    }
    int roomiest = 0;
    for (int side = 1; side < 4; ++side) {
        // Measured against the least size, since widths and heights are compared here; a tie keeps
        // the earlier side.
        if (room[side] - least[side] > room[roomiest] - least[roomiest])
            roomiest = side;
    }
    // Over the keyboard as little as may be: as narrow or as short as the window goes.
    QSize s = size.boundedTo(screen.size());
    if (roomiest < 2)
        s.setWidth(std::min(s.width(), smallest.width()));
    else
        s.setHeight(std::min(s.height(), smallest.height()));
    const QRect at = placed(roomiest, s, false);
    // placed() keeps the window on screen only along the keyboard's edge, so the other direction
    // is clamped here. With a screen 0 to 999, a keyboard ending at 899 and a least width of 300,
    // x goes from 908 back to 700.
    return QRect(QPoint(clamped(at.x(), screen.left(), screen.right() + 1 - s.width()),
                        clamped(at.y(), screen.top(), screen.bottom() + 1 - s.height())),
                 s);
}

bool fits(const QRect &frame, const QRect &screen)
{
    return frame.width() > 0 && frame.height() > 0 && frame.width() < LargestSide && frame.height() < LargestSide
        && screen.contains(frame);
}

QString stateFile()
{
    return text::state_file::path(QStringLiteral("characters.ini"));
}

// Read and written by the rule of every file the programs write (text/state_file.h).
std::optional<QRect> saved()
{
    const QHash<QString, QString> state = text::state_file::readWindow(stateFile());
    const std::optional<QPoint> place = text::state_file::pointOf(state.value(PlaceKey));
    const std::optional<QSize> size = text::state_file::sizeOf(state.value(SizeKey));
    if (!place || !size)
        return std::nullopt;
    const QRect frame(*place, *size);
    // A zero or negative width or height makes the frame invalid, so it counts as nothing saved.
    if (!frame.isValid())
        return std::nullopt;
    return frame;
}

void save(const QRect &place)
{
    text::state_file::writeWindow(stateFile(),
                                  {{PlaceKey, text::state_file::pointText(place.topLeft())},
                                   {SizeKey, text::state_file::sizeText(place.size())}});
}

} // namespace window_place

} // namespace characters
