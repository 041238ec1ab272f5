// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/viewer_state.h"

#include <QDir>
#include <QSettings>

namespace {

constexpr int LargestSide = 1 << 15;
const QString SizeKey = QStringLiteral("Window/Size");

} // namespace

QString viewer_state::filePath()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/glyphet/glyphet-help.ini");
}

QSize viewer_state::savedSize()
{
    const QSettings state(filePath(), QSettings::IniFormat);
    const QSize size = state.value(SizeKey).toSize();
    if (size.width() <= 0 || size.height() <= 0 || size.width() > LargestSide || size.height() > LargestSide)
        return {};
    return size;
}

void viewer_state::saveSize(const QSize &size)
{
    QSettings state(filePath(), QSettings::IniFormat);
    state.setValue(SizeKey, size);
}

QSize viewer_state::openingSize(const QSize &wanted, const QSize &area, const QMargins &frame)
{
    const QSize room = area.shrunkBy(frame);
    return wanted.boundedTo(room.expandedTo(QSize(1, 1)));
}
