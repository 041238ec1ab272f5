// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level mouse preview: shows a window each press and release in its client area first,
// judged by the control under the pointer, and routes a left click past a button held down.
#pragma once

#include <QObject>

class QAbstractButton;
class QMouseEvent;
class QWidget;

namespace board {

class MousePreviewTarget
{
public:
    virtual ~MousePreviewTarget() = default;
    // A press or double click of `button` on `control`, the control under the pointer (the client
    // area itself where there is none).
    virtual void mouseDown(QWidget *control, Qt::MouseButton button) = 0;
    // A release of `button` with the pointer over `control`.
    virtual void mouseUp(QWidget *control, Qt::MouseButton button) = 0;
};

// Watches the client area and every control in it at the time it is made.
class MousePreview : public QObject
{
    Q_OBJECT

public:
    MousePreview(QWidget *client, MousePreviewTarget *target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *controlAt(const QPoint &globalPos) const;
    bool clickWhileAnotherButtonIsHeld(QObject *watched, const QMouseEvent *mouse);

    QWidget *m_client;
    MousePreviewTarget *m_target;
    QObject *m_pressTarget = nullptr;       // the control that took the first press
    QAbstractButton *m_heldClick = nullptr; // left-pressed while another button held the pointer
};

} // namespace board
