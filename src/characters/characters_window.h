// SPDX-License-Identifier: GPL-3.0-or-later
// The Characters window: every glyph of the keyboard font in a grid, found by what it is, added
// to the phrase with a click.
#pragma once

#include "glyphs/glyph_map.h"

#include <QFont>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;

namespace characters {
class CharacterFilter;
class CharacterModel;
} // namespace characters

// A non-modal window ("Characters") with a search box ("CharactersSearch", focused when the
// window opens), a grid of cells ("CharactersGrid") and a line describing the focused cell
// ("CharactersDetails"). In bytes mode, the default, the grid holds the bytes 0x20 to 0xFF of the
// keyboard font; in characters mode, every character of the font's face, with a block chooser
// ("CharactersBlock"). The first row holds the characters added last, in this run.
//
// A click on a cell, Return or the space bar on the focused cell, or Return in the search box
// (the first match) adds a cell: the window signals byteChosen or characterChosen, and the caller
// applies its phrase rules. Escape closes the window.
//
// Nothing is built before the window is first shown: the setters only keep what they are given
// while it is hidden, and the grid is filled when it shows.
class CharactersWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CharactersWindow(QWidget *parent = nullptr);
    ~CharactersWindow() override;

    // The keyboard font, and its glyph map (bytes mode; null while it is being built, given
    // later by another call). The map is copied. A shown window redraws its grid in the face.
    void setKeyboardFont(const QFont &font, const glyphs::GlyphMap *map);

    // The grid's mode: the font's bytes, or the characters of its face (when a keyboard layout
    // is chosen).
    void showBytes();
    void showCharacters();

    void setVisible(bool visible) override;

Q_SIGNALS:
    void byteChosen(char byte);
    void characterChosen(const QString &character);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void retranslate();
    void refill();
    void fillBlocks();
    void searchChanged();
    QModelIndex firstMatch() const; // the first cell shown that adds something, while searching
    void choose(const QModelIndex &index);
    void describe(const QModelIndex &index);
    void showRecentLabel();

    QFont m_font;
    glyphs::GlyphMap m_map;
    bool m_bytes = true;
    bool m_stale = true;
    QFont m_filledFont; // the face the characters were read from
    bool m_filledBytes = false;

    characters::CharacterModel *m_cells = nullptr;
    characters::CharacterFilter *m_filter = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_block = nullptr;
    QLabel *m_recentLabel = nullptr;
    QListView *m_grid = nullptr;
    QLabel *m_details = nullptr;
};
