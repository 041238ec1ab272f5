// SPDX-License-Identifier: GPL-3.0-or-later
// The cells of the Characters window: a row of the characters added last, then every byte of the
// keyboard font or every character it has, with what each draws and is called.
#pragma once

#include "characters/character_search.h"
#include "glyphs/glyph_map.h"

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QPair>

namespace characters {

struct Cell {
    Entry entry;
    int block = 0; // the Unicode block of a character (ICU's number); 0 in a byte's cell
    bool inert = false;
};

class CharacterModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The first row: the last characters added, most recent first, then blank cells to the row's end.
    static constexpr int RecentSlots = 16;
    static constexpr int CellPixels = 20; // the glyphs' size, whatever the keys' size
    static constexpr int CellSize = 40;   // a cell's width and height

    enum Role {
        RecentRole = Qt::UserRole + 1, // true in the row of recent characters
        InertRole,                     // true for a cell that adds nothing
    };

    explicit CharacterModel(QObject *parent = nullptr);

    // Every byte 0x20 to 0xFF drawn in `font`, described through `map` (empty: by byte alone).
    void showBytes(const QFont &font, const glyphs::GlyphMap &map);
    // Every character that the face of `font` has, in code point order.
    void showCharacters(const QFont &font);
    bool showsBytes() const { return m_bytes; }
    // The face's blocks in code point order, with their names (characters only).
    QList<QPair<int, QString>> blocks() const { return m_blocks; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const Cell &cell(int row) const;
    static bool isRecentRow(int row) { return row < RecentSlots; }
    int recentCount() const;

    // Puts the cell's character first in the recent row.
    void addRecent(int row);

private:
    void reset(const QFont &font, QList<Cell> cells);
    void updateRecentRow();
    QString toolTip(const Cell &cell) const;

    QFont m_font;
    bool m_bytes = true;
    QList<Cell> m_cells; // after the recent row
    QList<Cell> m_recentRow;
    QList<char> m_recentBytes;
    QList<QString> m_recentCharacters;
    QList<QPair<int, QString>> m_blocks;
};

} // namespace characters
