// SPDX-License-Identifier: GPL-3.0-or-later
// Text as the help viewer's searches compare it: case and accents aside, so that "ε" finds "έ"
// and "THE" finds "thé".
#pragma once

#include <QList>
#include <QString>

namespace help {

namespace folded_text {

// Lower case (case folded), compatibility forms decomposed, accents and other marks taken off.
QString folded(const QString &text);

struct Place {
    qsizetype start = -1; // -1: not found
    qsizetype length = 0;
    bool found() const { return start >= 0; }
};

// Where `wanted` stands in `text`, compared folded: the first place starting at or after `from`,
// or, backwards, the last one starting before it. The place is in the text's own characters,
// marks that follow it included.
Place find(const QString &text, const QString &wanted, qsizetype from, bool backwards = false);
// Every place of `wanted` in `text`, in order, each starting past the one before: the places that
// find gives one by one, each search going on from the end of the last place found.
QList<Place> findAll(const QString &text, const QString &wanted);

} // namespace folded_text

} // namespace help
