// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's Back and Forward: the topics visited, and where the reader stands among them.
#pragma once

#include <QString>
#include <QStringList>

namespace help {

class TopicHistory
{
public:
    // Records a newly shown topic; the topics ahead of the current one are dropped. Showing the
    // current topic again records nothing.
    void visit(const QString &id);

    bool canGoBack() const { return position > 0; }
    bool canGoForward() const { return position + 1 < visited.size(); }
    // Step back or forward and return the topic then current; at either end nothing moves.
    QString goBack();
    QString goForward();

    QString current() const { return position < 0 ? QString() : visited.at(position); }
    void clear();

private:
    QStringList visited;
    qsizetype position = -1;
};

} // namespace help
