// Entry point of Glyphet.
#include "app/application.h"
#include "platform/display_check.h"
#include "platform/font_faces.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    display_check::Guard displayGuard("glyphet");
    QApplication app(argc, argv);
    displayGuard.release();
    // Wayland compositors match the window to the installed desktop entry, and its icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glyphet.Glyphet"));
    font_faces::installSubstitutes();
    font_faces::cacheKeySizedGlyphs();
    GlyphetApplication glyphet;
    return glyphet.run();
}
