// Tells a watching benchmark when each window has put its first frame on screen.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

class QWidget;
class QWindow;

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

    void watch(QWidget *window, const QByteArray &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QWindow *window, const QByteArray &name);
    void report(const QByteArray &name);

    int m_fd;
    QHash<QObject *, QByteArray> m_pendingWidgets;
    QHash<QObject *, QByteArray> m_pendingWindows;
    QObject *m_delivering = nullptr;
};
