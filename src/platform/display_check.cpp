#include "platform/display_check.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <xcb/xcb.h>

namespace display_check {

namespace {

// Qt's X11 platform aborts when DISPLAY names a display it cannot reach, so try it first.
bool canReachX11()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

} // namespace

bool available()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") && canReachX11();
}

void explain(const char *program)
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        std::fprintf(stderr, "%s: no display to open a window on (DISPLAY is not set)", program);
    else
        std::fprintf(stderr, "%s: cannot open the display %s", program, display.constData());
    std::fprintf(stderr, "; to run it without one, use: xvfb-run -a %s\n", program);
}

} // namespace display_check
