// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_book.h"

#include <QRegularExpression>

namespace help {

namespace {

// "# Title" or "# Title {#id}": one hash, then the title, then an optional id in braces.
const QRegularExpression headingPattern(QStringLiteral(R"(^#[ \t]+(.*?)(?:[ \t]*\{#([A-Za-z0-9_-]+)\})?[ \t]*$)"));
// Captures just three marks, so a longer run such as "````" counts as "```".
const QRegularExpression fencePattern(QStringLiteral(R"(^[ ]{0,3}(```|~~~))"));

// The links and other marked-up parts of a line, as the cap counts them: each character that may
// open a link, a picture, emphasis, code, raw HTML, an entity or a table cell, each autolink (an
// address with a scheme, "www.", a mail address) and a list item. The Markdown import takes time
// that grows with the square of their number in one paragraph or list, and a table's layout
// with its cells; counted generously, for a cap only.
int linksIn(QStringView line)
{
    int count = int(line.count(QLatin1String("://")) + line.count(QLatin1String("www.")));
    // A list item: "-", "+" or a number with "." or ")" before a blank or the line's end.
    const QStringView item = line.trimmed();
    qsizetype digits = 0;
    while (digits < item.size() && item[digits].isDigit())
        ++digits;
    const qsizetype marker = digits > 0 ? digits + 1 : 1;
    if (marker <= item.size() && (digits > 0 ? QStringView(u".)") : QStringView(u"-+")).contains(item[marker - 1])
        && (marker == item.size() || item[marker] == QLatin1Char(' ') || item[marker] == QLatin1Char('\t')))
        ++count;
    for (const QChar c : line) {
        switch (c.unicode()) {
        case '[':
        case '*':
        case '_':
        case '`':
        case '~':
        case '<':
        case '&':
        case '@':
        case '|':
            ++count;
            break;
        default:
            break;
        }
    }
    return count;
}

} // namespace

HelpBook HelpBook::parse(const QString &text)
{
    HelpBook book;
    QString fence;
    HelpTopic *topic = nullptr;
    int links = 0;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QRegularExpressionMatch fenceMatch = fencePattern.match(line);
        if (fenceMatch.hasMatch()) {
            if (fence.isEmpty())
                fence = fenceMatch.captured(1);
            else if (fenceMatch.captured(1) == fence)
                fence.clear();
        } else if (fence.isEmpty() && line.startsWith(QLatin1Char('#')) && line.size() <= maxHeadingLength) {
            const QRegularExpressionMatch heading = headingPattern.match(line);
            if (heading.hasMatch() && !heading.captured(1).isEmpty()) {
                HelpTopic next;
                next.title = heading.captured(1);
                next.id = heading.captured(2).isEmpty() ? idFromTitle(next.title) : heading.captured(2);
                next.markdown = QLatin1String("# ") + next.title + QLatin1Char('\n');
                if (!book.firstIndex.contains(next.id))
                    book.firstIndex.insert(next.id, book.topicList.size());
                book.topicList.append(next);
                topic = &book.topicList.last();
                links = 0;
                continue;
            }
        }
        if (!topic || topic->tooLong)
            continue;
        links += linksIn(line);
        if (topic->markdown.size() + line.size() + 1 > maxTopicLength || links > maxTopicLinks) {
            topic->tooLong = true;
            topic->markdown = QLatin1String("# ") + topic->title + QLatin1Char('\n');
            continue;
        }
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
    const qsizetype index = indexOf(id);
    return index < 0 ? nullptr : &topicList.at(index);
}

qsizetype HelpBook::indexOf(const QString &id) const
{
    return firstIndex.value(id, -1);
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

} // namespace help
