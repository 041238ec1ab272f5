// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of glyphet-help, Glyphet's help viewer.
#include "form/font_faces.h"
#include "help/help_search.h"
#include "help/help_service.h"
#include "help/help_window.h"
#include "help/topic_view.h"
#include "platform/display_check.h"
#include "platform/translations.h"
#include "platform/window_placement.h"

#include <QAccessible>
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char *argv[])
{
    platform::display_check::Guard displayGuard("glyphet-help");
    QApplication app(argc, argv);
    displayGuard.release();
    QAccessible::installFactory(help::TopicView::accessibleInterface);
    platform::translations::install(app, QLocale(),
                                    platform::translations::folders(QCoreApplication::applicationDirPath()));
    QApplication::setApplicationName(QStringLiteral("glyphet-help"));
    QApplication::setApplicationDisplayName(help::HelpWindow::displayName());
    form::font_faces::installSubstitutes();

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("glyphet-help", "Shows a Glyphet help file."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("glyphet-help",
                                                             "The help file, a bare name looked for in the help "
                                                             "folders or a path (default Glyphet.hlp)."));
    parser.addOption({QStringLiteral("contents"),
                      QCoreApplication::translate("glyphet-help", "Show the contents topic (the default).")});
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    QString helpFile = files.isEmpty() ? QStringLiteral("Glyphet.hlp") : files.first();
    // A path is made absolute, since a viewer already running may have another working folder.
    if (helpFile.contains(QLatin1Char('/')))
        helpFile = QFileInfo(helpFile).absoluteFilePath();

    // A viewer already running in this session shows the file instead, and this one ends. It
    // takes over the bus only books of the viewer's own folders; another file named on the
    // command line opens in a window of this viewer.
    const QStringList folders = help::help_search::defaultFolders();
    const bool forwardable = help::help_search::allowedOnBus(helpFile, folders);
    if (forwardable && help::HelpService::forward(helpFile))
        return 0;

    help::HelpWindow window;
    auto *service = new help::HelpService(&window, folders);
    if (!service->registerOnBus() && forwardable && help::HelpService::forward(helpFile))
        return 0; // another viewer took the name in the meantime
    window.openBook(helpFile, folders);
    // Placed by the program, the window is on its screen whatever the window manager would do.
    platform::centreOnScreen(&window);
    window.show();
    return app.exec();
}
