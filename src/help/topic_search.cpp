// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/topic_search.h"

#include "help/folded_text.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace help {

TopicSearch::TopicSearch(const HelpBook &book)
    : book(book)
{
}

QStringList TopicSearch::matching(const QString &query) const
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Query and entries go through the same folding, without which the plain contains() below
    // would miss matches.
    const QStringList words = folded_text::folded(query).split(space, Qt::SkipEmptyParts);
    QStringList ids;
    if (words.isEmpty()) {
        for (const HelpTopic &topic : book.topics())
            ids.append(topic.id);
        return ids;
    }
    // The book held here never changes, so the index is built once; the flag keeps later queries
    // from appending every topic again.
    if (!indexed) {
        // The text a reader sees, so that link targets and markup match nothing.
        QTextDocument document;
        for (const HelpTopic &topic : book.topics()) {
            document.setMarkdown(topic.tooLong ? QString() : topic.markdown);
            // The line break keeps the title's last word and the text's first from running
            // together into a false match.
            entries.append({topic.id, folded_text::folded(topic.title + QLatin1Char('\n') + document.toPlainText())});
        }
        indexed = true;
    }
    for (const Entry &entry : entries) {
        // Words match as substrings, in any order: "key" also finds "keyboard".
        const bool all = std::all_of(words.begin(), words.end(),
                                     [&entry](const QString &word) { return entry.text.contains(word); });
        if (all)
            ids.append(entry.id);
    }
    return ids;
}

} // namespace help
