// SPDX-License-Identifier: GPL-3.0-or-later
// Notices over the desktop's notification service, or a warning box when the window is next shown.
#pragma once

#include "exporting/notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace platform {

class MessageBoxes;

// Sends each notice to org.freedesktop.Notifications on the session bus. Where no such service
// answers, the notice waits for the window: a warning box shows it as soon as the window is on
// screen and not minimised, or active again (at once, when it is so already). A notice in
// passing goes with low urgency, and nowhere when no service answers. A notice of a number
// already shown replaces it (replaces_id); a notice withdrawn is closed (CloseNotification).
class DesktopNotifier : public QObject, public exporting::Notifier
{
    Q_OBJECT

public:
    // The window and the boxes must outlive this.
    DesktopNotifier(const QDBusConnection &bus, MessageBoxes &boxes, QWidget *window, QObject *parent = nullptr);

    void notify(Notice notice, const QString &summary, const QString &body) override;
    void notifyInPassing(Notice notice, const QString &summary, const QString &body) override;
    void withdraw(Notice notice) override;

    static constexpr char serviceName[] = "org.freedesktop.Notifications";
    // How long a call waits for the service: a daemon that is activated but never starts would
    // otherwise hold the notice for the bus's activation timeout (about 25 s). A call that times
    // out has failed, and the notice waits for the window.
    static constexpr int callTimeoutMs = 2000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Post {
        QString summary;
        QString body;
        bool keep = false;
    };
    // A notice sent to the service: its id there once known, and what waits for that id.
    struct Sent {
        uint id = 0;
        bool sending = false;
        bool withdrawn = false;
        bool replaced = false; // by `next`, once the service has said which notice it is
        Post next;
    };

    void post(Notice notice, const Post &post);
    void send(Notice notice, const Post &post, bool markup);
    void answered(Notice notice, uint id);
    void notSent(Notice notice, const Post &post);
    void keepForTheWindow(Notice notice, const Post &post);
    void showKept();

    QDBusConnection m_bus;
    MessageBoxes &m_boxes;
    QPointer<QWidget> m_window;
    QHash<Notice, Sent> m_sent;
    // The notices waiting for the window, by number, oldest first.
    QList<QPair<Notice, QString>> m_kept;
    bool m_showing = false;
};

} // namespace platform
