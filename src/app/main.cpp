// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of Glyphet.
#include "app/application.h"
#include "board/glyphet_window.h"
#include "board/phrase_display.h"
#include "form/font_faces.h"
#include "platform/display_check.h"
#include "platform/font_configuration.h"
#include "platform/translations.h"

#include <QAccessible>
#include <QApplication>
#include <malloc.h>

int main(int argc, char *argv[])
{
    // One malloc arena for every thread: the threads here (the font configuration's load, Qt's X
    // and bus threads) allocate little, and what they free is then the main thread's to reuse.
    mallopt(M_ARENA_MAX, 1);
    display_check::Guard displayGuard("glyphet");
    font_faces::ConfigurationLoad fontConfiguration; // while Qt opens the display
    QApplication app(argc, argv);
    displayGuard.release();
    // What a screen reader is told beyond Qt's own: the keyboard window and the phrase display.
    QAccessible::installFactory(TGlyphet::accessibleInterface);
    QAccessible::installFactory(PhraseDisplay::accessibleInterface);
    translations::install(app, QLocale(), translations::folders(QCoreApplication::applicationDirPath()));
    // Wayland compositors match the window to the installed desktop entry, and its icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glyphet.Glyphet"));
    font_faces::installSubstitutes();
    font_faces::useSystemStandInForTheApplication();
    font_faces::boundGlyphCache();
    fontConfiguration.wait();
    GlyphetApplication glyphet;
    return glyphet.run();
}
