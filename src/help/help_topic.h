// SPDX-License-Identifier: GPL-3.0-or-later
// One topic of a help book: its link name, its title and its Markdown text.
#pragma once

#include <QString>

namespace help {

struct HelpTopic {
    QString id;
    QString title;
    QString markdown;     // the topic's heading (without its id) and body; cut where tooLong
    bool tooLong = false; // beyond HelpBook's caps on a topic's length or links: not shown
};

} // namespace help
