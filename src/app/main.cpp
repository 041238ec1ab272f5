// Entry point of Glyphet.
#include "app/application.h"
#include "platform/font_faces.h"

#include <QApplication>
#include <cstdio>

namespace {

// Qt aborts without a display; say so plainly instead.
bool haveDisplay()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!haveDisplay()) {
        std::fputs("glyphet: no display to open a window on (DISPLAY is not set); "
                   "to run it without one, use: xvfb-run -a glyphet\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // Wayland compositors match the window to the installed desktop entry, and its icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glyphet.Glyphet"));
    font_faces::installSubstitutes();
    GlyphetApplication glyphet;
    return glyphet.run();
}
