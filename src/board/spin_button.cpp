// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/spin_button.h"

#include <QMouseEvent>
#include <QToolButton>

namespace board {

namespace {

// A step at the release on the arrow; held, the first repeat step after FirstRepeatMs and then
// one every RepeatMs while the pointer is on it.
QToolButton *makeArrow(QWidget *parent, Qt::ArrowType type, const QString &name, const QString &description)
{
    auto *arrow = new QToolButton(parent);
    arrow->setArrowType(type);
    arrow->setAutoRepeat(true);
    arrow->setAutoRepeatDelay(SpinButton::FirstRepeatMs);
    arrow->setAutoRepeatInterval(SpinButton::RepeatMs);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAccessibleName(name);
    arrow->setAccessibleDescription(description);
    return arrow;
}

} // namespace

SpinButton::SpinButton(QWidget *parent)
    : QWidget(parent)
    , m_up(makeArrow(this, Qt::UpArrow, tr("Larger"), tr("Enlarges the keys' font by one point")))
    , m_down(makeArrow(this, Qt::DownArrow, tr("Smaller"), tr("Shrinks the keys' font by one point")))
{
    setFocusPolicy(Qt::NoFocus);
    m_up->setObjectName(QStringLiteral("upArrow"));
    m_down->setObjectName(QStringLiteral("downArrow"));
    for (QToolButton *arrow : {m_up, m_down}) {
        arrow->installEventFilter(this);
        // Back on the held arrow, the steps go on at the repeat rate, not after the first delay.
        connect(arrow, &QToolButton::pressed, arrow, [arrow] { arrow->setAutoRepeatDelay(RepeatMs); });
    }
    connect(m_up, &QToolButton::clicked, this, &SpinButton::upClicked);
    connect(m_down, &QToolButton::clicked, this, &SpinButton::downClicked);
}

void SpinButton::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

// A new press waits the first delay again.
bool SpinButton::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        static_cast<QToolButton *>(watched)->setAutoRepeatDelay(FirstRepeatMs);
    return false;
}

} // namespace board
