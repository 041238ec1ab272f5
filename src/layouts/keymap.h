// SPDX-License-Identifier: GPL-3.0-or-later
// The characters a keyboard layout puts on each key, from a keymap that libxkbcommon compiles.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

namespace layouts {

// One level of a key.
struct Symbol {
    quint32 keysym = 0; // 0: the level is empty
    QString text;       // what it types; empty for a dead key or an empty level
    bool dead = false;  // composes with the next key
    QString shown;      // what the key shows: the text, or a dead key's accent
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

    // The first (lower case) or second (upper case) level of the key at an xkb position
    // ("AD01" is the key engraved Q on a US keyboard).
    Symbol symbol(const QByteArray &position, bool upper) const;
    // The position of the key with this X keycode (a key event's native scan code on X11);
    // empty when no key has it.
    QByteArray positionOf(quint32 keycode) const;

    // Whether the layout's letters are written right to left (Hebrew, Arabic).
    bool rightToLeft() const { return m_rightToLeft; }

private:
    struct Key {
        Symbol levels[2];
    };
    QString m_id;
    QHash<QByteArray, Key> m_keys;
    QHash<quint32, QByteArray> m_positions;
    bool m_rightToLeft = false;
};

} // namespace layouts
