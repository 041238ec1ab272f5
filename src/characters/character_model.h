// SPDX-License-Identifier: GPL-3.0-or-later
// The cells of the Characters window: a row of the characters added last, then every byte of a
// font-encoded keyboard font or every character its face has, with what each draws and is called.
#pragma once

#include "characters/character_search.h"
#include "glyphs/glyph_map.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPair>
#include <array>

namespace characters {

// One cell, kept small: a face may have 60,000 characters. Its names live in the model's table.
struct Cell {
    char32_t code = 0; // the character; for a byte, the one character it draws (0: none or several)
    quint32 keyAt = 0; // its search key in the table of names
    quint16 keyLength = 0;
    quint16 block = 0;      // the Unicode block of a character (ICU's number); 0 in a byte's cell
    qint16 byte = -1;       // 0x20 to 0xFF in a byte's cell
    bool inert = false;     // adds nothing
    bool extension = false; // in an extension or supplement block
};

class CharacterModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The first row: the last characters added, most recent first, then blank cells to the row's end.
    static constexpr int RecentSlots = 16;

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
    // The face the cells are drawn in, at the keyboard's size.
    QFont font() const { return m_font; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const Cell &cell(int row) const;
    static bool isRecentRow(int row) { return row < RecentSlots; }
    int recentCount() const;
    // The characters the cell stands for; for a byte, those its glyph is (may be empty).
    QString text(const Cell &cell) const;
    // The byte's own Windows-1252 character; null in a character's cell.
    static QChar own(const Cell &cell);
    // The cell as the search reads it; `buffer` holds a character's text.
    Entry entry(const Cell &cell, std::array<char16_t, 2> &buffer) const;

    // Puts the cell's character first in the recent row.
    void addRecent(int row);

private:
    void reset(const QFont &font, QList<Cell> cells);
    void updateRecentRow();
    Cell characterCell(char32_t c, int block, bool extension);
    QString toolTip(const Cell &cell) const;

    QFont m_font;
    bool m_bytes = true;
    QList<Cell> m_cells; // after the recent row
    QByteArray m_keys;   // every cell's search key, one after another
    std::array<QString, 256 - glyphs::GlyphMap::FirstByte> m_byteTexts;
    QList<Cell> m_recentRow;
    QList<char> m_recentBytes;
    QList<char32_t> m_recentCharacters;
    QList<QPair<int, QString>> m_blocks;
};

} // namespace characters
