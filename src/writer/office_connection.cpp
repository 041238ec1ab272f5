// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/office_connection.h"

#include "text/config.h"
#include "writer/office_display.h"
#include "writer/office_pipe.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>

#include <QtGlobal>
#include <csignal>
#include <mutex>

namespace writer {

using namespace css;
using css::uno::Reference;

namespace {

class DisposeListener : public cppu::WeakImplHelper1<lang::XEventListener>
{
public:
    explicit DisposeListener(std::function<void()> lost)
        : m_lost(std::move(lost))
    {
    }
    void SAL_CALL disposing(const lang::EventObject &) override
    {
        if (m_lost)
            m_lost();
    }

private:
    std::function<void()> m_lost;
};

// The bridge's own UNO runtime, made once; it lives until the process ends.
Reference<uno::XComponentContext> localContext()
{
    static std::once_flag once;
    static Reference<uno::XComponentContext> context;
    std::call_once(once, [] { context = cppu::defaultBootstrap_InitialComponentContext(); });
    return context;
}

} // namespace

QString toQString(const rtl::OUString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getStr()), text.getLength());
}

rtl::OUString toOUString(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), text.size());
}

OfficeConnection::~OfficeConnection()
{
    close();
}

void OfficeConnection::prepareEnvironment()
{
    // Without it the runtime cannot find its services and bootstrapping fails.
    if (!qEnvironmentVariableIsSet("URE_BOOTSTRAP"))
        qputenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" GLYPHET_OFFICE_PROGRAM_DIR "/fundamentalrc");
    // The runtime writes to the office's socket without MSG_NOSIGNAL: a call on an office that
    // has just gone must end in the runtime's exception, not in SIGPIPE ending this process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

QString OfficeConnection::acceptArgument(const QString &pipe)
{
    return QStringLiteral("pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe);
}

OfficeConnection::Opened OfficeConnection::open(const QString &pipe, std::function<void()> lost, QString *error,
                                                const QString &display)
{
    close();
    // Another account can make a socket at the pipe's path before the office does, and relay
    // what it is sent; the office's own socket there cannot be taken over, /tmp being sticky.
    const QString path = office_pipe::socketPath(pipe);
    QString why;
    switch (office_pipe::check(path, &why)) {
    case office_pipe::Check::Absent:
        *error = QStringLiteral("no office listens on the pipe \"%1\"").arg(pipe);
        return Opened::NoOffice;
    case office_pipe::Check::Refused:
        *error = QStringLiteral("refusing the office's pipe: %1").arg(why);
        return Opened::Refused;
    case office_pipe::Check::Ours:
        break;
    }
    // A second session's office start hands its arguments to the office of the first, which then
    // listens on this session's pipe: the kernel names the listener, its environment its display.
    const office_display::Displays own =
        display.isEmpty() ? office_display::ofThisProcess() : office_display::fromValues(display, {}, {});
    switch (office_display::prove(path, &why, own)) {
    case office_display::Proof::NoListener:
        *error = QStringLiteral("no office listens on the pipe \"%1\"").arg(pipe);
        return Opened::NoOffice;
    case office_display::Proof::Other:
        *error = QStringLiteral("refusing another session's office: %1").arg(why);
        return Opened::OtherSession;
    case office_display::Proof::Ours:
        break;
    }
    // What was opened before a step failed is closed again: the caller keeps trying for a minute.
    Reference<connection::XConnection> conn;
    Reference<bridge::XBridge> bridge;
    try {
        const Reference<uno::XComponentContext> local = localContext();
        conn = connection::Connector::create(local)->connect(toOUString("pipe,name=" + pipe));
        bridge = bridge::BridgeFactory::create(local)->createBridge("", "urp", conn, {});
        Reference<uno::XComponentContext> remote(bridge->getInstance("StarOffice.ComponentContext"),
                                                 uno::UNO_QUERY_THROW);
        // Only now: disposing a bridge that failed must not report a loss.
        Reference<lang::XComponent>(bridge, uno::UNO_QUERY_THROW)
            ->addEventListener(new DisposeListener(std::move(lost)));
        m_bridge = bridge;
        m_remote = remote;
        return Opened::Yes;
    } catch (const connection::NoConnectException &) {
        *error = QStringLiteral("no office listens on the pipe \"%1\"").arg(pipe);
    } catch (const uno::Exception &e) {
        *error = toQString(e.Message);
    }
    try {
        if (bridge.is())
            Reference<lang::XComponent>(bridge, uno::UNO_QUERY_THROW)->dispose();
        else if (conn.is())
            conn->close();
    } catch (const uno::Exception &) {
        // Gone already.
    }
    return Opened::NoOffice;
}

bool OfficeConnection::isAlive() const
{
    if (!m_remote.is())
        return false;
    try {
        return m_remote->getServiceManager().is();
    } catch (const uno::RuntimeException &) {
        return false;
    }
}

void OfficeConnection::close()
{
    m_remote.clear();
    if (m_bridge.is()) {
        try {
            Reference<lang::XComponent>(m_bridge, uno::UNO_QUERY_THROW)->dispose();
        } catch (const uno::Exception &) {
            // Already gone with the office.
        }
        m_bridge.clear();
    }
}

} // namespace writer
