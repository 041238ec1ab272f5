// SPDX-License-Identifier: GPL-3.0-or-later
// The Characters window: every glyph of the keyboard font in a grid, found by what it is, added
// to the phrase with a click.
#pragma once

#include "glyphs/glyph_map.h"

#include <QDialog>
#include <QFont>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;

namespace characters {

class CellDelegate;
class CharacterFilter;
class CharacterModel;

// A non-modal window ("Characters") with a search box ("CharactersSearch", focused and its text
// selected whenever the window shows), a grid of cells ("CharactersGrid"), a line describing the
// current cell ("CharactersDetails"), what Export sends of a byte ("CharactersExport") and a
// "Copy" button ("CharactersCopy"). A font-encoded keyboard font shows its bytes 0x20 to 0xFF in
// its own layout; a Unicode face, and any face with a keyboard layout, shows every character it
// has, with a block chooser ("CharactersBlock"). The first row holds the cells added last.
//
// A click on a cell, Return or the space bar on the current cell, or Return in the search box
// (the first match) adds a cell: the window signals byteChosen or characterChosen, and the caller
// applies its phrase rules. Escape closes the window. It opens beside its parent's window, then
// where it was last left.
//
// Nothing is built before the window is first shown: the setters only keep what they are given
// while it is hidden, and the grid is filled when it shows.
class CharactersWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CharactersWindow(QWidget *parent = nullptr);
    ~CharactersWindow() override;

    // The keyboard font, and its glyph map (null while it is being built, given later by another
    // call: bytes are shown until then). The map is copied. A shown window redraws its grid.
    void setKeyboardFont(const QFont &font, const glyphs::GlyphMap *map);

    // The keyboard's layout: the font's own (its bytes, or a Unicode face's characters), or a
    // keyboard layout (the characters of its face).
    void showBytes();
    void showCharacters();

    // Whether Export sends the characters a font-encoded face draws ("Export Unicode characters").
    void setExportUnicode(bool on);

    void setVisible(bool visible) override;

Q_SIGNALS:
    void byteChosen(char byte);
    void characterChosen(const QString &character);
    // The user asked for "Export Unicode characters" on or off.
    void exportUnicodeChosen(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void build();
    void retranslate();
    void refill();
    void fillBlocks();
    void searchChanged();
    QModelIndex firstCell() const; // the first cell shown that adds something
    void choose(const QModelIndex &index);
    void describe(const QModelIndex &index);
    void describeExport(int sourceRow);
    void copy();
    void showRecentLabel();
    void sizeCells();
    void place();
    void selectQuery();
    QString noMatchText() const;

    QFont m_font;
    glyphs::GlyphMap m_map;
    bool m_hasMap = false;
    bool m_bytes = true;
    bool m_stale = true;
    bool m_exportUnicode = false;
    bool m_placed = false;
    bool m_selectQuery = false;
    QString m_filledFace; // the face the characters were read from
    bool m_filledBytes = false;
    int m_cellMinimum = 32;

    CharacterModel *m_cells = nullptr;
    CharacterFilter *m_filter = nullptr;
    CellDelegate *m_delegate = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_block = nullptr;
    QLabel *m_recentLabel = nullptr;
    QListView *m_grid = nullptr;
    QLabel *m_noMatch = nullptr;
    QLabel *m_details = nullptr;
    QLabel *m_export = nullptr;
    QPushButton *m_copy = nullptr;
};

} // namespace characters
