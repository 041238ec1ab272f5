// SPDX-License-Identifier: GPL-3.0-or-later
// Tells the user something that happened while they were elsewhere: what the export reports.
#pragma once

#include <QString>
#include <QtGlobal>

namespace exporting {

class Notifier
{
public:
    // Which notice a call is about, numbered by the caller: a call with the number of a notice
    // that still shows replaces it, so one export's news stays one notice.
    using Notice = quint64;

    virtual ~Notifier() = default;

    // A notice with a one-line summary and a body of a sentence or two.
    virtual void notify(Notice notice, const QString &summary, const QString &body) = 0;
    // The same for news that is stale a moment later: it is never kept to be shown afterwards.
    virtual void notifyInPassing(Notice notice, const QString &summary, const QString &body) = 0;
    // Takes the notice down where it still shows (or waits to be shown).
    virtual void withdraw(Notice notice) = 0;
};

} // namespace exporting
