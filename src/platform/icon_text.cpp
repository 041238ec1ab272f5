// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/icon_text.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace platform {

namespace {

void setX11IconName(QWidget *window)
{
    // The offscreen platform answers for X11 too, with no connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->internalWinId())
        return;
    // An ICCCM STRING is Latin-1.
    const QByteArray name = window->windowIconText().toLatin1();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->internalWinId()),
                        XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, static_cast<uint32_t>(name.size()),
                        name.constData());
    xcb_flush(connection);
}

class IconNameKeeper : public QObject
{
public:
    explicit IconNameKeeper(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The native window exists from the first Show on, and may be made anew later.
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            setX11IconName(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void setIconText(QWidget *window, const QString &text)
{
    window->setWindowIconText(text);
    new IconNameKeeper(window);
    setX11IconName(window);
}

} // namespace platform
