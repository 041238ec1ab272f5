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
        : shown_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool shown_;
};

} // namespace

BusNameWait::BusNameWait(const QDBusConnection &bus, const QString &busName)
    : bus_(bus)
    , busName_(busName)
    , watcher_(new QDBusServiceWatcher(busName, bus, QDBusServiceWatcher::WatchForOwnerChange))
{
    QObject::connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, watcher_,
                     [this](const QString &, const QString &, const QString &newOwner) {
                         if (!newOwner.isEmpty() && newOwner != ownerBefore_)
                             owned_ = true;
                     });
    // Asked after the watch is set: an owner that comes between the two is seen by one of them.
    ownerBefore_ = ownerOf(bus_, busName_);
}

BusNameWait::~BusNameWait()
{
    delete watcher_;
}

bool BusNameWait::ownedAnew() const
{
    if (owned_)
        return true;
    const QString owner = ownerOf(bus_, busName_);
    return !owner.isEmpty() && owner != ownerBefore_;
}

BusNameWait::Outcome BusNameWait::wait(qint64 pid, int timeoutMs)
{
    if (!bus_.isConnected())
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
    QObject::connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, &loop, [this, &finish] {
        if (owned_)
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
