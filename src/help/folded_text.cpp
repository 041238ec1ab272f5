// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/folded_text.h"

#include <QList>

#include <algorithm>

namespace help {

namespace {

// Appends the folded form of one character of the text.
void appendFolded(QString &out, QChar c)
{
    // One character can give several: the ligature "ﬁ" becomes "f" and "i". A combining mark on
    // its own gives none, so the folded text can be longer or shorter than the original.
    for (const QChar d : QString(c).normalized(QString::NormalizationForm_KD)) {
        if (d.category() != QChar::Mark_NonSpacing)
            out.append(d.toCaseFolded());
    }
}

} // namespace

QString folded_text::folded(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        appendFolded(out, c);
    return out;
}

namespace {

// The text folded, with for each of its characters the character of the text it came from; one
// more entry stands for the end.
struct Haystack {
    // For "éﬁ", with a precomposed é, folded is "efi" and origin is 0, 1, 1, 2.
    explicit Haystack(const QString &text)
    {
        folded.reserve(text.size());
        origin.reserve(text.size() + 1);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype before = folded.size();
            appendFolded(folded, text.at(i));
            // Adds i once for each folded character that came from text[i], which is no times for
            // a dropped mark. The entries never decrease, as find()'s binary search needs.
            origin.insert(origin.size(), folded.size() - before, i);
        }
        origin.append(text.size());
    }
    folded_text::Place place(qsizetype at, qsizetype length) const
    {
        // The end is where the next folded character came from, which takes in dropped marks: "e"
        // followed by a combining accent and "x" has origin 0, 2, 3, so "e" gets length 2. The
        // sentinel serves a match at the very end.
        return {origin.at(at), origin.at(at + length) - origin.at(at)};
    }

    QString folded;
    QList<qsizetype> origin;
};

} // namespace

folded_text::Place folded_text::find(const QString &text, const QString &wanted, qsizetype from, bool backwards)
{
    const QString needle = folded(wanted);
    if (needle.isEmpty())
        return {};
    const Haystack haystack(text);
    // Turns a position in the text into the first folded index that comes from there or later.
    const qsizetype start =
        std::lower_bound(haystack.origin.begin(), haystack.origin.end(), from) - haystack.origin.begin();
    // lastIndexOf() reads -1 as the last character, so a backward search with nothing before start
    // is not made at all.
    qsizetype at = -1;
    if (!backwards)
        at = haystack.folded.indexOf(needle, start);
    else if (start > 0)
        at = haystack.folded.lastIndexOf(needle, start - 1);
    if (at < 0)
        return {};
    return haystack.place(at, needle.size());
}

QList<folded_text::Place> folded_text::findAll(const QString &text, const QString &wanted)
{
    const QString needle = folded(wanted);
    QList<Place> places;
    if (needle.isEmpty())
        return places;
    const Haystack haystack(text);
    // Stepping by the whole needle leaves out overlapping places: "aa" in "aaa" is listed once.
    // The empty needle was turned away above, as it would never advance.
    for (qsizetype at = haystack.folded.indexOf(needle); at >= 0;
         at = haystack.folded.indexOf(needle, at + needle.size()))
        places.append(haystack.place(at, needle.size()));
    return places;
}

} // namespace help
