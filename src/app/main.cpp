// Entry point of Glyphet.
#include "app/application.h"
#include "platform/display_check.h"
#include "platform/font_faces.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!display_check::available()) {
        display_check::explain("glyphet");
        return 1;
    }
    QApplication app(argc, argv);
    // Wayland compositors match the window to the installed desktop entry, and its icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glyphet.Glyphet"));
    font_faces::installSubstitutes();
    font_faces::cacheKeySizedGlyphs();
    GlyphetApplication glyphet;
    return glyphet.run();
}
