// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of Glyphet.
#include "app/application.h"
#include "app/start_up.h"
#include "board/phrase_display.h"
#include "board/window_frame.h"
#include "form/font_faces.h"
#include "platform/display_check.h"
#include "platform/translations.h"

#include <QAccessible>
#include <QApplication>

int main(int argc, char *argv[])
{
    display_check::Guard displayGuard("glyphet");
    start_up::FontsMeanwhile fonts;
    QApplication app(argc, argv);
    displayGuard.release();
    // What a screen reader is told beyond Qt's own: the keyboard window and the phrase display.
    QAccessible::installFactory(keyboardWindowInterface);
    QAccessible::installFactory(PhraseDisplay::accessibleInterface);
    translations::install(app, QLocale(), translations::folders(QCoreApplication::applicationDirPath()));
    // Wayland compositors match the window to the installed desktop entry, and its icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glyphet.Glyphet"));
    font_faces::installSubstitutes();
    font_faces::useSystemStandInForTheApplication();
    font_faces::boundGlyphCache();
    fonts.wait();
    GlyphetApplication glyphet;
    return glyphet.run();
}
