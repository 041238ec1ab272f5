// SPDX-License-Identifier: GPL-3.0-or-later
// Dead keys: the character a dead key and the keys after it compose, from libxkbcommon's compose
// table for a locale, as typists know them: keys that compose nothing keep their accents, and
// two dead keys compose in either order.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct xkb_compose_state;
struct xkb_compose_table;
struct xkb_context;

namespace layouts {

// The space bar's keysym: a dead key followed by a space gives the accent alone.
inline constexpr quint32 SpaceKeysym = 0x20;

bool isDeadKeysym(quint32 keysym);

class Composer
{
public:
    // The table of `locale` (as LC_CTYPE names it; empty: the user's, from the environment); a
    // locale without one takes en_US.UTF-8's, unless `fallBack` is false: it then has none.
    explicit Composer(const QByteArray &locale = {}, bool fallBack = true);
    ~Composer();
    Composer(const Composer &) = delete;
    Composer &operator=(const Composer &) = delete;

    // The locale whose table a layout composes with: the user's when that table has sequences
    // for the layout (composesWith), else the layout's language's ("et" gives
    // am_ET.UTF-8), else en_US.UTF-8. `userLocale` empty: the environment's.
    static QByteArray localeFor(const QString &layoutName, const QList<quint32> &keysyms,
                                const QByteArray &userLocale = {});
    // The locales localeFor tries before en_US.UTF-8, in order.
    static QList<QByteArray> candidateLocales(const QString &layoutName, const QByteArray &userLocale = {});
    // Whether the table has sequences for a layout of these keysyms: one of them starts a
    // sequence that a letter of them takes further (a sign would not do: a Greek table puts
    // « on dead acute and <).
    bool composesWith(const QList<quint32> &keysyms);

    enum class Outcome {
        Typed,   // `text` goes into the phrase: a plain key, a finished composition, or keys that
                 // compose nothing, each as it types alone (a dead key as its spacing accent)
        Pending, // the keys wait for the next one; `text` holds what goes in before them
        Failed,  // the key types nothing (an empty level)
    };
    struct Step {
        Outcome outcome;
        QString text;
    };

    // Feeds one key: its keysym and the text it types on its own (for a dead key, its accent
    // where the table has no spacing form for it).
    Step feed(quint32 keysym, const QString &typed);
    bool pending() const { return !m_keys.isEmpty(); }
    // The keys waiting, as they type alone: a dead key's spacing accent.
    QString pendingText();
    QList<quint32> pendingKeysyms() const;
    void reset();

private:
    struct Key {
        quint32 keysym;
        QString typed;
    };
    enum class Status { Nothing, Composing, Composed, Cancelled };
    Status run(const QList<quint32> &keysyms, QString *composed);
    QString alone(const Key &key);
    Step feedFresh(const Key &key, const QString &before);

    xkb_context *m_context = nullptr;
    xkb_compose_table *m_table = nullptr;
    xkb_compose_state *m_state = nullptr;
    QList<Key> m_keys;  // in the order the table takes them
    QList<Key> m_typed; // in the order they were typed
};

} // namespace layouts
