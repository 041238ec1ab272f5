// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_service.h"

#include "help/help_search.h"
#include "help/help_window.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace help {

// Lets one viewer serve the whole session: registerOnBus exports this object's slots and then
// claims the name, while forward, called in a later process, sends Open to whichever viewer holds
// that name. Open checks the file against the viewer's folders before it touches the window.
const QString HelpService::serviceName = QStringLiteral("org.glyphet.Help");
const QString HelpService::objectPath = QStringLiteral("/org/glyphet/Help");

HelpService::HelpService(HelpWindow *window, QStringList folders)
    : QObject(window)
    , window(window)
    , folders(std::move(folders))
{
}

bool HelpService::registerOnBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // The object first, so that a request arriving the moment the name is ours finds it.
    if (!bus.registerObject(objectPath, this, QDBusConnection::ExportAllSlots))
        return false;
    if (bus.registerService(serviceName))
        return true;
    // The name could not be had, so the object is withdrawn too and a false result leaves nothing
    // exported.
    bus.unregisterObject(objectPath);
    return false;
}

bool HelpService::forward(const QString &helpFile)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, QStringLiteral("Open"));
    call << helpFile;
    // When nobody holds the name, the bus answers with an error instead of starting a program for
    // it.
    call.setAutoStartService(false);
    // Waits at most 5 seconds. A timeout or an error reply, such as the AccessDenied sent by Open,
    // has another message type and so gives false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void HelpService::Open(const QString &helpFile)
{
    if (!help_search::allowedOnBus(helpFile, folders)) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::AccessDenied,
                           QStringLiteral("The help viewer opens only books in its own folders"));
        return;
    }
    // A book that cannot be shown leaves the window as it was: the caller is told, and a viewer
    // that forwarded its command line then shows the problem in a window of its own.
    if (!window->openBook(helpFile, folders, HelpWindow::Problem::LeavesTheWindow)) {
        if (calledFromDBus())
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.FileNotFound"),
                           QStringLiteral("The help viewer has no readable book of that name"));
        return;
    }
    window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace help
