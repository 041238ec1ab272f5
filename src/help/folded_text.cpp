// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/folded_text.h"

#include <QList>

#include <algorithm>

namespace {

// Appends the folded form of one character of the text.
void appendFolded(QString &out, QChar c)
{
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

folded_text::Place folded_text::find(const QString &text, const QString &wanted, qsizetype from, bool backwards)
{
    const QString needle = folded(wanted);
    if (needle.isEmpty())
        return {};
    // For each character of the folded text, the character of the text it came from; one more
    // entry stands for the end.
    QString haystack;
    QList<qsizetype> origin;
    haystack.reserve(text.size());
    origin.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype before = haystack.size();
        appendFolded(haystack, text.at(i));
        origin.insert(origin.size(), haystack.size() - before, i);
    }
    origin.append(text.size());

    const qsizetype start = std::lower_bound(origin.begin(), origin.end(), from) - origin.begin();
    qsizetype at = -1;
    if (!backwards)
        at = haystack.indexOf(needle, start);
    else if (start > 0)
        at = haystack.lastIndexOf(needle, start - 1);
    if (at < 0)
        return {};
    return {origin.at(at), origin.at(at + needle.size()) - origin.at(at)};
}
