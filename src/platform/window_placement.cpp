// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is known before the first showing on some platforms only; where it is not, the
    // client area is centred instead.
    window->winId(); // creates the native window, whose frame margins the platform may know
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QRect area = screen->availableGeometry();
    QRect outer(QPoint(), window->size().grownBy(frame));
    outer.moveCenter(area.center());
    window->move(qMax(outer.left(), area.left()), qMax(outer.top(), area.top()));
}

namespace {

class FirstShowing final : public QObject
{
public:
    explicit FirstShowing(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            centreOnScreen(static_cast<QWidget *>(watched));
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreOnFirstShowing(QWidget *window)
{
    new FirstShowing(window);
}

} // namespace platform
