// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/state_file.h"

#include "text/bounded_file.h"
#include "text/private_file.h"

#include <QDir>
#include <QRegularExpression>

namespace text {

namespace state_file {

namespace {

// A state file holds a line or two.
constexpr qint64 LargestFile = 64 * 1024;

// Takes the text apart only when the whole of it has the form and the name before the bracket is
// type: "@Size(920 680)" gives (920, 680) for "Size" and nothing for "Point".
std::optional<std::pair<int, int>> pairOf(const QString &text, QLatin1String type)
{
    // At most nine digits a number, so toInt below cannot overflow: 999999999 still fits an int.
    static const QRegularExpression form(QStringLiteral("^@(\\w+)\\((-?\\d{1,9}) (-?\\d{1,9})\\)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || match.captured(1) != type)
        return std::nullopt;
    return std::pair(match.captured(2).toInt(), match.captured(3).toInt());
}

} // namespace

QString path(const QString &name)
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/glyphet/") + name;
}

QHash<QString, QString> readWindow(const QString &file)
{
    QHash<QString, QString> values;
    const std::optional<QString> target = private_file::target(file);
    if (!target)
        return values;
    const bounded_file::Contents contents = bounded_file::read(*target, LargestFile, false);
    if (contents.status != bounded_file::Contents::Status::Read)
        return values;
    // Keys ahead of the first section header are skipped.
    bool inWindow = false;
    for (QString line : QString::fromUtf8(contents.bytes).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            // Any other header ends the section; a later [Window] resumes it, adding to the same
            // values.
            inWindow = line == QLatin1String("[Window]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Above 0 drops both a line without "=" (-1) and one with an empty key (0). The first "="
        // splits, so a value may contain more; a repeated key keeps its last value.
        if (inWindow && equals > 0)
            values.insert(line.first(equals).trimmed(), line.sliced(equals + 1).trimmed());
    }
    return values;
}

bool writeWindow(const QString &file, const QList<std::pair<QString, QString>> &values)
{
    QString text = QStringLiteral("[Window]\n");
    // Nothing is escaped: a line break in a value would be read back as a further line, and
    // readWindow trims spaces at either end.
    for (const auto &[key, value] : values)
        text += key + u'=' + value + u'\n';
    return private_file::replace(file, text.toUtf8());
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("@Size(%1 %2)").arg(size.width()).arg(size.height());
}

QString pointText(const QPoint &point)
{
    return QStringLiteral("@Point(%1 %2)").arg(point.x()).arg(point.y());
}

std::optional<QSize> sizeOf(const QString &text)
{
    const auto pair = pairOf(text, QLatin1String("Size"));
    // The sign is not checked: "@Size(-1 -1)" gives QSize(-1, -1), not nothing.
    return pair ? std::optional<QSize>(QSize(pair->first, pair->second)) : std::nullopt;
}

std::optional<QPoint> pointOf(const QString &text)
{
    const auto pair = pairOf(text, QLatin1String("Point"));
    return pair ? std::optional<QPoint>(QPoint(pair->first, pair->second)) : std::nullopt;
}

} // namespace state_file

} // namespace text
