// SPDX-License-Identifier: GPL-3.0-or-later
// The cells the Characters window shows: the recent row and every cell while nothing is searched,
// only the matches of the search (and of the chosen block), best first, while something is.
#pragma once

#include "characters/character_search.h"

#include <QAbstractListModel>
#include <QList>

namespace characters {

class CharacterModel;

class CharacterFilter : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CharacterFilter(CharacterModel *cells, QObject *parent = nullptr);

    void setQuery(const QString &text);
    // A Unicode block by ICU's number; 0 for all.
    void setBlock(int block);
    // Whether the recent row is shown: nothing searched, every block.
    bool showsRecentRow() const;
    bool isSearching() const { return !m_query.isEmpty(); }

    // The row of the cells' model a row shown stands for; -1 for none.
    int sourceRow(int row) const { return m_rows.value(row, -1); }
    QModelIndex mapToSource(const QModelIndex &index) const;
    // The row shown for a row of the cells' model; -1 for none.
    int rowOf(int sourceRow) const { return int(m_rows.indexOf(sourceRow)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void refilter();
    void sourceChanged(const QModelIndex &first, const QModelIndex &last, const QList<int> &roles);

    CharacterModel *m_cells;
    Query m_query{QString()};
    int m_block = 0;
    bool m_recentShown = false;
    QList<int> m_rows;
};

} // namespace characters
