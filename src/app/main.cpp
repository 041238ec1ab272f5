// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of Glyphet.
#include "app/application.h"
#include "platform/display_check.h"
#include "platform/font_faces.h"
#include "platform/translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    display_check::Guard displayGuard("glyphet");
    QApplication app(argc, argv);
    displayGuard.release();
    translations::install(app, QLocale(), translations::folders(QCoreApplication::applicationDirPath()));
    // Wayland compositors match the window to the installed desktop entry, and its icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glyphet.Glyphet"));
    font_faces::installSubstitutes();
    font_faces::useSystemStandInForTheApplication();
    font_faces::cacheKeySizedGlyphs();
    GlyphetApplication glyphet;
    return glyphet.run();
}
