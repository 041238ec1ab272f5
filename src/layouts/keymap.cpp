// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/keymap.h"

#include "layouts/layout_list.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>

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

Q_LOGGING_CATEGORY(lcLayouts, "glyphet.layouts")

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

// What a dead key shows on its key: its accent as a spacing character.
QString deadKeyAccent(quint32 keysym)
{
    struct Accent {
        xkb_keysym_t keysym;
        char16_t shown;
    };
    static constexpr Accent accents[] = {
        {XKB_KEY_dead_grave, u'`'},          {XKB_KEY_dead_acute, u'\u00B4'},       {XKB_KEY_dead_circumflex, u'^'},
        {XKB_KEY_dead_tilde, u'~'},          {XKB_KEY_dead_perispomeni, u'\u1FC0'}, {XKB_KEY_dead_macron, u'\u00AF'},
        {XKB_KEY_dead_breve, u'\u02D8'},     {XKB_KEY_dead_abovedot, u'\u02D9'},    {XKB_KEY_dead_diaeresis, u'\u00A8'},
        {XKB_KEY_dead_abovering, u'\u02DA'}, {XKB_KEY_dead_doubleacute, u'\u02DD'}, {XKB_KEY_dead_caron, u'\u02C7'},
        {XKB_KEY_dead_cedilla, u'\u00B8'},   {XKB_KEY_dead_ogonek, u'\u02DB'},      {XKB_KEY_dead_iota, u'\u037A'},
        {XKB_KEY_dead_psili, u'\u1FBF'},     {XKB_KEY_dead_dasia, u'\u1FFE'},       {XKB_KEY_dead_stroke, u'/'},
        {XKB_KEY_dead_belowdot, u'.'},       {XKB_KEY_dead_belowcomma, u','},       {XKB_KEY_dead_currency, u'\u00A4'},
        {XKB_KEY_dead_lowline, u'_'},
    };
    for (const Accent &a : accents) {
        if (a.keysym == keysym)
            return QString(QChar(a.shown));
    }
    return QStringLiteral("\u25CC"); // a dotted circle: an accent of no spacing form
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
    if (keymap && xkb_keymap_num_layouts(keymap) > 0) {
        map.m_id = id;
        int rightToLeft = 0;
        int leftToRight = 0;
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
            const char *position = xkb_keymap_key_get_name(keymap, code);
            if (!position)
                continue;
            Key key;
            for (int level = 0; level < 2; ++level) {
                const xkb_keysym_t *syms = nullptr;
                if (xkb_keymap_key_get_syms_by_level(keymap, code, 0, level, &syms) != 1)
                    continue;
                Symbol &symbol = key.levels[level];
                symbol.keysym = syms[0];
                symbol.dead = isDead(syms[0]);
                symbol.text = symbol.dead ? QString() : textOf(syms[0]);
                symbol.shown = symbol.dead ? deadKeyAccent(syms[0]) : symbol.text;
                for (const QChar c : symbol.text) {
                    if (!c.isLetter())
                        continue;
                    const QChar::Direction direction = c.direction();
                    if (direction == QChar::DirR || direction == QChar::DirAL)
                        ++rightToLeft;
                    else if (direction == QChar::DirL)
                        ++leftToRight;
                }
            }
            map.m_keys.insert(QByteArray(position), key);
            map.m_positions.insert(code, QByteArray(position));
        }
        map.m_rightToLeft = rightToLeft > leftToRight;
    }
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return map;
}

Symbol Keymap::symbol(const QByteArray &position, bool upper) const
{
    const auto at = m_keys.constFind(position);
    return at == m_keys.constEnd() ? Symbol{} : at->levels[upper ? 1 : 0];
}

QByteArray Keymap::positionOf(quint32 keycode) const
{
    return m_positions.value(keycode);
}

} // namespace layouts
