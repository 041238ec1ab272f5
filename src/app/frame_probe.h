// SPDX-License-Identifier: GPL-3.0-or-later
// Tells a watching benchmark when each window has put its first frame on screen.
#pragma once

#include <QByteArray>
#include <QObject>

class QWidget;

namespace app {

// Writes "<name> <CLOCK_MONOTONIC nanoseconds>\n" to a file descriptor once per watched window,
// right after the window's first exposed paint has been flushed to the display.
class FrameProbe : public QObject
{
    Q_OBJECT

public:
    // The probe on the descriptor named by GLYPHET_FRAME_FD, or null when it is unset or not a
    // number; read once, so a program that is not watched pays one getenv.
    static FrameProbe *fromEnvironment(QObject *parent);

    explicit FrameProbe(int fd, QObject *parent = nullptr);

    // Watch before the window is first shown.
    void watch(QWidget *window, const QByteArray &name);

private:
    void report(const QByteArray &name) const;

    int m_fd;
};

} // namespace app
