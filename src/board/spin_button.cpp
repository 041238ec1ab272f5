#include "board/spin_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

SpinButton::SpinButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_repeat.setObjectName(QStringLiteral("repeatTimer"));
    connect(&m_repeat, &QTimer::timeout, this, &SpinButton::repeat);
}

QRect SpinButton::arrowRect(Arrow arrow) const
{
    const int half = height() / 2;
    return arrow == Arrow::Up ? QRect(0, 0, width(), half) : QRect(0, half, width(), height() - half);
}

SpinButton::Arrow SpinButton::arrowAt(const QPoint &pos) const
{
    if (arrowRect(Arrow::Up).contains(pos))
        return Arrow::Up;
    if (arrowRect(Arrow::Down).contains(pos))
        return Arrow::Down;
    return Arrow::None;
}

void SpinButton::step()
{
    if (m_held == Arrow::Up)
        Q_EMIT upClicked();
    else if (m_held == Arrow::Down)
        Q_EMIT downClicked();
}

void SpinButton::repeat()
{
    m_repeat.setInterval(RepeatMs);
    if (m_onArrow)
        step();
}

void SpinButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_held != Arrow::None)
        return;
    m_held = arrowAt(event->position().toPoint());
    if (m_held == Arrow::None)
        return;
    m_onArrow = true;
    m_repeat.start(FirstRepeatMs);
    update();
}

void SpinButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_held == Arrow::None)
        return;
    const bool on = arrowAt(event->position().toPoint()) == m_held;
    if (on != m_onArrow) {
        m_onArrow = on;
        update();
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_held == Arrow::None)
        return;
    m_repeat.stop();
    const bool on = arrowAt(event->position().toPoint()) == m_held;
    if (on)
        step();
    m_held = Arrow::None;
    m_onArrow = false;
    update();
}

void SpinButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
        const QRect r = arrowRect(arrow);
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = r;
        option.state |= shownDown() == arrow ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);

        // A 9 by 6 triangle, one pixel lower and to the right while pressed.
        const QPoint c = r.center() + (shownDown() == arrow ? QPoint(1, 1) : QPoint(0, 0));
        const int dir = arrow == Arrow::Up ? -1 : 1;
        const QPolygon triangle({QPoint(c.x() - 4, c.y() - 3 * dir), QPoint(c.x() + 4, c.y() - 3 * dir),
                                 QPoint(c.x(), c.y() + 2 * dir)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? palette().buttonText() : palette().mid());
        painter.drawPolygon(triangle);
    }
}
