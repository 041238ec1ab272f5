// SPDX-License-Identifier: GPL-3.0-or-later
// A window's state between runs, in a small file of $XDG_STATE_HOME/glyphet: its [Window] keys in
// the INI form QSettings writes ("Size=@Size(920 680)"), read and written by the rule of every
// file the programs write (text/private_file.h).
#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <utility>

namespace text {

namespace state_file {

// $XDG_STATE_HOME/glyphet/<name>, or under ~/.local/state where that is unset or not absolute.
QString path(const QString &name);

// The keys of the [Window] section with their values as written; none when the file is missing,
// is a link another account could have planted, is no regular file (a FIFO is never waited on)
// or holds more than a state file does.
QHash<QString, QString> readWindow(const QString &file);
// Replaces the file with a [Window] section of these keys; false when the rule refuses its place
// or the file cannot be written.
bool writeWindow(const QString &file, const QList<std::pair<QString, QString>> &values);

// Values in QSettings' forms: "@Size(w h)" and "@Point(x y)".
QString sizeText(const QSize &size);
QString pointText(const QPoint &point);
std::optional<QSize> sizeOf(const QString &text);
std::optional<QPoint> pointOf(const QString &text);

} // namespace state_file

} // namespace text
