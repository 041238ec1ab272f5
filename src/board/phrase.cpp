// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/phrase.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace phrase {

QByteArray inserted(const QByteArray &phrase, char character, bool rightToLeft)
{
    QByteArray joined = rightToLeft ? character + phrase : phrase + character;
    // A shorter phrase passes unchanged, since truncate only cuts.
    joined.truncate(MaxLength);
    return joined;
}

QByteArray removed(const QByteArray &phrase, bool rightToLeft)
{
    if (phrase.isEmpty())
        return phrase;
    return rightToLeft ? phrase.mid(1) : phrase.left(phrase.size() - 1);
}

QString appended(const QString &phrase, const QString &text)
{
    // Counted in code points, so a character held as a surrogate pair costs one, not two. Text
    // that would overflow is refused whole, never cut.
    if (phrase.toUcs4().size() + text.toUcs4().size() > MaxLength)
        return phrase;
    return phrase + text;
}

QString removedLast(const QString &phrase)
{
    if (phrase.isEmpty())
        return phrase;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, phrase);
    graphemes.toEnd();
    // From the end, this finds where the last grapheme starts: "e" plus a combining acute goes in
    // one step.
    const qsizetype start = graphemes.toPreviousBoundary();
    return phrase.left(start < 0 ? 0 : start);
}

} // namespace phrase
