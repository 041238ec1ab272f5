// SPDX-License-Identifier: GPL-3.0-or-later
#include "characters/character_filter.h"

#include "characters/character_model.h"

#include <algorithm>
#include <vector>

namespace characters {

// Turns the cells of a CharacterModel into the list a view shows, by keeping in m_rows the source
// row behind each shown row. A new query, another block or a reset of the cells rebuilds that list
// through refilter(), while a change of the recent row arrives in sourceChanged(). The contents of
// a shown cell are read from the model by way of mapToSource(), so no cell is copied here.
CharacterFilter::CharacterFilter(CharacterModel *cells, QObject *parent)
    : QAbstractListModel(parent)
    , m_cells(cells)
{
    connect(cells, &QAbstractItemModel::modelReset, this, &CharacterFilter::refilter);
    connect(cells, &QAbstractItemModel::dataChanged, this, &CharacterFilter::sourceChanged);
    refilter();
}

void CharacterFilter::setQuery(const QString &text)
{
    m_query = Query(text);
    refilter();
}

void CharacterFilter::setBlock(int block)
{
    if (block == m_block)
        return;
    m_block = block;
    refilter();
}

bool CharacterFilter::showsRecentRow() const
{
    return m_query.isEmpty() && m_block == 0 && m_cells->recentCount() > 0;
}

void CharacterFilter::refilter()
{
    beginResetModel();
    m_rows.clear();
    // Kept so that sourceChanged() can tell when the recent row has to come or go: the model fills
    // that row after its reset, when this list is already built.
    m_recentShown = showsRecentRow();
    const int rows = m_cells->rowCount();
    if (m_query.isEmpty()) {
        m_rows.reserve(rows);
        for (int row = m_recentShown ? 0 : CharacterModel::RecentSlots; row < rows; ++row) {
            if (CharacterModel::isRecentRow(row) || m_block == 0 || m_cells->cell(row).block == m_block)
                m_rows.append(row);
        }
    } else {
        // The rank above, the row below: the order of the ranks, then of the cells.
        std::vector<quint64> ranked;
        std::array<char16_t, 2> buffer{};
        // Starts past the recent row, so that a match is not listed twice.
        for (int row = CharacterModel::RecentSlots; row < rows; ++row) {
            const Cell &cell = m_cells->cell(row);
            if (cell.inert || (m_block != 0 && cell.block != m_block))
                continue;
            // A name of 14 characters in a main block that begins with the words ranks (1 << 12) |
            // (14 << 1) = 4124. The rank takes the upper half and the row the lower, so one plain
            // sort orders by both.
            if (const std::optional<quint32> rank = m_query.rank(m_cells->entry(cell, buffer)))
                ranked.push_back((quint64(*rank) << 32) | quint32(row));
        }
        std::sort(ranked.begin(), ranked.end());
        m_rows.reserve(qsizetype(ranked.size()));
        for (const quint64 r : ranked)
            m_rows.append(int(r & 0xFFFFFFFFu));
    }
    endResetModel();
}

void CharacterFilter::sourceChanged(const QModelIndex &first, const QModelIndex &last, const QList<int> &roles)
{
    if (showsRecentRow() != m_recentShown) {
        refilter();
        return;
    }
    // Only the recent row changes in place, and it leads the rows shown when it is shown.
    if (m_recentShown && !m_rows.isEmpty() && CharacterModel::isRecentRow(first.row()))
        Q_EMIT dataChanged(index(first.row()), index(std::min(last.row(), int(m_rows.size()) - 1)), roles);
}

QModelIndex CharacterFilter::mapToSource(const QModelIndex &index) const
{
    const int row = index.isValid() ? sourceRow(index.row()) : -1;
    // An invalid index makes the model answer with no data and no flags.
    return row < 0 ? QModelIndex() : m_cells->index(row);
}

int CharacterFilter::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CharacterFilter::data(const QModelIndex &index, int role) const
{
    return m_cells->data(mapToSource(index), role);
}

Qt::ItemFlags CharacterFilter::flags(const QModelIndex &index) const
{
    return m_cells->flags(mapToSource(index));
}

} // namespace characters
