// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a command line as a detached program, without a shell.
#pragma once

#include "word_link/launcher.h"

#include <QDBusConnection>
#include <QStringList>
#include <optional>

namespace platform {

class ProcessLauncher : public word_link::Launcher
{
public:
    // Programs are looked for in firstDirectories, then on PATH. By default those are the folder
    // holding the running executable, then the installed helpers' folder (libexec/glyphet),
    // so a program installed there wins without putting its name on the user's PATH.
    ProcessLauncher();
    explicit ProcessLauncher(const QStringList &firstDirectories);

    // Starts the program detached, looked for as below. With a readiness name set, a started
    // program is waited for (BusNameWait) before it returns.
    Result start(const QString &commandLine) override;

    // A started program is up once it owns `busName` on `bus`: start() returns only then, when
    // the program has ended, or after `timeoutMs`.
    void setReadiness(const QDBusConnection &bus, const QString &busName, int timeoutMs);

    // Splits a command line into words as a POSIX shell does, without any expansion: blanks
    // separate words; a backslash takes the next character literally; single quotes keep
    // everything up to the next single quote; double quotes keep everything up to the next
    // double quote, a backslash in them escaping only $ ` " \ and a newline. Nothing for an
    // unfinished quote or a trailing backslash. (QProcess::splitCommand has other rules: no single
    // quotes or backslash escapes, an empty "" dropped, unfinished quoting taken as finished.)
    static std::optional<QStringList> splitWords(const QString &commandLine);

    // The executable a program name stands for, or an empty string.
    QString findProgram(const QString &program) const;

private:
    QStringList m_firstDirectories;
    std::optional<QDBusConnection> m_readyBus;
    QString m_readyName;
    int m_readyTimeoutMs = 0;
};

} // namespace platform
