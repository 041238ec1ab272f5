// SPDX-License-Identifier: GPL-3.0-or-later
// Notices over the desktop's notification service, or a warning box when the window is next shown.
#pragma once

#include "export/notifier.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QStringList>

class MessageBoxes;
class QWidget;

// Sends each notice to org.freedesktop.Notifications on the session bus. Where no such service
// answers, the notice waits for the window: a warning box shows it as soon as the window is on
// screen and not minimised, or active again (at once, when it is so already). A notice in
// passing goes with low urgency, and nowhere when no service answers.
class DesktopNotifier : public QObject, public Notifier
{
    Q_OBJECT

public:
    // The window and the boxes must outlive this.
    DesktopNotifier(const QDBusConnection &bus, MessageBoxes &boxes, QWidget *window, QObject *parent = nullptr);

    void notify(const QString &summary, const QString &body) override;
    void notifyInPassing(const QString &summary, const QString &body) override;

    static constexpr char serviceName[] = "org.freedesktop.Notifications";
    // How long a call waits for the service: a daemon that is activated but never starts would
    // otherwise hold the notice for the bus's activation timeout (about 25 s). A call that times
    // out has failed, and the notice waits for the window.
    static constexpr int callTimeoutMs = 2000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void post(const QString &summary, const QString &body, bool keep);
    void send(const QString &summary, const QString &body, bool markup, bool keep);
    void keepForTheWindow(const QString &summary, const QString &body, bool keep);
    void showKept();

    QDBusConnection m_bus;
    MessageBoxes &m_boxes;
    QPointer<QWidget> m_window;
    QStringList m_kept;
    bool m_showing = false;
};
