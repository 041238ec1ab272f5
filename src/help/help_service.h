// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps one help viewer per session: the first owns a name on the session bus, later starts
// hand their request to it and end.
#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>

namespace help {

class HelpWindow;

class HelpService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.glyphet.Help")

public:
    static const QString serviceName;
    static const QString objectPath;

    HelpService(HelpWindow *window, QStringList folders);

    // Takes the viewer's name on the session bus; false when another viewer holds it or there
    // is no bus.
    bool registerOnBus();

    // Asks the viewer that holds the name to open the help file; false when none answered.
    static bool forward(const QString &helpFile);

public Q_SLOTS:
    // Opens the help file at its contents and brings the window to the front. Only a book that
    // help_search::allowedOnBus accepts is opened; any other is refused with an AccessDenied
    // error, and one that is found nowhere or cannot be shown with a FileNotFound error, and
    // either leaves the window as it was.
    void Open(const QString &helpFile);

private:
    HelpWindow *window;
    QStringList folders;
};

} // namespace help
