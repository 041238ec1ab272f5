// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program that an unanswered open of the word-processor link asks for.
#pragma once

#include <QString>

namespace word_link {

class Launcher
{
public:
    // How a start ended: the program started; the command line is empty or names no program;
    // its quoting is unfinished or the program could not be started.
    enum class Result { Started, NotFound, Failed };

    virtual ~Launcher() = default;

    // Starts a command line, asking for its window to be shown minimised and not activated.
    virtual Result start(const QString &commandLine) = 0;
};

} // namespace word_link
