// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/office_log.h"

#include "text/private_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace writer {

namespace office_log {

namespace {

// Only calls that are safe after fork() in a program with threads: read, write, close, _exit.
[[noreturn]] void keep(int in, int log, qint64 limit, const QByteArray &cutLine)
{
    char buffer[64 * 1024];
    qint64 kept = 0;
    bool cut = false;
    char last = '\n';
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            ::_exit(0);
        if (cut)
            continue;
        const qint64 room = limit - kept;
        const qint64 taken = got < room ? got : room;
        if (taken > 0 && text::private_file::writeAll(log, QByteArrayView(buffer, taken))) {
            kept += taken;
            last = buffer[taken - 1];
        }
        if (got > room) {
            if (last != '\n')
                text::private_file::writeAll(log, "\n");
            text::private_file::writeAll(log, cutLine);
            cut = true;
        }
    }
}

} // namespace

QString defaultPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/glyphet/office.log");
}

int startKeeper(const QString &path, qint64 limit)
{
    int log = text::private_file::openToAppend(path);
    if (log < 0)
        return -1;
    struct stat st;
    if (::fstat(log, &st) == 0 && st.st_size > rotateAbove) {
        // In a folder of the user's own, so the names are the user's too.
        ::close(log);
        const QByteArray current = QFile::encodeName(path);
        ::rename(current.constData(), QByteArray(current + ".old").constData());
        log = text::private_file::openToAppend(path);
        if (log < 0)
            return -1;
    }
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        ::close(log);
        return -1;
    }
    const QByteArray cutLine = QByteArray("glyphet-writer: the office's output past ") + QByteArray::number(limit)
        + " bytes in this run was cut\n";
    const pid_t child = ::fork();
    if (child == 0) {
        // The keeper is a grandchild, so that nobody has to wait for it, and in a session of its
        // own, so that a signal to the bridge's terminal leaves it to the office.
        if (::fork() != 0)
            ::_exit(0);
        ::setsid();
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        for (int signal : {SIGHUP, SIGINT, SIGPIPE})
            ::sigaction(signal, &ignore, nullptr);
        struct sigaction usual {};
        usual.sa_handler = SIG_DFL;
        ::sigaction(SIGTERM, &usual, nullptr);
        // Nothing of the bridge's stays open here: a reader of its output sees it end with it.
        if (::dup2(channel[0], 0) < 0 || ::dup2(log, 1) < 0)
            ::_exit(1);
        ::close_range(2, ~0U, 0);
        keep(0, 1, limit, cutLine);
    }
    ::close(channel[0]);
    ::close(log);
    if (child < 0) {
        ::close(channel[1]);
        return -1;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return channel[1];
}

} // namespace office_log

} // namespace writer
