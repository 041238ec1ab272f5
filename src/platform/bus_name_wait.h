// SPDX-License-Identifier: GPL-3.0-or-later
// Waits, as a modal wait, until a program just started owns a bus name: how a launch tells it is up.
#pragma once

#include <QDBusConnection>
#include <QString>

class QDBusServiceWatcher;

namespace platform {

class BusNameWait
{
public:
    enum class Outcome { Owned, Left, TimedOut, NoBus };

    static constexpr int defaultTimeoutMs = 5000;

    // Watches from here on, so make it before starting the program: a name taken at once is seen.
    BusNameWait(const QDBusConnection &bus, const QString &busName);
    ~BusNameWait();
    BusNameWait(const BusNameWait &) = delete;
    BusNameWait &operator=(const BusNameWait &) = delete;

    // Returns once the name has an owner other than the one it had when the wait was made, the
    // process `pid` has ended, or `timeoutMs` have passed. Meanwhile the event loop runs without
    // user input (which waits until afterwards), so windows keep painting, and a wait cursor shows.
    // Without a bus connection there is nothing to wait for: NoBus, at once.
    Outcome wait(qint64 pid, int timeoutMs = defaultTimeoutMs);

private:
    bool ownedAnew() const;

    QDBusConnection m_bus;
    QString m_busName;
    QString m_ownerBefore;
    bool m_owned = false;
    QDBusServiceWatcher *m_watcher;
};

} // namespace platform
