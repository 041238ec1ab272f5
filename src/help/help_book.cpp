// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_book.h"

#include <QRegularExpression>

namespace {

// "# Title" or "# Title {#id}": one hash, then the title, then an optional id in braces.
const QRegularExpression headingPattern(QStringLiteral(R"(^#[ \t]+(.*?)(?:[ \t]*\{#([A-Za-z0-9_-]+)\})?[ \t]*$)"));
// Captures just three marks, so a longer run such as "````" counts as "```".
const QRegularExpression fencePattern(QStringLiteral(R"(^[ ]{0,3}(```|~~~))"));

} // namespace

HelpBook HelpBook::parse(const QString &text)
{
    HelpBook book;
    // Holds the marks of the code block being read, and is empty outside one. Only the same marks
    // close it, so "~~~" within a "```" block is plain text, and a "# " line there starts no
    // topic.
    QString fence;
    HelpTopic *topic = nullptr;
    QString normalised = text;
    // Lines are split at "\n" alone, so a "\r" left in place would be copied into the topics'
    // markdown.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QRegularExpressionMatch fenceMatch = fencePattern.match(line);
        if (fenceMatch.hasMatch()) {
            if (fence.isEmpty())
                fence = fenceMatch.captured(1);
            else if (fenceMatch.captured(1) == fence)
                fence.clear();
        } else if (fence.isEmpty()) {
            const QRegularExpressionMatch heading = headingPattern.match(line);
            // A heading with an id but no title, "# {#x}", is kept as an ordinary line.
            if (heading.hasMatch() && !heading.captured(1).isEmpty()) {
                HelpTopic next;
                next.title = heading.captured(1);
                next.id = heading.captured(2).isEmpty() ? idFromTitle(next.title) : heading.captured(2);
                // The heading is rebuilt from the title, which leaves the "{#id}" part out of the
                // text to be shown.
                next.markdown = QLatin1String("# ") + next.title + QLatin1Char('\n');
                book.topicList.append(next);
                // Appending may move the list's elements, so the pointer is taken afresh after
                // each append and never kept across one.
                topic = &book.topicList.last();
                continue;
            }
        }
        // Fence lines come through here too, so code blocks stay whole; before the first heading
        // topic is null and the line is dropped.
        if (topic)
            topic->markdown += line + QLatin1Char('\n');
    }
    return book;
}

const HelpTopic *HelpBook::contents() const
{
    return topicList.isEmpty() ? nullptr : &topicList.first();
}

const HelpTopic *HelpBook::find(const QString &id) const
{
    for (const HelpTopic &topic : topicList) {
        if (topic.id == id)
            return &topic;
    }
    return nullptr;
}

QString HelpBook::idFromTitle(const QString &title)
{
    // "What's new?" becomes "what-s-new": the apostrophe and the space each give a hyphen, and the
    // one from the question mark is cut off at the end. A title without letters or digits gives an
    // empty id.
    QString id;
    for (const QChar c : title.toLower()) {
        if (c.isLetterOrNumber())
            id += c;
        else if (!id.isEmpty() && !id.endsWith(QLatin1Char('-')))
            id += QLatin1Char('-');
    }
    while (id.endsWith(QLatin1Char('-')))
        id.chop(1);
    return id;
}
