// SPDX-License-Identifier: GPL-3.0-or-later
// The office's UNO pipe: this session's secret name for it, and the check before the bridge trusts it.
#pragma once

#include <QString>

namespace writer {

namespace office_pipe {

// The socket an office makes for the pipe `name`: /tmp/OSL_PIPE_<uid>_<name> (/var/tmp when /tmp
// is not writable). Every account can create a file there, so its path is no proof of its maker.
QString socketPath(const QString &name);

enum class Check {
    Absent,  // nothing there: no office listens
    Ours,    // a socket that this user owns
    Refused, // anything else: another account's socket, a link, a plain file
};

// Looks at the path itself (lstat), never at what a link points to; *why says what was found
// when it is refused.
Check check(const QString &path, QString *why);

// This session's pipe name: "glyphet-writer-" and a random part that no other account can read,
// kept for the display the bridge serves in a file of its own (mode 0600) in a folder of its own
// (0700) in the user's runtime folder ($XDG_RUNTIME_DIR), so that a later bridge of the session
// finds the same office and a bridge of another session or account never does. Empty, with the
// reason in *error, when no private place for it exists.
QString sessionName(QString *error);

// A new session name in place of `refused`, whose socket is not ours: the old name shows in the
// office's arguments, so another account can plant a socket there once that office is gone. A
// name that no longer equals `refused` (another bridge renewed it) is kept.
QString renewSessionName(const QString &refused, QString *error);

// Where sessionName() keeps the name for the display `display`, below `runtimeDir`.
QString nameFile(const QString &runtimeDir, const QString &display);

} // namespace office_pipe

} // namespace writer
