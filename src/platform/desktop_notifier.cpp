// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop_notifier.h"

#include "exporting/export_log.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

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

void DesktopNotifier::notify(Notice notice, const QString &summary, const QString &body)
{
    post(notice, {summary, body, true});
}

void DesktopNotifier::notifyInPassing(Notice notice, const QString &summary, const QString &body)
{
    post(notice, {summary, body, false});
}

void DesktopNotifier::withdraw(Notice notice)
{
    m_kept.removeIf([notice](const QPair<Notice, QString> &kept) { return kept.first == notice; });
    const auto sent = m_sent.find(notice);
    if (sent == m_sent.end())
        return;
    if (sent->sending) {
        // Closed once its id is known.
        sent->withdrawn = true;
        sent->replaced = false;
        return;
    }
    QDBusMessage call = notificationCall(QStringLiteral("CloseNotification"));
    call << sent->id;
    m_bus.send(call);
    m_sent.erase(sent);
}

void DesktopNotifier::post(Notice notice, const Post &post)
{
    if (!m_bus.isConnected())
        return keepForTheWindow(notice, post);
    Sent &sent = m_sent[notice];
    if (sent.sending) {
        // Replaces the notice once the service has said which it is.
        sent.next = post;
        sent.replaced = true;
        return;
    }
    sent.sending = true;
    // A service that reads the body as markup is sent it escaped; one that does not, as it is.
    auto *asked = new QDBusPendingCallWatcher(
        m_bus.asyncCall(notificationCall(QStringLiteral("GetCapabilities")), callTimeoutMs), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this, [this, notice, post](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() != QDBusMessage::ReplyMessage)
            return notSent(notice, post);
        const QStringList capabilities = reply.arguments().value(0).toStringList();
        send(notice, post, capabilities.contains(QStringLiteral("body-markup")));
    });
}

void DesktopNotifier::send(Notice notice, const Post &post, bool markup)
{
    QDBusMessage call = notificationCall(QStringLiteral("Notify"));
    // Normal urgency for what went wrong, low for news in passing.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("org.glyphet.Glyphet")},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(post.keep ? 1 : 0))}};
    call << QCoreApplication::applicationName() << m_sent.value(notice).id << QStringLiteral("glyphet") << post.summary
         << (markup ? post.body.toHtmlEscaped() : post.body) << QStringList() << hints << -1;
    auto *sent = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(sent, &QDBusPendingCallWatcher::finished, this, [this, notice, post](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (w->isError()) {
            qCWarning(exporting::lcNotices) << "the notification service refused a notice:" << w->error().message();
            return notSent(notice, post);
        }
        answered(notice, w->reply().arguments().value(0).toUInt());
    });
}

void DesktopNotifier::answered(Notice notice, uint id)
{
    const auto sent = m_sent.find(notice);
    if (sent == m_sent.end())
        return;
    sent->id = id;
    sent->sending = false;
    if (sent->withdrawn)
        return withdraw(notice);
    if (std::exchange(sent->replaced, false))
        return post(notice, Post(sent->next));
    // The numbers of notices long gone are forgotten.
    m_sent.removeIf([notice](const QHash<Notice, Sent>::iterator it) { return it.key() + 16 < notice; });
}

// No service took the notice: the window shows it, or what replaced it meanwhile.
void DesktopNotifier::notSent(Notice notice, const Post &post)
{
    const Sent sent = m_sent.take(notice);
    if (!sent.withdrawn)
        keepForTheWindow(notice, sent.replaced ? sent.next : post);
}

void DesktopNotifier::keepForTheWindow(Notice notice, const Post &post)
{
    // By the time the window shows again, news in passing is stale; so is what it replaces.
    m_kept.removeIf([notice](const QPair<Notice, QString> &kept) { return kept.first == notice; });
    if (!post.keep)
        return;
    m_kept.append({notice, post.summary + QStringLiteral("\n\n") + post.body});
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
    QStringList texts;
    for (const auto &kept : std::exchange(m_kept, {}))
        texts << kept.second;
    const QString text = texts.join(QStringLiteral("\n\n"));
    m_boxes.warning(m_window, text);
    m_showing = false;
    if (!m_kept.isEmpty())
        QTimer::singleShot(0, this, &DesktopNotifier::showKept);
}

} // namespace platform
