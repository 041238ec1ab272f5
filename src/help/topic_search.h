// SPDX-License-Identifier: GPL-3.0-or-later
// The search over all the topics of a help book: which topics hold every word of a query.
#pragma once

#include "help/help_book.h"

#include <QStringList>

namespace help {

class TopicSearch
{
public:
    TopicSearch() = default;
    // Keeps the book; its topics' text is imported at the first query with words, so that
    // opening a book imports no topic but the one shown.
    explicit TopicSearch(const HelpBook &book);

    // The ids of the topics, in the book's order, whose title or text holds each word of the
    // query, ignoring case and accents; every topic for a query without words. A topic too long
    // to show is found by its title only.
    QStringList matching(const QString &query) const;

private:
    struct Entry {
        QString id;
        QString text; // title and shown text, folded
    };
    HelpBook book;
    mutable QList<Entry> entries;
    mutable bool indexed = false;
};

} // namespace help
