// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_check.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace display_check {

namespace {

// Qt's message handler is a plain function with no object behind it, so the guard's state lives
// here at file scope. That allows one active guard at a time; a non-null program name marks it.
const char *guardedProgram = nullptr;
QtMessageHandler previousHandler = nullptr;
int realStderr = -1; // the stderr held back while a guard is active, or -1
int heldStderr = -1; // where stderr goes meanwhile

void restoreStderr()
{
    if (realStderr < 0)
        return;
    // Text still buffered belongs in the held file, so it is flushed before descriptor 2 points
    // back at the real stderr.
    std::fflush(stderr);
    ::dup2(realStderr, STDERR_FILENO);
    ::close(realStderr);
    realStderr = -1;
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Warnings and debug output take their usual route; their text still lands in the held file,
    // because descriptor 2 points there.
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    // Qt found no platform that reaches a display and is about to abort.
    restoreStderr();
    explain(guardedProgram);
    std::fflush(stderr);
    // Leaves without running destructors or exit handlers, so the half-built application is not
    // torn down and the held text is never copied out.
    std::_Exit(1);
}

} // namespace

Guard::Guard(const char *program)
{
    // Set before the handler goes in, since onMessage() hands this name to explain().
    guardedProgram = program;
    previousHandler = qInstallMessageHandler(onMessage);
    // Xlib prints the server's reason for refusing a connection straight to stderr.
    heldStderr = ::memfd_create("held-stderr", MFD_CLOEXEC);
    if (heldStderr >= 0) {
        std::fflush(stderr);
        realStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        // If either step fails, nothing is held back: stderr stays where it was, and -1 tells
        // release() that there is nothing to copy.
        if (realStderr < 0 || ::dup2(heldStderr, STDERR_FILENO) < 0) {
            if (realStderr >= 0)
                ::close(realStderr);
            realStderr = -1;
        }
    }
}

Guard::~Guard()
{
    release();
}

void Guard::release()
{
    // A second call ends here, so the destructor may follow an explicit release().
    if (!guardedProgram)
        return;
    qInstallMessageHandler(previousHandler);
    guardedProgram = nullptr;
    // Read before restoreStderr(), which resets realStderr to -1.
    const bool held = realStderr >= 0;
    restoreStderr();
    if (heldStderr < 0)
        return;
    if (held) {
        char buffer[4096];
        ssize_t got;
        ::lseek(heldStderr, 0, SEEK_SET);
        while ((got = ::read(heldStderr, buffer, sizeof buffer)) > 0) {
            if (::write(STDERR_FILENO, buffer, size_t(got)) != got)
                break;
        }
    }
    ::close(heldStderr);
    heldStderr = -1;
}

void explain(const char *program)
{
    // The variable may hold a list in order of preference; "wayland;xcb" is reported as "wayland".
    // When it is unset, split() still yields one empty element, so first() is valid.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").split(';').first();
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (platform.startsWith("wayland") || (platform.isEmpty() && display.isEmpty() && !wayland.isEmpty()))
        std::fprintf(stderr, "%s: cannot open the Wayland display %s", program,
                     wayland.isEmpty() ? "wayland-0" : wayland.constData());
    else if (!platform.isEmpty() && platform != "xcb")
        std::fprintf(stderr, "%s: cannot start Qt's platform \"%s\"", program, platform.constData());
    else if (display.isEmpty())
        std::fprintf(stderr, "%s: no display to open a window on (DISPLAY is not set)", program);
    else if (platform.isEmpty() && !wayland.isEmpty())
        std::fprintf(stderr, "%s: cannot open the display %s or the Wayland display %s", program, display.constData(),
                     wayland.constData());
    else
        std::fprintf(stderr, "%s: cannot open the display %s", program, display.constData());
    std::fprintf(stderr, "; to run it without one, use: xvfb-run -a %s\n", program);
}

} // namespace display_check

} // namespace platform
