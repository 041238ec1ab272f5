// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus_name_wait.h"

#include <QCursor>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

QString ownerOf(const QDBusConnection &bus, const QString &busName)
{
    QDBusConnectionInterface *daemon = bus.interface();
    if (!daemon)
        return {};
    const QDBusReply<QString> owner = daemon->serviceOwner(busName);
    return owner.isValid() ? owner.value() : QString();
}

// The wait cursor for as long as it lives, where there are windows to show it over.
class WaitCursor
{
public:
    WaitCursor()
        : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown;
};

} // namespace

BusNameWait::BusNameWait(const QDBusConnection &bus, const QString &busName)
    : m_bus(bus)
    , m_busName(busName)
    , m_watcher(new QDBusServiceWatcher(busName, bus, QDBusServiceWatcher::WatchForOwnerChange))
{
    QObject::connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, m_watcher,
                     [this](const QString &, const QString &, const QString &newOwner) {
                         if (!newOwner.isEmpty() && newOwner != m_ownerBefore)
                             m_owned = true;
                     });
    // Asked after the watch is set: an owner that comes between the two is seen by one of them.
    m_ownerBefore = ownerOf(m_bus, m_busName);
}

BusNameWait::~BusNameWait()
{
    delete m_watcher;
}

bool BusNameWait::ownedAnew() const
{
    if (m_owned)
        return true;
    const QString owner = ownerOf(m_bus, m_busName);
    return !owner.isEmpty() && owner != m_ownerBefore;
}

BusNameWait::Outcome BusNameWait::wait(qint64 pid, int timeoutMs)
{
    if (!m_bus.isConnected())
        return Outcome::NoBus;
    if (ownedAnew())
        return Outcome::Owned;

    // A pidfd turns readable when the process ends, whoever its parent is. Without one (an old
    // kernel) the wait ends by the name or the bound only.
    int pidfd = -1;
    if (pid > 0) {
        // Called directly: Debian 12's C library declares its wrapper for C only.
        pidfd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0u));
        if (pidfd < 0 && errno == ESRCH)
            return Outcome::Left;
    }

    QEventLoop loop;
    Outcome outcome = Outcome::TimedOut;
    const auto finish = [&loop, &outcome](Outcome why) {
        outcome = why;
        loop.quit();
    };
    QObject::connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, &loop, [this, &finish] {
        if (m_owned)
            finish(Outcome::Owned);
    });
    QSocketNotifier *ended = nullptr;
    if (pidfd >= 0) {
        ended = new QSocketNotifier(pidfd, QSocketNotifier::Read, &loop);
        QObject::connect(ended, &QSocketNotifier::activated, &loop, [&finish] { finish(Outcome::Left); });
    }
    QTimer::singleShot(timeoutMs, &loop, [&finish] { finish(Outcome::TimedOut); });

    {
        const WaitCursor cursor;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    delete ended;
    if (pidfd >= 0)
        ::close(pidfd);
    return outcome;
}

} // namespace platform
