// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard window's 58 keys: built from the design, captioned in the case shown, described
// for screen readers by the glyph map of the face they are drawn in, and drawn in that face.
#pragma once

#include "board/key_map.h"

#include <QList>
#include <QObject>
#include <array>

class QColor;
class QFont;
class QPushButton;
class QWidget;

namespace form {
class FormBuilder;
}
namespace glyphs {
class GlyphMap;
}
namespace layouts {
class Keymap;
struct Symbol;
} // namespace layouts

class KeySet : public QObject
{
    Q_OBJECT

public:
    // Builds the keys in `builder`'s client area, showing the design's captions (upper case).
    KeySet(form::FormBuilder &builder, QObject *parent = nullptr);

    // BitBtn<number>, 1 to 58.
    QPushButton *key(int number) const { return m_keys[number - 1]; }
    // A character key, or with !charactersOnly also the back and space keys: the keys that take
    // the mouse.
    bool isKey(const QWidget *control, bool charactersOnly) const;

    // The character keys show the characters of this case, and are described by them.
    void showCase(bool upper);
    // The map of the face the keys are drawn in (null while unknown): the keys are described anew
    // when it changes.
    void setGlyphs(const glyphs::GlyphMap *glyphs);
    const glyphs::GlyphMap *glyphs() const { return m_glyphs; }
    // The character keys draw their captions in this font and colour (an invalid colour: the
    // window text's).
    void setCharacterFont(const QFont &font, const QColor &color);

    // With a keyboard layout, the character keys show its characters for their places, first
    // level in lower case, second in upper; null: the font's own bytes. The keymap must outlive
    // its use here.
    void setLayout(const layouts::Keymap *keymap);
    const layouts::Keymap *layout() const { return m_layout; }
    // What a character key gives in the layout, in the case shown.
    layouts::Symbol layoutSymbol(const CharacterKey &key, bool upper) const;
    // With a layout, the key and case a typed key stands for: by its place (the native scan
    // code), or where a US keyboard types its character; none otherwise.
    struct Press {
        const CharacterKey *key = nullptr;
        bool upper = false;
    };
    Press keyTyping(quint32 nativeScanCode, const QString &text, bool shift) const;
    // Dead keys waiting for the next key stay down: those whose keysym, in the case shown, is
    // among these.
    void showWaiting(const QList<quint32> &keysyms);
    // Whether a key of the layout types the text, in either case.
    bool layoutTypes(const QString &text) const;

Q_SIGNALS:
    void characterClicked(const CharacterKey &key);
    void backClicked();
    void spaceClicked();

protected:
    // A character key's tool tip is written when it is first about to show.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void describeCharacterKeys();
    void holdWaitingKeys();
    // The character key whose place has this xkb name, or null.
    const CharacterKey *keyAt(const QByteArray &position) const;
    QString layoutToolTip(const CharacterKey &key) const;

    std::array<QPushButton *, 58> m_keys{};
    bool m_upper = true;
    QList<quint32> m_waiting; // the keysyms of dead keys waiting
    QList<int> m_heldDown;    // the keys held down for them
    const glyphs::GlyphMap *m_glyphs = nullptr;
    const layouts::Keymap *m_layout = nullptr;
};
