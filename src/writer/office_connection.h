// SPDX-License-Identifier: GPL-3.0-or-later
// A UNO connection to an office listening on a named pipe, with a notice when it drops.
#pragma once

#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>
#include <functional>

namespace com::sun::star::bridge {
class XBridge;
}

namespace writer {

class OfficeConnection
{
public:
    OfficeConnection() = default;
    ~OfficeConnection();
    OfficeConnection(const OfficeConnection &) = delete;
    OfficeConnection &operator=(const OfficeConnection &) = delete;

    // Points the UNO runtime at the office's installation and ignores SIGPIPE, so that a write
    // to an office that has gone fails; call before any thread starts.
    static void prepareEnvironment();

    // The pipe argument the office accepts connections on, for its --accept option.
    static QString acceptArgument(const QString &pipe);

    enum class Opened {
        Yes,
        NoOffice,     // nothing answers on the pipe (yet)
        Refused,      // what is at the pipe's path is not this user's socket: never connected to
        OtherSession, // the office listening there shows its windows on another display: never
                      // connected to (LibreOffice runs one office per profile, for every session)
    };
    // Tries once, after checking that the pipe's socket is this user's and that the office behind
    // it shows its windows on this process's display; anything but Yes comes with a reason in
    // *error. lost runs on a UNO thread when the office goes away or the connection is closed.
    // display names the X display the office must be on, when it is not this process's.
    Opened open(const QString &pipe, std::function<void()> lost, QString *error, const QString &display = {});
    void close();
    bool isOpen() const { return m_remote.is(); }
    // Whether the office still answers: a call on a dropped bridge fails.
    bool isAlive() const;

    // The office's component context.
    const css::uno::Reference<css::uno::XComponentContext> &context() const { return m_remote; }

private:
    css::uno::Reference<css::bridge::XBridge> m_bridge;
    css::uno::Reference<css::uno::XComponentContext> m_remote;
};

QString toQString(const rtl::OUString &text);
rtl::OUString toOUString(const QString &text);

} // namespace writer
