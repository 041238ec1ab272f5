// SPDX-License-Identifier: GPL-3.0-or-later
#include "characters/character_filter.h"

#include "characters/character_model.h"

namespace characters {

CharacterFilter::CharacterFilter(CharacterModel *cells, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_cells(cells)
{
    setSourceModel(cells);
}

void CharacterFilter::setQuery(const QString &text)
{
    m_query = Query(text);
    invalidateFilter();
}

void CharacterFilter::setBlock(int block)
{
    if (block == m_block)
        return;
    m_block = block;
    invalidateFilter();
}

bool CharacterFilter::showsRecentRow() const
{
    return m_query.isEmpty() && m_block == 0 && m_cells->recentCount() > 0;
}

bool CharacterFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (CharacterModel::isRecentRow(sourceRow))
        return showsRecentRow();
    const Cell &cell = m_cells->cell(sourceRow);
    if (m_block != 0 && cell.block != m_block)
        return false;
    if (m_query.isEmpty())
        return true;
    return !cell.inert && m_query.matches(cell.entry);
}

} // namespace characters
