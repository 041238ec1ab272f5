// SPDX-License-Identifier: GPL-3.0-or-later
// A help book: the topics read from a help file's text (the format is in docs/help-format.md).
#pragma once

#include "help/help_topic.h"

#include <QHash>
#include <QList>

namespace help {

class HelpBook
{
public:
    // Splits the text into topics at each "# Title {#id}" line outside fenced code blocks, of at
    // most maxHeadingLength characters; what stands before the first one is the authors'
    // preamble and is not shown. A topic of more than maxTopicLength characters or maxTopicLinks
    // links is kept to its title and marked tooLong. The text is only split, never imported
    // as Markdown: that is for the one topic shown.
    static HelpBook parse(const QString &text);

    // Bounds that keep any book within the size cap quick to open: the shown topic is imported
    // and laid out on the GUI thread (bench_help times books at the caps).
    static constexpr qsizetype maxHeadingLength = 256;
    static constexpr qsizetype maxTopicLength = 64 * 1024;
    static constexpr int maxTopicLinks = 1000; // and other marked-up parts: see linksIn()

    const QList<HelpTopic> &topics() const { return topicList; }
    bool isEmpty() const { return topicList.isEmpty(); }
    // The first topic, or nullptr in an empty book.
    const HelpTopic *contents() const;
    // The first topic with that id, or nullptr.
    const HelpTopic *find(const QString &id) const;
    // Where find's topic stands in topics(), or -1.
    qsizetype indexOf(const QString &id) const;

    // The id a heading without an explicit one gets: its title in lower case, with each run of
    // other characters than letters and digits made one hyphen.
    static QString idFromTitle(const QString &title);

private:
    QList<HelpTopic> topicList;
    QHash<QString, qsizetype> firstIndex; // of each id
};

} // namespace help
