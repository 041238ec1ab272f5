// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/mouse_preview.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

namespace board {

MousePreview::MousePreview(QWidget *client, MousePreviewTarget *target)
    : QObject(client)
    , m_client(client)
    , m_target(target)
{
    client->installEventFilter(this);
    for (QWidget *child : client->findChildren<QWidget *>())
        child->installEventFilter(this);
}

QWidget *MousePreview::controlAt(const QPoint &globalPos) const
{
    QWidget *child = m_client->childAt(m_client->mapFromGlobal(globalPos));
    return child ? child : m_client;
}

// While one button is held, the toolkit sends every later press and release to the control that
// took the first one. The right button holds nothing here, so a left click on another button of
// the window, such as a key while the right button shows the other case, still clicks it.
bool MousePreview::clickWhileAnotherButtonIsHeld(QObject *watched, const QMouseEvent *mouse)
{
    if (mouse->button() != Qt::LeftButton || watched != m_pressTarget)
        return false;
    auto *under = qobject_cast<QAbstractButton *>(controlAt(mouse->globalPosition().toPoint()));
    if (mouse->type() == QEvent::MouseButtonRelease) {
        QAbstractButton *pressed = std::exchange(m_heldClick, nullptr);
        if (!pressed)
            return false;
        if (mouse->buttons() == Qt::NoButton)
            m_pressTarget = nullptr;
        pressed->setDown(false);
        if (under == pressed)
            pressed->click();
        return true;
    }
    if (mouse->buttons() == Qt::LeftButton || !under || under == watched || !under->isEnabled())
        return false;
    m_heldClick = under;
    under->setDown(true);
    return true;
}

bool MousePreview::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (clickWhileAnotherButtonIsHeld(watched, mouse))
        return true;

    // An ignored event travels on to each parent; only its first receiver counts. That is the
    // control under the pointer for a first press; while a button is held, the toolkit sends
    // later presses and every release to the control that took the first press.
    if (type != QEvent::MouseButtonRelease) {
        if (mouse->buttons() == mouse->button()) {
            if (watched != controlAt(global))
                return false;
            m_pressTarget = watched;
        } else if (watched != m_pressTarget) {
            return false;
        }
        // The control a press is judged by is the one under the pointer.
        m_target->mouseDown(controlAt(global), mouse->button());
        return false;
    }

    if (watched != m_pressTarget)
        return false;
    if (mouse->buttons() == Qt::NoButton)
        m_pressTarget = nullptr;
    // The control under the pointer decides, not the one that took the press.
    m_target->mouseUp(controlAt(global), mouse->button());
    return false;
}

} // namespace board
