// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a function once a window has put its first frame on screen.
#pragma once

#include <QObject>
#include <functional>

class QWidget;
class QWindow;

namespace app {

class FirstFrame : public QObject
{
    Q_OBJECT

public:
    // Calls `then` right after the window's first exposed paint has been flushed. Watch before
    // the window is first shown; the watcher lives as a child of the window until it fires.
    static FirstFrame *watch(QWidget *window, std::function<void()> then);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstFrame(QWidget *window, std::function<void()> then);

    std::function<void()> m_then;
    QWindow *m_window = nullptr;
    bool m_delivering = false;
};

} // namespace app
