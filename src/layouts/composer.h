// SPDX-License-Identifier: GPL-3.0-or-later
// Dead keys: the character a dead key and the key after it compose, from libxkbcommon's compose
// table for the user's locale.
#pragma once

#include <QString>

struct xkb_compose_state;
struct xkb_compose_table;
struct xkb_context;

namespace layouts {

// The space bar's keysym: a dead key followed by a space gives the accent alone.
inline constexpr quint32 SpaceKeysym = 0x20;

class Composer
{
public:
    // The table of `locale` (as LC_CTYPE names it; empty: the user's, from the environment); a
    // locale without one, such as C, takes en_US.UTF-8's.
    explicit Composer(const QByteArray &locale = {});
    ~Composer();
    Composer(const Composer &) = delete;
    Composer &operator=(const Composer &) = delete;

    enum class Outcome {
        Typed,   // `text` goes into the phrase: a plain key, or a finished composition
        Pending, // a dead key waits for the next key
        Failed,  // the keys compose nothing: the accent is dropped, `text` (the last key's) goes in
    };
    struct Step {
        Outcome outcome;
        QString text;
    };

    // Feeds one key: its keysym and the text it types on its own.
    Step feed(quint32 keysym, const QString &typed);
    bool pending() const { return m_pending; }
    void reset();

private:
    xkb_context *m_context = nullptr;
    xkb_compose_table *m_table = nullptr;
    xkb_compose_state *m_state = nullptr;
    bool m_pending = false;
};

} // namespace layouts
