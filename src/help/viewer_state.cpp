// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/viewer_state.h"

#include "text/state_file.h"

namespace help {

namespace {

constexpr int LargestSide = 1 << 15;
const QString SizeKey = QStringLiteral("Size");

} // namespace

QString viewer_state::filePath()
{
    return text::state_file::path(QStringLiteral("glyphet-help.ini"));
}

QSize viewer_state::savedSize()
{
    const QSize size =
        text::state_file::sizeOf(text::state_file::readWindow(filePath()).value(SizeKey)).value_or(QSize());
    // A missing or unreadable size arrives as QSize(), which is -1 x -1, and is turned away here
    // too; a side of exactly 32768 still passes.
    if (size.width() <= 0 || size.height() <= 0 || size.width() > LargestSide || size.height() > LargestSide)
        return {};
    return size;
}

bool viewer_state::saveSize(const QSize &size)
{
    return text::state_file::writeWindow(filePath(), {{SizeKey, text::state_file::sizeText(size)}});
}

QSize viewer_state::openingSize(const QSize &wanted, const QSize &area, const QMargins &frame)
{
    const QSize room = area.shrunkBy(frame);
    // An 800 x 600 area less a frame of 30 at the top leaves 800 x 570, so 1000 x 500 opens at 800
    // x 500. A frame larger than the area still leaves 1 x 1.
    return wanted.boundedTo(room.expandedTo(QSize(1, 1)));
}

} // namespace help
