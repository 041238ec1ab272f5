// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/office_display.h"

#include <QFile>
#include <QList>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace writer {

namespace office_display {

namespace {

// Decides whether the office behind a socket shows its windows on the caller's display. prove()
// asks the kernel through listenerOf() which process listens, reads that process's display
// variables with ofProcess() and compares them with the caller's in sameScreen(). Both sides pass
// through fromValues(), so that different spellings of one display compare equal. A step that
// fails puts its reason in *why, and a listener whose display cannot be established counts as
// Other.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// ":1", ":1.0", "unix:1" and "localhost/unix:1" are one display; the screen is not.
QString normalX11(const QString &display)
{
    // The last colon, since a host may hold colons itself: "::1:0" splits into "::1" and "0".
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0)
        return display;
    QString host = display.left(colon);
    // Only the local socket spellings lose their host; "localhost:10.0" keeps it and becomes
    // "localhost:10".
    if (host == u"unix" || host.endsWith(u"/unix"))
        host.clear();
    QString number = display.mid(colon + 1);
    const qsizetype dot = number.indexOf(u'.');
    if (dot >= 0)
        number.truncate(dot);
    return host + u':' + number;
}

QString describe(const Displays &d)
{
    QStringList parts;
    if (!d.x11.isEmpty())
        parts << QStringLiteral("DISPLAY %1").arg(d.x11);
    if (!d.wayland.isEmpty())
        parts << QStringLiteral("Wayland display %1").arg(d.wayland);
    return parts.isEmpty() ? QStringLiteral("no display") : parts.join(QStringLiteral(" and "));
}

} // namespace

Displays fromValues(const QString &display, const QString &waylandDisplay, const QString &runtimeDir)
{
    Displays d;
    if (!display.isEmpty())
        d.x11 = normalX11(display);
    // A Wayland name is relative to the runtime folder unless it is a full path: "wayland-0" with
    // "/run/user/1000" becomes "/run/user/1000/wayland-0". Two sessions' equal names thus stay
    // apart.
    if (!waylandDisplay.isEmpty())
        d.wayland = waylandDisplay.startsWith(u'/') || runtimeDir.isEmpty() ? waylandDisplay
                                                                            : runtimeDir + u'/' + waylandDisplay;
    return d;
}

Displays ofThisProcess()
{
    return fromValues(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                      qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

bool ofProcess(qint64 pid, Displays *displays, QString *why)
{
    // The kernel shows the environment the process was started with, as entries that each end in a
    // zero.
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot read the environment of process %1: %2").arg(pid).arg(file.errorString());
        return false;
    }
    QString display, wayland, runtime;
    // An environment is small; this bounds a strange one.
    for (const QByteArray &entry : file.read(1 << 20).split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        const QByteArray name = entry.left(equals);
        const QString value = QString::fromLocal8Bit(entry.mid(equals + 1));
        // Skips entries without a name or an equals sign, among them the empty piece after the
        // last zero.
        if (equals <= 0)
            continue;
        if (name == "DISPLAY")
            display = value;
        else if (name == "WAYLAND_DISPLAY")
            wayland = value;
        else if (name == "XDG_RUNTIME_DIR")
            runtime = value;
    }
    *displays = fromValues(display, wayland, runtime);
    return true;
}

bool sameScreen(const Displays &bridge, const Displays &office)
{
    // A display kind counts only when both sides have it. At least one must, and each that counts
    // must match: ":1" on both sides is enough if just one has Wayland, but X11 against Wayland
    // alone is not.
    const bool x11 = !bridge.x11.isEmpty() && !office.x11.isEmpty();
    const bool wayland = !bridge.wayland.isEmpty() && !office.wayland.isEmpty();
    return (x11 || wayland) && (!x11 || bridge.x11 == office.x11) && (!wayland || bridge.wayland == office.wayland);
}

// Gives the listener's pid, -1 when nobody listens, or 0 when the listener is another account's or
// cannot be determined; *why is set for the last two.
qint64 listenerOf(const QString &path, QString *why)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // A path as long as sun_path is refused too, which leaves room for the ending zero that the
    // cleared address supplies.
    if (size_t(name.size()) >= sizeof(address.sun_path)) {
        *why = QStringLiteral("%1 is too long a path for a socket").arg(path);
        return 0;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *why = QStringLiteral("cannot make a socket: %1").arg(systemError());
        return 0;
    }
    qint64 pid = 0;
    ucred peer{};
    socklen_t size = sizeof peer;
    // For a connecting socket SO_PEERCRED names the process that called listen(), so a connection
    // has to be made; nothing is sent over it.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        *why = QStringLiteral("cannot connect to %1: %2").arg(path, systemError());
        if (errno == ECONNREFUSED || errno == ENOENT)
            pid = -1;
    } else if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.pid <= 0)
        *why = QStringLiteral("the kernel does not say who listens on %1").arg(path);
    else if (peer.uid != ::geteuid())
        *why = QStringLiteral("%1 is served by another account (uid %2)").arg(path).arg(peer.uid);
    else
        pid = peer.pid;
    ::close(fd);
    return pid;
}

Proof prove(const QString &path, QString *why, const Displays &own)
{
    const qint64 pid = listenerOf(path, why);
    if (pid < 0)
        return Proof::NoListener;
    // An unidentified listener is not the same as none: something holds the socket, so the answer
    // is Other, not NoListener.
    if (pid == 0)
        return Proof::Other;
    Displays office;
    if (!ofProcess(pid, &office, why))
        return Proof::Other;
    if (sameScreen(own, office))
        return Proof::Ours;
    *why = QStringLiteral("the office that answers (process %1) shows its windows on %2, not on this session's %3")
               .arg(pid)
               .arg(describe(office), describe(own));
    return Proof::Other;
}

} // namespace office_display

} // namespace writer
