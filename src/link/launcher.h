// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program that an unanswered open of the word-processor link asks for.
#pragma once

#include <QString>

class Launcher
{
public:
    // Results of 32 or more mean the program was started.
    static constexpr int successThreshold = 32;

    virtual ~Launcher() = default;

    // Starts a command line, asking for its window to be shown minimised and not activated.
    // Returns 32 or more on success, a smaller error code otherwise.
    virtual int start(const QString &commandLine) = 0;
};
