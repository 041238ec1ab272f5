// SPDX-License-Identifier: GPL-3.0-or-later
// A help book: the topics read from a help file's text (the format is in docs/help-format.md).
#pragma once

#include "help/help_topic.h"

#include <QList>

class HelpBook
{
public:
    // Splits the text into topics at each "# Title {#id}" line outside fenced code blocks;
    // what stands before the first one is the authors' preamble and is not shown.
    static HelpBook parse(const QString &text);

    const QList<HelpTopic> &topics() const { return topicList; }
    bool isEmpty() const { return topicList.isEmpty(); }
    // The first topic, or nullptr in an empty book.
    const HelpTopic *contents() const;
    // The first topic with that id, or nullptr.
    const HelpTopic *find(const QString &id) const;

    // The id a heading without an explicit one gets: its title in lower case, with each run of
    // other characters than letters and digits made one hyphen.
    static QString idFromTitle(const QString &title);

private:
    QList<HelpTopic> topicList;
};
