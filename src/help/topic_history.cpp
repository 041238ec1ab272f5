// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/topic_history.h"

namespace help {

void TopicHistory::visit(const QString &id)
{
    if (position >= 0 && visited.at(position) == id)
        return;
    // After A, B, C and one step back, position is 1: visiting D cuts the list to A, B and appends
    // D at 2.
    visited.resize(position + 1);
    visited.append(id);
    ++position;
}

QString TopicHistory::goBack()
{
    if (canGoBack())
        --position;
    return current();
}

QString TopicHistory::goForward()
{
    if (canGoForward())
        ++position;
    return current();
}

void TopicHistory::clear()
{
    visited.clear();
    position = -1;
}

} // namespace help
