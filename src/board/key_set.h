// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard window's 58 keys: built from the design, captioned in the case shown, described
// for screen readers by the glyph map of the face they are drawn in, and drawn in that face.
// With a layout, also the keys a layout has: the key left of Z, a live caps key, and the right
// Alt key as AltGr.
#pragma once

#include "board/key_map.h"
#include "glyphs/face_runs.h"
#include "layouts/level_latch.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <array>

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

namespace board {

class KeySet : public QObject
{
    Q_OBJECT

public:
    // Builds the keys in `builder`'s client area, showing the design's captions (upper case).
    KeySet(form::FormBuilder &builder, QObject *parent = nullptr);

    // BitBtn<number>, 1 to 58, and 59, the key left of Z.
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
    // window text's). With a layout, a character the face keeps at a byte is drawn at that byte,
    // and a key whose characters the face does not draw is drawn in another face, in grey.
    void setCharacterFont(const QFont &font, const QColor &color);
    // Whether a character key's caption is drawn in another face than the keyboard font.
    bool drawnByStandIn(const CharacterKey &key) const;

    // With a keyboard layout, the character keys show its characters for their places, first
    // level in lower case, second in upper, the third and fourth with AltGr; the board has the
    // keys the layout defines where it puts them. Null: the font's own bytes on the design's 58
    // keys. The keymap must outlive its use here.
    void setLayout(const layouts::Keymap *keymap);
    const layouts::Keymap *layout() const { return m_layout; }
    // What a character key gives in the layout, in this case, with AltGr and Caps Lock as they
    // are.
    layouts::Symbol layoutSymbol(const CharacterKey &key, bool upper) const;
    // AltGr and Caps Lock: the on-screen keys toggle them, the physical ones are handed in here.
    const layouts::LevelLatch &levels() const { return m_levels; }
    void toggleCapsLock();
    void holdAltGr(bool held);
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
    // Whether a key of the layout types the text, at any level it reaches.
    bool layoutTypes(const QString &text) const;

Q_SIGNALS:
    void characterClicked(const CharacterKey &key);
    void backClicked();
    void spaceClicked();
    // AltGr or Caps Lock changed, and the keys show it.
    void levelsChanged();

protected:
    // A character key's tool tip is written when it is first about to show.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void describeCharacterKeys();
    void describeLayoutKey(const CharacterKey &key);
    // The caps and right Alt keys as the layout has them, and the keys shown anew.
    void showLevels();
    // The design's places, or an ISO keyboard's.
    void placeKeys(bool iso);
    // Each character key's caption, font and colour for the case, layout, face and map.
    void drawCaptions();
    void drawCaption(const CharacterKey &key);
    void updateFaceRuns();
    // What a layout's key shows: its characters, a combining mark on a dotted circle.
    QString layoutCaption(const CharacterKey &key) const;
    void holdWaitingKeys();
    // The character key whose place has this xkb name, or null.
    const CharacterKey *keyAt(const QByteArray &position) const;
    QString layoutToolTip(const CharacterKey &key) const;

    std::array<QPushButton *, 59> m_keys{};
    bool m_upper = true;
    bool m_iso = false;
    QList<quint32> m_waiting; // the keysyms of dead keys waiting
    QList<int> m_heldDown;    // the keys held down for them
    const glyphs::GlyphMap *m_glyphs = nullptr;
    const layouts::Keymap *m_layout = nullptr;
    layouts::LevelLatch m_levels;
    QFont m_font;                // the keyboard font, as the captions are drawn in it
    QFont m_standIn;             // what draws the characters it does not
    QColor m_color;              // the keyboard font's colour
    bool m_fontSet = false;      // until then the keys keep their design font
    glyphs::FaceRuns m_faceRuns; // how the keyboard font draws a layout's characters
};

} // namespace board
