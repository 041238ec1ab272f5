// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/size_keys.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace board {

SizeKeys::SizeKeys(QLineEdit *sizeBox)
    : QObject(sizeBox)
{
    sizeBox->installEventFilter(this);
}

// Only the bound ahead of the step limits it: 120 by 10 gives 127 and 5 by -10 gives 1, while 200
// by 1 stays 200 but by -10 gives 190. The sum is an int, clamped before it narrows to qint16.
qint16 SizeKeys::steppedSize(qint16 size, int steps)
{
    constexpr int smallest = 1;
    constexpr int largest = 127;
    if (steps > 0 && size < largest)
        return qint16(std::min(size + steps, largest));
    if (steps < 0 && size > smallest)
        return qint16(std::max(size + steps, smallest));
    return size;
}

bool SizeKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // The keypad flag is masked out below, so number pad arrows step too.
    auto *key = static_cast<QKeyEvent *>(event);
    // With Shift, Ctrl or Alt the keys keep their meaning in the box (selection, shortcuts).
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
        Q_EMIT stepRequested(1);
        // True keeps the key from the box itself; the size changes only through whoever receives
        // the signal.
        return true;
    case Qt::Key_Down:
        Q_EMIT stepRequested(-1);
        return true;
    case Qt::Key_PageUp:
        Q_EMIT stepRequested(PageSteps);
        return true;
    case Qt::Key_PageDown:
        Q_EMIT stepRequested(-PageSteps);
        return true;
    default:
        return false;
    }
}

} // namespace board
