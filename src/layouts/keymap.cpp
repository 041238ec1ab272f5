// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/keymap.h"

#include "layouts/layout_list.h"
#include "layouts/layouts_log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QStringList>
#include <vector>

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace layouts {

namespace {

// A layout's files are the user's to write (~/.config/xkb): one that includes itself crashes
// libxkbcommon, one that includes a variant many times over takes minutes. So a layout is
// compiled by a child process, which hands back the keymap as text, whole and without includes;
// a child that crashes, fails or takes longer than this is a layout that cannot be used.
constexpr int CompileTimeoutMs = 2000;
// A keymap's text is some 100 KB.
constexpr qsizetype LargestKeymapText = 8 * 1024 * 1024;

// The keymap of the rule names as libxkbcommon writes it; exits 0 once all of it is written.
[[noreturn]] void compileInChild(const xkb_rule_names &names, int out)
{
    // A layout that crashes ends the child at once, as the kernel ends it, with no handler of
    // the parent's to run and no core file left behind.
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    for (int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        ::sigaction(signal, &usual, nullptr);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (!context)
        ::_exit(1);
    xkb_context_set_log_level(context, XKB_LOG_LEVEL_CRITICAL);
    xkb_keymap *keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char *text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    if (!text)
        ::_exit(1);
    for (const char *at = text, *end = text + qstrlen(text); at < end;) {
        const ssize_t done = ::write(out, at, size_t(end - at));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            ::_exit(1);
        at += done;
    }
    ::_exit(0);
}

// The keymap's text from a child process, or empty with why it failed.
QByteArray keymapText(const xkb_rule_names &names, QString *why)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        *why = QStringLiteral("no pipe for the child: %1").arg(qt_error_string(errno));
        return {};
    }
    // libxkbcommon needs no more than the C library, whose allocator forks safely.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        compileInChild(names, channel[1]);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        *why = QStringLiteral("no child process: %1").arg(qt_error_string(errno));
        return {};
    }
    QByteArray text;
    bool timedOut = false;
    bool tooLarge = false;
    const QDeadlineTimer deadline(CompileTimeoutMs);
    for (;;) {
        pollfd ready{channel[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, int(std::max<qint64>(deadline.remainingTime(), 0)));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0) {
            timedOut = polled == 0;
            break;
        }
        char buffer[64 * 1024];
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (text.size() + got > LargestKeymapText) {
            tooLarge = true;
            break;
        }
        text.append(buffer, got);
    }
    ::close(channel[0]);
    if (timedOut || tooLarge)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (timedOut)
        *why = QStringLiteral("it took longer than %1 s to compile").arg(CompileTimeoutMs / 1000);
    else if (tooLarge)
        *why = QStringLiteral("its keymap is larger than %1 bytes").arg(LargestKeymapText);
    else if (WIFSIGNALED(status))
        *why = QStringLiteral("compiling it crashed (signal %1)").arg(WTERMSIG(status));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        *why = QStringLiteral("it does not compile");
    else
        return text;
    return {};
}

QString textOf(xkb_keysym_t keysym)
{
    char utf8[16] = {};
    const int length = xkb_keysym_to_utf8(keysym, utf8, sizeof utf8);
    if (length <= 1)
        return {};
    const QString text = QString::fromUtf8(utf8, length - 1);
    // Control characters (Return, Tab, Delete) are not typed into a phrase.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return {};
    }
    return text;
}

bool isDead(xkb_keysym_t keysym)
{
    return keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_greek;
}

// The places of a 105-key keyboard's character keys: the key left of 1, the four rows of the
// main block (AE01 to AE12, AD01 to AD12, AC01 to AC11, AB01 to AB10), the backslash key and
// the key left of Z.
bool isCharacterPosition(const QByteArray &position)
{
    if (position == "TLDE" || position == "BKSL" || position == "LSGT")
        return true;
    if (position.size() != 4 || position[0] != 'A')
        return false;
    const int row = QByteArray("BCDE").indexOf(position[1]);
    const int column = position.mid(2).toInt();
    static constexpr int lastColumn[] = {10, 11, 12, 12};
    return row >= 0 && column >= 1 && column <= lastColumn[row];
}

// A dead key's accent: what its key shows (a spacing character) and its name, in general and
// on a Greek layout.
struct Accent {
    xkb_keysym_t keysym;
    char16_t shown;
    const char *name;
    const char *greekName;
};

constexpr Accent accents[] = {
    {XKB_KEY_dead_grave, u'`', QT_TRANSLATE_NOOP("KeyDescription", "grave accent"),
     QT_TRANSLATE_NOOP("KeyDescription", "varia")},
    {XKB_KEY_dead_acute, u'\u00B4', QT_TRANSLATE_NOOP("KeyDescription", "acute accent"),
     QT_TRANSLATE_NOOP("KeyDescription", "tonos")},
    {XKB_KEY_dead_circumflex, u'^', QT_TRANSLATE_NOOP("KeyDescription", "circumflex"), nullptr},
    {XKB_KEY_dead_tilde, u'~', QT_TRANSLATE_NOOP("KeyDescription", "tilde"),
     QT_TRANSLATE_NOOP("KeyDescription", "perispomeni")},
    {XKB_KEY_dead_perispomeni, u'\u1FC0', QT_TRANSLATE_NOOP("KeyDescription", "perispomeni"), nullptr},
    {XKB_KEY_dead_macron, u'\u00AF', QT_TRANSLATE_NOOP("KeyDescription", "macron"), nullptr},
    {XKB_KEY_dead_breve, u'\u02D8', QT_TRANSLATE_NOOP("KeyDescription", "breve"),
     QT_TRANSLATE_NOOP("KeyDescription", "vrachy")},
    {XKB_KEY_dead_abovedot, u'\u02D9', QT_TRANSLATE_NOOP("KeyDescription", "dot above"), nullptr},
    {XKB_KEY_dead_diaeresis, u'\u00A8', QT_TRANSLATE_NOOP("KeyDescription", "diaeresis"),
     QT_TRANSLATE_NOOP("KeyDescription", "dialytika")},
    {XKB_KEY_dead_abovering, u'\u02DA', QT_TRANSLATE_NOOP("KeyDescription", "ring above"), nullptr},
    {XKB_KEY_dead_doubleacute, u'\u02DD', QT_TRANSLATE_NOOP("KeyDescription", "double acute accent"), nullptr},
    {XKB_KEY_dead_caron, u'\u02C7', QT_TRANSLATE_NOOP("KeyDescription", "caron"), nullptr},
    {XKB_KEY_dead_cedilla, u'\u00B8', QT_TRANSLATE_NOOP("KeyDescription", "cedilla"), nullptr},
    {XKB_KEY_dead_ogonek, u'\u02DB', QT_TRANSLATE_NOOP("KeyDescription", "ogonek"), nullptr},
    {XKB_KEY_dead_iota, u'\u037A', QT_TRANSLATE_NOOP("KeyDescription", "iota subscript"),
     QT_TRANSLATE_NOOP("KeyDescription", "ypogegrammeni")},
    {XKB_KEY_dead_psili, u'\u1FBF', QT_TRANSLATE_NOOP("KeyDescription", "psili"), nullptr},
    {XKB_KEY_dead_dasia, u'\u1FFE', QT_TRANSLATE_NOOP("KeyDescription", "dasia"), nullptr},
    {XKB_KEY_dead_stroke, u'/', QT_TRANSLATE_NOOP("KeyDescription", "stroke"), nullptr},
    {XKB_KEY_dead_belowdot, u'.', QT_TRANSLATE_NOOP("KeyDescription", "dot below"), nullptr},
    {XKB_KEY_dead_belowcomma, u',', QT_TRANSLATE_NOOP("KeyDescription", "comma below"), nullptr},
    {XKB_KEY_dead_currency, u'\u00A4', QT_TRANSLATE_NOOP("KeyDescription", "currency"), nullptr},
    {XKB_KEY_dead_lowline, u'_', QT_TRANSLATE_NOOP("KeyDescription", "low line"), nullptr},
};

const Accent *accentOf(quint32 keysym)
{
    for (const Accent &a : accents) {
        if (a.keysym == keysym)
            return &a;
    }
    return nullptr;
}

// What a dead key shows on its key: its accent as a spacing character.
QString deadKeyAccent(quint32 keysym)
{
    const Accent *accent = accentOf(keysym);
    return accent ? QString(QChar(accent->shown)) : QStringLiteral("\u25CC"); // an accent of no spacing form
}

Symbol symbolOf(xkb_keysym_t keysym)
{
    Symbol symbol;
    symbol.keysym = keysym;
    symbol.dead = isDead(keysym);
    symbol.text = symbol.dead ? QString() : textOf(keysym);
    symbol.shown = symbol.dead ? deadKeyAccent(keysym) : symbol.text;
    return symbol;
}

xkb_mod_mask_t modMask(xkb_keymap *keymap, const char *name)
{
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
    return index == XKB_MOD_INVALID ? 0 : xkb_mod_mask_t(1) << index;
}

// The modifiers the right Alt key sets while held, when it is ISO_Level3_Shift (AltGr); none
// otherwise.
xkb_mod_mask_t altGrMask(xkb_keymap *keymap)
{
    const xkb_keycode_t rightAlt = xkb_keymap_key_by_name(keymap, "RALT");
    const xkb_keysym_t *syms = nullptr;
    if (rightAlt == XKB_KEYCODE_INVALID || xkb_keymap_key_get_syms_by_level(keymap, rightAlt, 0, 0, &syms) != 1
        || syms[0] != XKB_KEY_ISO_Level3_Shift)
        return 0;
    xkb_state *state = xkb_state_new(keymap);
    if (!state)
        return 0;
    xkb_state_update_key(state, rightAlt, XKB_KEY_DOWN);
    const xkb_mod_mask_t mask = xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED);
    xkb_state_unref(state);
    return mask;
}

} // namespace

Keymap Keymap::compile(const QString &id)
{
    Keymap map;
    const Layout layout = fromId(id);
    if (layout.name.isEmpty())
        return map;
    const QByteArray name = layout.name.toUtf8();
    const QByteArray variant = layout.variant.toUtf8();
    const xkb_rule_names names{"evdev", "pc105", name.constData(), variant.constData(), nullptr};
    QString why;
    const QByteArray text = keymapText(names, &why);
    if (text.isEmpty()) {
        qCWarning(lcLayouts, "the layout %s cannot be used: %s", qUtf8Printable(id), qUtf8Printable(why));
        return map;
    }
    // The text is whole: it is compiled here with no folder to include from.
    xkb_context *context =
        xkb_context_new(xkb_context_flags(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context)
        return map;
    xkb_context_set_log_level(context, XKB_LOG_LEVEL_CRITICAL);
    xkb_keymap *keymap = xkb_keymap_new_from_buffer(context, text.constData(), size_t(text.size()),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap && xkb_keymap_num_layouts(keymap) > 0)
        map = read(id, keymap);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return map;
}

// Each key at its four levels, with and without Caps Lock, as a state of the keymap reads it:
// the key types decide which level the modifiers reach, and Caps Lock capitalises where xkb's
// rules say it does.
Keymap Keymap::read(const QString &id, xkb_keymap *keymap)
{
    Keymap map;
    map.m_id = id;
    const char *name = xkb_keymap_layout_get_name(keymap, 0);
    map.m_name = name ? QString::fromUtf8(name) : id;
    const xkb_mod_mask_t levelThree = altGrMask(keymap);
    const xkb_mod_mask_t shift = modMask(keymap, XKB_MOD_NAME_SHIFT);
    const xkb_mod_mask_t lock = modMask(keymap, XKB_MOD_NAME_CAPS);
    // Only the keys of the board and the caps key are read: a keymap has some 250.
    struct Read {
        xkb_keycode_t code;
        Key *key;
    };
    std::vector<Read> read;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
        const char *keyName = xkb_keymap_key_get_name(keymap, code);
        if (!keyName)
            continue;
        const QByteArray position(keyName);
        map.m_positions.insert(code, position);
        if (isCharacterPosition(position) || position == "CAPS")
            map.m_keys.insert(position, Key{});
    }
    // Once every key is in: an insertion may move the others.
    for (auto at = map.m_positions.constBegin(); at != map.m_positions.constEnd(); ++at) {
        if (const auto key = map.m_keys.find(at.value()); key != map.m_keys.end())
            read.push_back({at.key(), &*key});
    }
    xkb_state *state = xkb_state_new(keymap);
    if (!state)
        return map;
    for (int level = 0; level < 4; ++level) {
        for (int caps = 0; caps < 2; ++caps) {
            const xkb_mod_mask_t depressed = ((level & 1) ? shift : 0) | ((level & 2) ? levelThree : 0);
            xkb_state_update_mask(state, depressed, 0, caps ? lock : 0, 0, 0, 0);
            for (const Read &r : read) {
                // The one keysym with Caps Lock's capitalisation; a level of several keysyms
                // shows its first.
                xkb_keysym_t keysym = xkb_state_key_get_one_sym(state, r.code);
                if (keysym == XKB_KEY_NoSymbol) {
                    const xkb_keysym_t *syms = nullptr;
                    if (xkb_state_key_get_syms(state, r.code, &syms) > 0)
                        keysym = syms[0];
                }
                if (keysym != XKB_KEY_NoSymbol && keysym != XKB_KEY_VoidSymbol)
                    r.key->levels[level][caps] = symbolOf(keysym);
            }
        }
    }
    xkb_state_unref(state);

    int rightToLeft = 0;
    int leftToRight = 0;
    int greek = 0;
    bool thirdLevel = false;
    for (auto at = map.m_keys.constBegin(); at != map.m_keys.constEnd(); ++at) {
        if (!isCharacterPosition(at.key()))
            continue;
        const Key &key = *at;
        for (int level = 0; level < 2; ++level) {
            for (const QChar c : key.levels[level][0].text) {
                if (!c.isLetter())
                    continue;
                const QChar::Direction direction = c.direction();
                if (direction == QChar::DirR || direction == QChar::DirAL)
                    ++rightToLeft;
                else if (direction == QChar::DirL)
                    ++leftToRight;
                if (c.script() == QChar::Script_Greek)
                    ++greek;
            }
        }
        thirdLevel = thirdLevel || key.levels[2][0].keysym != key.levels[0][0].keysym;
    }
    map.m_rightToLeft = rightToLeft > leftToRight;
    map.m_greek = greek * 2 > rightToLeft + leftToRight;
    map.m_thirdLevel = levelThree && thirdLevel;
    map.m_capsLock = map.symbol("CAPS", Level{}).keysym == XKB_KEY_Caps_Lock;
    return map;
}

Symbol Keymap::symbol(const QByteArray &position, Level level) const
{
    const auto at = m_keys.constFind(position);
    if (at == m_keys.constEnd())
        return {};
    const bool altGr = level.altGr && m_thirdLevel;
    return at->levels[(level.shift ? 1 : 0) + (altGr ? 2 : 0)][level.capsLock ? 1 : 0];
}

bool Keymap::defines(const QByteArray &position) const
{
    const auto at = m_keys.constFind(position);
    if (at == m_keys.constEnd())
        return false;
    const int levels = m_thirdLevel ? 4 : 2;
    QStringList typed;
    for (int level = 0; level < levels; ++level) {
        const Symbol &symbol = at->levels[level][0];
        if (!symbol.shown.isEmpty())
            typed << symbol.shown;
    }
    if (typed.isEmpty() || position != "LSGT")
        return !typed.isEmpty();
    // Without AltGr, as on the other keys: the base keyboard gives it | and ¦ there too.
    typed = QStringList{at->levels[0][0].shown, at->levels[1][0].shown};
    for (auto other = m_keys.constBegin(); other != m_keys.constEnd(); ++other) {
        if (other.key() == position || !isCharacterPosition(other.key()))
            continue;
        for (int level = 0; level < 2; ++level)
            typed.removeAll(other->levels[level][0].shown);
    }
    return !typed.isEmpty();
}

QString Keymap::accentName(const Symbol &symbol) const
{
    const Accent *accent = symbol.dead ? accentOf(symbol.keysym) : nullptr;
    if (!accent) {
        char name[64] = {};
        if (symbol.dead && xkb_keysym_get_name(symbol.keysym, name, sizeof name) > 5)
            return QString::fromLatin1(name + 5).replace(u'_', u' '); // "dead_hook": "hook"
        return {};
    }
    const char *name = m_greek && accent->greekName ? accent->greekName : accent->name;
    return QCoreApplication::translate("KeyDescription", name);
}

QString Keymap::layoutName() const
{
    return fromId(m_id).name;
}

QList<quint32> Keymap::keysyms() const
{
    QList<quint32> all;
    for (const Key &key : m_keys) {
        for (const auto &level : key.levels) {
            for (const Symbol &symbol : level) {
                if (symbol.keysym && !all.contains(symbol.keysym))
                    all.append(symbol.keysym);
            }
        }
    }
    return all;
}

QByteArray Keymap::positionOf(quint32 keycode) const
{
    return m_positions.value(keycode);
}

} // namespace layouts
