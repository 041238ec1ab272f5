#include "app/frame_probe.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

FrameProbe *FrameProbe::fromEnvironment(QObject *parent)
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("GLYPHET_FRAME_FD", &ok);
    if (!ok || fd < 0)
        return nullptr;
    // Programs the application starts must not hold the watcher's pipe open.
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return new FrameProbe(fd, parent);
}

FrameProbe::FrameProbe(int fd, QObject *parent)
    : QObject(parent)
    , m_fd(fd)
{
}

void FrameProbe::watch(QWidget *window, const QByteArray &name)
{
    if (QWindow *handle = window->windowHandle()) {
        watchWindow(handle, name);
        return;
    }
    // The native window exists from the widget's first Show on, before it is mapped.
    m_pendingWidgets.insert(window, name);
    window->installEventFilter(this);
}

void FrameProbe::watchWindow(QWindow *window, const QByteArray &name)
{
    m_pendingWindows.insert(window, name);
    window->installEventFilter(this);
}

bool FrameProbe::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && m_pendingWidgets.contains(watched)) {
        auto *widget = static_cast<QWidget *>(watched);
        widget->removeEventFilter(this);
        if (QWindow *handle = widget->windowHandle())
            watchWindow(handle, m_pendingWidgets.value(watched));
        m_pendingWidgets.remove(watched);
        return false;
    }
    if ((type != QEvent::Expose && type != QEvent::UpdateRequest) || watched == m_delivering
        || !m_pendingWindows.contains(watched))
        return false;

    // The window paints and flushes while it handles the event: deliver it now, then report.
    m_delivering = watched;
    QCoreApplication::sendEvent(watched, event);
    m_delivering = nullptr;
    auto *window = static_cast<QWindow *>(watched);
    if (window->isExposed()) {
        window->removeEventFilter(this);
        report(m_pendingWindows.take(watched));
    }
    return true;
}

void FrameProbe::report(const QByteArray &name)
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const QByteArray line = name + ' ' + QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec) + '\n';
    // One short write to a pipe is atomic; a watcher that went away is no reason to fail.
    [[maybe_unused]] const ssize_t written = ::write(m_fd, line.constData(), size_t(line.size()));
}
