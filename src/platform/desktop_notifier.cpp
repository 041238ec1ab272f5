// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop_notifier.h"

#include "platform/message_box.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage notificationCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QLatin1String(DesktopNotifier::serviceName), objectPath, interfaceName,
                                          method);
}

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, MessageBoxes &boxes, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_boxes(boxes)
    , m_window(window)
{
    if (m_window)
        m_window->installEventFilter(this);
}

void DesktopNotifier::notify(const QString &summary, const QString &body)
{
    post(summary, body, true);
}

void DesktopNotifier::notifyInPassing(const QString &summary, const QString &body)
{
    post(summary, body, false);
}

void DesktopNotifier::post(const QString &summary, const QString &body, bool keep)
{
    if (!m_bus.isConnected())
        return keepForTheWindow(summary, body, keep);
    // A service that reads the body as markup is sent it escaped; one that does not, as it is.
    auto *asked = new QDBusPendingCallWatcher(
        m_bus.asyncCall(notificationCall(QStringLiteral("GetCapabilities")), callTimeoutMs), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this, [this, summary, body, keep](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() != QDBusMessage::ReplyMessage)
            return keepForTheWindow(summary, body, keep);
        const QStringList capabilities = reply.arguments().value(0).toStringList();
        send(summary, body, capabilities.contains(QStringLiteral("body-markup")), keep);
    });
}

void DesktopNotifier::send(const QString &summary, const QString &body, bool markup, bool keep)
{
    QDBusMessage call = notificationCall(QStringLiteral("Notify"));
    // Normal urgency for what went wrong, low for news in passing.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("org.glyphet.Glyphet")},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(keep ? 1 : 0))}};
    call << QCoreApplication::applicationName() << uint(0) << QStringLiteral("glyphet") << summary
         << (markup ? body.toHtmlEscaped() : body) << QStringList() << hints << -1;
    auto *sent = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(sent, &QDBusPendingCallWatcher::finished, this, [this, summary, body, keep](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (w->isError())
            keepForTheWindow(summary, body, keep);
    });
}

void DesktopNotifier::keepForTheWindow(const QString &summary, const QString &body, bool keep)
{
    // By the time the window shows again, news in passing is stale.
    if (!keep)
        return;
    m_kept << summary + QStringLiteral("\n\n") + body;
    if (m_window && m_window->isVisible() && !m_window->isMinimized())
        QTimer::singleShot(0, this, &DesktopNotifier::showKept);
}

bool DesktopNotifier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && !m_kept.isEmpty()
        && (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange
            || event->type() == QEvent::WindowActivate)) {
        // After the window has come up, not inside its showing.
        QTimer::singleShot(0, this, &DesktopNotifier::showKept);
    }
    return QObject::eventFilter(watched, event);
}

void DesktopNotifier::showKept()
{
    // A window the user works in again counts as shown, whatever its state says.
    if (m_showing || m_kept.isEmpty() || !m_window || !m_window->isVisible()
        || (m_window->isMinimized() && !m_window->isActiveWindow()))
        return;
    m_showing = true;
    // The box is modal: what fails while it shows waits for the next one.
    const QString text = std::exchange(m_kept, {}).join(QStringLiteral("\n\n"));
    m_boxes.warning(m_window, text);
    m_showing = false;
    if (!m_kept.isEmpty())
        QTimer::singleShot(0, this, &DesktopNotifier::showKept);
}
