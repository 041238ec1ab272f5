// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/first_frame.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace app {

FirstFrame *FirstFrame::watch(QWidget *window, std::function<void()> then)
{
    return new FirstFrame(window, std::move(then));
}

FirstFrame::FirstFrame(QWidget *window, std::function<void()> then)
    : QObject(window)
    , m_then(std::move(then))
{
    // The native window exists from the widget's first Show on, before it is mapped.
    m_window = window->windowHandle();
    if (m_window)
        m_window->installEventFilter(this);
    else
        window->installEventFilter(this);
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_window) {
        if (type == QEvent::Show) {
            auto *widget = static_cast<QWidget *>(watched);
            widget->removeEventFilter(this);
            m_window = widget->windowHandle();
            if (m_window)
                m_window->installEventFilter(this);
        }
        return false;
    }
    if (watched != m_window || m_delivering || (type != QEvent::Expose && type != QEvent::UpdateRequest))
        return false;

    // The window paints and flushes while it handles the event: deliver it now, then tell.
    m_delivering = true;
    QCoreApplication::sendEvent(watched, event);
    m_delivering = false;
    if (m_window->isExposed()) {
        m_window->removeEventFilter(this);
        const std::function<void()> then = std::move(m_then);
        deleteLater();
        then();
    }
    return true;
}

} // namespace app
