// SPDX-License-Identifier: GPL-3.0-or-later
// The cells the Characters window shows: the recent row and every cell while nothing is searched,
// only the matches of the search (and of the chosen block) while something is.
#pragma once

#include "characters/character_search.h"

#include <QSortFilterProxyModel>

namespace characters {

class CharacterModel;

class CharacterFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CharacterFilter(CharacterModel *cells, QObject *parent = nullptr);

    void setQuery(const QString &text);
    // A Unicode block by ICU's number; 0 for all.
    void setBlock(int block);
    // Whether the recent row is shown: nothing searched, every block.
    bool showsRecentRow() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    CharacterModel *m_cells;
    Query m_query{QString()};
    int m_block = 0;
};

} // namespace characters
