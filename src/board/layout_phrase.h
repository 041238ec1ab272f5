// SPDX-License-Identifier: GPL-3.0-or-later
// The phrase with a keyboard layout: the layout in use (its keymap, compiled once a run), its
// dead keys' compositions, and the characters composed, in the order they are read. No widgets.
#pragma once

#include <QByteArray>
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

class LayoutPhrase
{
public:
    LayoutPhrase();
    ~LayoutPhrase();

    // The layout of this id from now on; none for an empty id or one the rules do not know.
    // Compiling takes milliseconds: a layout used again is looked up. The phrase stays.
    void use(const QString &id);
    // The keymap in use; null with none.
    const layouts::Keymap *keymap() const { return m_keymap; }

    QString text() const { return m_text; }
    void setText(const QString &text);

    // A key of the layout, or the space bar: what it types joins the phrase, or waits for the
    // next key (a dead key). False when it typed nothing it should have: an empty level, or
    // keys that compose nothing (their accent is dropped).
    bool press(const layouts::Symbol &symbol);
    bool space();
    // Joins the text at the end, within 255 characters.
    void insert(const QString &text);
    // Removes an accent waiting for its key, or else the last character as a reader counts it.
    void removeLast();
    void clear();

    // The bytes of the font's own phrase as the characters the keyboard font draws, and back:
    // a character that no byte draws is left out (`lost`).
    static QString charactersOf(const QByteArray &bytes, const glyphs::GlyphMap *map);
    static QByteArray bytesOf(const QString &text, const glyphs::GlyphMap *map, bool *lost);

private:
    std::map<QString, std::unique_ptr<layouts::Keymap>> m_keymaps;
    const layouts::Keymap *m_keymap = nullptr;
    std::unique_ptr<layouts::Composer> m_composer;
    QString m_text;
};
