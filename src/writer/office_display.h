// SPDX-License-Identifier: GPL-3.0-or-later
// Which display the office behind a pipe shows its windows on, proved from the kernel's word.
#pragma once

#include <QString>

namespace writer {

namespace office_display {

// The displays a process's windows go to, as its environment names them.
struct Displays {
    QString x11;     // DISPLAY, as host:number (the screen left out; "unix" and no host are one)
    QString wayland; // WAYLAND_DISPLAY, as the socket's full path

    bool operator==(const Displays &) const = default;
};

// From the environment's values; runtimeDir resolves a relative WAYLAND_DISPLAY.
Displays fromValues(const QString &display, const QString &waylandDisplay, const QString &runtimeDir);
// This process's own.
Displays ofThisProcess();
// Those of the process pid, from /proc/<pid>/environ: the environment it started with, which the
// office's windows follow. False, with the reason in *why, when it cannot be read.
bool ofProcess(qint64 pid, Displays *displays, QString *why);

// The same screen: every display both name is the same, and there is at least one.
bool sameScreen(const Displays &bridge, const Displays &office);

// The process that listens on the socket at path: connects to it and asks the kernel
// (SO_PEERCRED) whose end it is. 0, with the reason in *why, when it cannot be told or the
// process is not this user's; -1 when nothing listens there. The connection is closed again
// before anything is sent on it.
qint64 listenerOf(const QString &path, QString *why);

enum class Proof {
    Ours,       // the listener shows its windows on this process's display
    Other,      // on another one: another desktop session's office
    NoListener, // nothing listens (an office that has gone left its socket behind)
};
// Whether the office listening at path shows its windows on the display `own` (this process's
// by default); anything that cannot be proved counts as Other, with the reason in *why.
Proof prove(const QString &path, QString *why, const Displays &own = ofThisProcess());

} // namespace office_display

} // namespace writer
