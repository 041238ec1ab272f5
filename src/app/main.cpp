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
    platform::display_check::Guard displayGuard("glyphet");
    app::start_up::FontsMeanwhile fonts;
    QApplication app(argc, argv);
    displayGuard.release();
    // What a screen reader is told beyond Qt's own: the keyboard window and the phrase display.
    QAccessible::installFactory(board::keyboardWindowInterface);
    QAccessible::installFactory(board::PhraseDisplay::accessibleInterface);
    platform::translations::install(app, QLocale(),
                                    platform::translations::folders(QCoreApplication::applicationDirPath()));
    // Wayland compositors match the window to the installed desktop entry, and its icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glyphet.Glyphet"));
    form::font_faces::installSubstitutes();
    form::font_faces::useSystemStandInForTheApplication();
    form::font_faces::boundGlyphCache();
    fonts.wait();
    app::GlyphetApplication glyphet;
    return glyphet.run();
}
