// SPDX-License-Identifier: GPL-3.0-or-later
// The characters a keyboard layout puts on each key, from a keymap that libxkbcommon compiles.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

struct xkb_keymap;

namespace layouts {

// One level of a key.
struct Symbol {
    quint32 keysym = 0; // 0: the level is empty
    QString text;       // what it types; empty for a dead key or an empty level
    bool dead = false;  // composes with the next key
    QString shown;      // what the key shows: the text, or a dead key's accent
};

// The level a key is read at: the first (plain), the second (Shift), the third (AltGr) or the
// fourth (AltGr and Shift). Caps Lock comes on top, as the layout's key types say.
struct Level {
    bool shift = false;
    bool altGr = false;
    bool capsLock = false;

    int number() const { return 1 + (shift ? 1 : 0) + (altGr ? 2 : 0); }
};

class Keymap
{
public:
    Keymap() = default; // no layout: every level empty

    // The keymap of a layout id ("gr", "gr(polytonic)") for a 105-key PC keyboard, compiled from
    // xkb-data and the user's ~/.config/xkb without a display, by a child process that is given
    // 2 s at most; an empty keymap for an id the rules do not know, or one whose compiling fails,
    // crashes or takes longer. Milliseconds: when a layout is chosen, never on a key click.
    static Keymap compile(const QString &id);

    bool isEmpty() const { return m_keys.isEmpty(); }
    QString id() const { return m_id; }
    // The layout's name as its symbols give it ("German", "Greek (polytonic)").
    QString name() const { return m_name; }

    // What the key at an xkb position ("AD01" is the key engraved Q on a US keyboard) gives at a
    // level, as xkb reads the layout's key types: a key without a third level gives its first
    // with AltGr, Caps Lock capitalises only the keys whose type lets it.
    Symbol symbol(const QByteArray &position, Level level) const;
    // The first (lower case) or second (upper case) level.
    Symbol symbol(const QByteArray &position, bool upper) const { return symbol(position, Level{upper}); }
    // Whether the key at this position is the layout's own: it types something at a level the
    // layout reaches. Every 105-key keymap has the key left of Z (LSGT), with < > from the base
    // keyboard when the layout says nothing of it; there it counts as the layout's only when it
    // types, without AltGr, something that no other character key of the layout types so.
    bool defines(const QByteArray &position) const;
    // The position of the key with this X keycode (a key event's native scan code on X11);
    // empty when no key has it.
    QByteArray positionOf(quint32 keycode) const;

    // Whether the right Alt key is AltGr and some key has a third level.
    bool hasThirdLevel() const { return m_thirdLevel; }
    // Whether the caps key is Caps Lock.
    bool hasCapsLock() const { return m_capsLock; }
    // Whether the layout's letters are written right to left (Hebrew, Arabic).
    bool rightToLeft() const { return m_rightToLeft; }
    // The name of a dead key's accent ("acute accent"; "tonos" on a Greek layout), in English.
    QString accentName(const Symbol &symbol) const;
    // The layout's name without its variant ("gr" for "gr(polytonic)").
    QString layoutName() const;
    // Every keysym on the keys' levels, each once.
    QList<quint32> keysyms() const;

private:
    static Keymap read(const QString &id, xkb_keymap *keymap);

    struct Key {
        Symbol levels[4][2]; // [level - 1][Caps Lock]
    };
    QString m_id;
    QString m_name;
    QHash<QByteArray, Key> m_keys;
    QHash<quint32, QByteArray> m_positions;
    bool m_thirdLevel = false;
    bool m_capsLock = false;
    bool m_rightToLeft = false;
    bool m_greek = false;
};

} // namespace layouts
