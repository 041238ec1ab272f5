// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/viewer_state.h"

#include "text/bounded_file.h"
#include "text/private_file.h"

#include <QDir>
#include <QRegularExpression>

namespace {

constexpr int LargestSide = 1 << 15;
// The file holds one line of the INI form earlier versions wrote through QSettings, and is read
// the same way: "[Window]" and "Size=@Size(width height)".
constexpr qint64 LargestFile = 64 * 1024;
const QRegularExpression
    SizeLine(QStringLiteral("^\\[Window\\]\\r?\\n(?:.*\\r?\\n)*?Size=@Size\\((\\d{1,6}) (\\d{1,6})\\)\\r?$"),
             QRegularExpression::MultilineOption);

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
    // A link another account could have planted is not read, nor a FIFO waited on.
    const std::optional<QString> file = private_file::target(filePath());
    if (!file)
        return {};
    const bounded_file::Contents contents = bounded_file::read(*file, LargestFile, false);
    const QRegularExpressionMatch found = SizeLine.match(QString::fromUtf8(contents.bytes));
    if (contents.status != bounded_file::Contents::Status::Read || !found.hasMatch())
        return {};
    const QSize size(found.captured(1).toInt(), found.captured(2).toInt());
    if (size.width() <= 0 || size.height() <= 0 || size.width() > LargestSide || size.height() > LargestSide)
        return {};
    return size;
}

bool viewer_state::saveSize(const QSize &size)
{
    const QByteArray text =
        QStringLiteral("[Window]\nSize=@Size(%1 %2)\n").arg(size.width()).arg(size.height()).toUtf8();
    return private_file::replace(filePath(), text);
}

QSize viewer_state::openingSize(const QSize &wanted, const QSize &area, const QMargins &frame)
{
    const QSize room = area.shrunkBy(frame);
    return wanted.boundedTo(room.expandedTo(QSize(1, 1)));
}
