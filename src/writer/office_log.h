// SPDX-License-Identifier: GPL-3.0-or-later
// The office's output: kept out of the terminal, in the user's state folder, and small.
#pragma once

#include <QString>
#include <QtGlobal>

namespace writer {

namespace office_log {

// The most of one office run's output that the log takes.
constexpr qint64 maxBytesPerRun = 1024 * 1024;
// A log larger than this when an office starts is kept as "<log>.old" and begun afresh.
constexpr qint64 rotateAbove = 256 * 1024;

// $XDG_STATE_HOME/glyphet/office.log, or under ~/.local/state where that is unset or relative.
QString defaultPath();

// Starts the keeper of one office run's output: a process of its own that appends what is
// written into the returned descriptor (a pipe's end, close-on-exec) to the log at path, up to
// limit bytes, then a line saying the rest was cut, and reads on (dropping it) until every writer
// has closed the pipe, so that the office never writes into a closed pipe. The log is opened by
// the rule of every file the programs write (text/private_file.h): -1, and no keeper, when that
// refuses it.
int startKeeper(const QString &path, qint64 limit = maxBytesPerRun);

} // namespace office_log

} // namespace writer
