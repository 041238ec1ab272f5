// SPDX-License-Identifier: GPL-3.0-or-later
// The one phrase the keyboard composes, without widgets: its characters, the case, the
// direction, the keyboard layout in use with its dead keys, and every edit. The keyboard window
// draws it and forwards its keys and clicks; the Characters window adds to it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

namespace glyphs {
class GlyphMap;
}
namespace layouts {
class Composer;
class Keymap;
struct Symbol;
} // namespace layouts

namespace phrase {

class Phrase : public QObject
{
    Q_OBJECT

public:
    explicit Phrase(QObject *parent = nullptr);
    ~Phrase() override;

    // The keyboard layout, as the settings file names it ("gr", "gr(polytonic)"); empty, or an
    // id the rules do not know: the font's own, where the keys carry bytes. Compiling takes
    // milliseconds; a layout used again is looked up. The phrase goes over to the other kind
    // as the characters a reader sees in `face` (the keyboard font's glyph map, null while it is
    // not built), cut to 255 characters.
    struct Switch {
        bool cut = false;     // characters past the 255th were dropped
        bool changed = false; // back to the font's own, characters the face draws at no byte
                              // kept their byte, where the face draws another glyph
    };
    Switch useLayout(const QString &id, const glyphs::GlyphMap *face);
    // Null for the font's own.
    const layouts::Keymap *keymap() const { return m_keymap; }
    QString layoutId() const;

    // In the font's own, the characters in display order, each byte as its Windows-1252
    // character, and a character the face draws at no byte as itself; with a layout, the
    // characters in reading order.
    QString text() const { return m_text; }
    // The font's own bytes (a character without one as '?').
    QByteArray bytes() const;
    void setText(const QString &text); // cut to 255 characters
    void setBytes(const QByteArray &bytes);

    // The case: Shift's level of a key. AltGr and Caps Lock, which a layout may have, are the
    // keys' own (`layouts::LevelLatch`, held by KeySet).
    bool upperCase() const { return m_upper; }
    void setUpperCase(bool upper);

    // Right To Left. In the font's own, insertions and deletions happen at the start; with a
    // layout it is the direction the phrase is laid out in. A right-to-left layout ticks it,
    // and the next left-to-right layout unticks what a layout ticked; a tick set here is the
    // user's and stays.
    bool rightToLeft() const { return m_rightToLeft; }
    // By hand, or as the settings file holds it: a stored tick that the layout chosen next
    // would give is that layout's, so the next left-to-right layout unticks it.
    enum class Tick { ByHand, Stored };
    void setRightToLeft(bool on, Tick tick = Tick::ByHand);
    bool insertsAtStart() const { return m_rightToLeft && !m_keymap; }

    // A character key of the font's own: its character of the current case.
    void addKey(char upper, char lower);
    // A key of the layout at the current level: what it types joins the phrase, or waits for
    // the next key (a dead key). False when it types nothing (an empty level).
    bool press(const layouts::Symbol &symbol);
    // The space key and the space bar; false when nothing went in.
    bool space();
    // A typed character, as it arrived: the back action instead while a Backspace is pending,
    // and with a layout for Ctrl+H. False when nothing went in that should have.
    bool type(char byte);
    // A typed character without a byte: goes in with a layout, or where the face draws it at a
    // byte as that byte. False when it did not go in.
    bool typeCharacter(char32_t character, const glyphs::GlyphMap *face);
    // What the Characters window adds, by the rules of a key click, the case aside: a byte, or
    // a character, which in the font's own goes in as the byte the face draws it at, or else
    // as itself.
    void insertByte(char byte);
    void insertCharacter(const QString &character, const glyphs::GlyphMap *face);
    // The back key: a dead key waiting, else a character at the end where insertions happen.
    void back();
    void clear();

    // Backspace went down: the next typed character performs the back action.
    void setBackspacePending() { m_backspacePending = true; }
    bool backspacePending() const { return m_backspacePending; }

    // The font's own text as the characters the face draws (a byte it draws nothing known at
    // stays its Windows-1252 character; a character without a byte stays itself).
    static QString charactersOf(const QString &fontsOwn, const glyphs::GlyphMap *face);

    // A dead key waiting for its key: the keysyms, and their accents as they type alone.
    QList<quint32> pendingKeysyms() const;
    QString pendingAccent() const;
    // Export drops a dead key waiting.
    void dropPending();

Q_SIGNALS:
    void changed(); // the text, or a dead key waiting
    void caseChanged();
    void directionChanged();

private:
    void insert(const QString &text);
    void setPhraseText(const QString &text);
    layouts::Composer *composerFor(const layouts::Keymap &keymap);

    QString m_text;
    bool m_upper = true; // the window's design; start-up sets the lower case
    bool m_rightToLeft = false;
    bool m_rightToLeftByLayout = false;
    bool m_rightToLeftStored = false;
    bool m_backspacePending = false;

    std::map<QString, std::unique_ptr<layouts::Keymap>> m_keymaps;
    const layouts::Keymap *m_keymap = nullptr;
    std::map<QByteArray, std::unique_ptr<layouts::Composer>> m_composers; // by locale
    std::map<QString, layouts::Composer *> m_layoutComposers;             // by layout id
    layouts::Composer *m_composer = nullptr;
};

} // namespace phrase
