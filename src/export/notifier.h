// SPDX-License-Identifier: GPL-3.0-or-later
// Tells the user something that happened while they were elsewhere: what the export reports.
#pragma once

#include <QString>

class Notifier
{
public:
    virtual ~Notifier() = default;

    // A notice with a one-line summary and a body of a sentence or two.
    virtual void notify(const QString &summary, const QString &body) = 0;
    // The same for news that is stale a moment later: it is never kept to be shown afterwards.
    virtual void notifyInPassing(const QString &summary, const QString &body) = 0;
};
