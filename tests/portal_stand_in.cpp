// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the desktop portal's remote-desktop interface on a test's private bus. It owns
// org.freedesktop.portal.Desktop and answers CreateSession, SelectDevices and Start as a portal
// does (each request's Response signal is sent before the call's reply, the order that races),
// and prints one line a call on its standard output: "CreateSession", "SelectDevices <types>
// <persist_mode> <restore_token>", "Start", "keysym <keysym> <state>".
//   --refuse: the user says no at Start.   --no-keyboard: no remote keyboards are offered.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <cstdio>

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    // Output to a pipe is block-buffered, so without the flush a test waiting for a line would not
    // see it until the buffer filled or the program ended.
    std::fflush(stdout);
}

// Qt exports the slots of an adaptor under their C++ names, so each slot's spelling and argument
// types are the D-Bus interface. The trailing QDBusMessage is no D-Bus argument: Qt fills it with
// the call being handled, which tells the slot who is calling.
class RemoteDesktop : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.RemoteDesktop")
    Q_PROPERTY(uint AvailableDeviceTypes READ availableDeviceTypes)
    Q_PROPERTY(uint version READ version)

public:
    RemoteDesktop(QObject *parent, bool refuse, bool keyboard)
        : QDBusAbstractAdaptor(parent)
        , m_refuse(refuse)
        , m_keyboard(keyboard)
    {
    }
    // A bit mask of 1 for keyboards and 2 for pointers: 3 normally, 2 with --no-keyboard.
    uint availableDeviceTypes() const { return m_keyboard ? 1 | 2 : 2; }
    uint version() const { return 2; }

public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap &options, const QDBusMessage &message)
    {
        say(QStringLiteral("CreateSession"));
        const QString session = pathFor(QStringLiteral("session"), message,
                                        options.value(QStringLiteral("session_handle_token")).toString());
        // The session handle travels as a string in the results, not as an object path.
        return respond(message, options, 0, {{QStringLiteral("session_handle"), session}});
    }
    QDBusObjectPath SelectDevices(const QDBusObjectPath &, const QVariantMap &options, const QDBusMessage &message)
    {
        // A missing option prints as 0 or as empty text, so without a restore token the line ends
        // in a space.
        say(QStringLiteral("SelectDevices %1 %2 %3")
                .arg(options.value(QStringLiteral("types")).toUInt())
                .arg(options.value(QStringLiteral("persist_mode")).toUInt())
                .arg(options.value(QStringLiteral("restore_token")).toString()));
        return respond(message, options, 0, {});
    }
    QDBusObjectPath Start(const QDBusObjectPath &, const QString &, const QVariantMap &options,
                          const QDBusMessage &message)
    {
        say(QStringLiteral("Start"));
        // Response 1 means the user cancelled; the results stay empty, so no restore token is
        // handed out.
        if (m_refuse)
            return respond(message, options, 1, {});
        // The device mask is unsigned because the type inside the variant goes over the bus: a
        // plain 1 would arrive as a signed integer.
        return respond(message, options, 0,
                       {{QStringLiteral("devices"), 1u}, {QStringLiteral("restore_token"), QStringLiteral("token-1")}});
    }
    void NotifyKeyboardKeysym(const QDBusObjectPath &, const QVariantMap &, int keysym, uint state)
    {
        say(QStringLiteral("keysym %1 %2").arg(keysym).arg(state));
    }

private:
    // Builds the path a client can work out before it calls, from its own unique bus name and
    // token: a request from ":1.42" with token "t1" gives
    // /org/freedesktop/portal/desktop/request/1_42/t1. The colon and dots go because object paths
    // do not allow them.
    static QString pathFor(const QString &kind, const QDBusMessage &message, const QString &token)
    {
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        return QStringLiteral("/org/freedesktop/portal/desktop/%1/%2/%3").arg(kind, sender, token);
    }
    QDBusObjectPath respond(const QDBusMessage &message, const QVariantMap &options, uint response,
                            const QVariantMap &results)
    {
        const QString request =
            pathFor(QStringLiteral("request"), message, options.value(QStringLiteral("handle_token")).toString());
        QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << response << results;
        // The signal is sent here, while the returned path becomes the reply only after the slot
        // ends. A client that subscribes only once it has the reply therefore misses the answer.
        QDBusConnection::sessionBus().send(signal);
        return QDBusObjectPath(request);
    }

    bool m_refuse, m_keyboard;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QObject portal;
    // The parent owns the adaptor, and being its child is what makes registerObject export it.
    new RemoteDesktop(&portal, arguments.contains(QStringLiteral("--refuse")),
                      !arguments.contains(QStringLiteral("--no-keyboard")));
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is registered before the name, so a client that sees the name appear finds the
    // interface already there.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fputs("portal_stand_in: could not own org.freedesktop.portal.Desktop\n", stderr);
        return 1;
    }
    say(QStringLiteral("serving"));
    return app.exec();
}

#include "portal_stand_in.moc"
