// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the display without Qt's abort: a program that cannot reach its display ends with one
// line saying so and exit code 1.
#pragma once

namespace platform {

namespace display_check {

// Held around the construction of the Q(Gui)Application, where Qt connects to the display with
// the parameters it chose itself (platform, display name, authority). When that fails, Qt's
// fatal message ends the program at once with explain()'s line and exit code 1, instead of
// its own lines and an abort. Until release(), what the libraries write to stderr is held
// back: on success it is written out then, on failure it is dropped for the one line.
class Guard
{
public:
    explicit Guard(const char *program);
    ~Guard();
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

    // The display is open: Qt's messages and stderr are as they were.
    void release();
};

// Prints one line saying that there is no display and how to run the program under Xvfb.
void explain(const char *program);

} // namespace display_check

} // namespace platform
