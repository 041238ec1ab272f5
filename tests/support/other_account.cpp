// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/other_account.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace other_account {

// Runs fn in place unless the process is root; as root, forks a child that drops to nobody, runs
// fn there and sends its strings back through a pipe as UTF-8 joined by newlines.
QStringList asOrdinaryAccount(const std::function<QStringList()> &fn)
{
    if (::geteuid() != 0)
        return fn();
    int channel[2];
    if (::pipe(channel) != 0)
        return {"no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The user id goes last, because changing the groups needs the privilege it gives up.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0
            || ::setresuid(nobody, nobody, nobody) != 0)
            ::_exit(1);
        const QByteArray result = fn().join(u'\n').toUtf8();
        const bool sent = ::write(channel[1], result.constData(), size_t(result.size())) == result.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    // Read to the end before waiting: a child with more output than the pipe holds would otherwise
    // block in write and never exit.
    QByteArray result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {"the account's child failed"};
    return QString::fromUtf8(result).split(u'\n');
}

} // namespace other_account
