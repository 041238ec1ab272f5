// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frame_probe.h"

#include "app/first_frame.h"

#include <QPointer>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace app {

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
    FirstFrame::watch(window, [probe = QPointer<FrameProbe>(this), name] {
        if (probe)
            probe->report(name);
    });
}

void FrameProbe::report(const QByteArray &name) const
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const QByteArray line = name + ' ' + QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec) + '\n';
    // One short write to a pipe is atomic; a watcher that went away is no reason to fail.
    [[maybe_unused]] const ssize_t written = ::write(m_fd, line.constData(), size_t(line.size()));
}

} // namespace app
