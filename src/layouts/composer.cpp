// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/composer.h"

#include "text/bounded_file.h"

#include <QFile>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

namespace layouts {

namespace {

Q_LOGGING_CATEGORY(lcCompose, "glyphet.layouts.compose")

// A compose file is a few hundred KB (the largest of libx11-data some 300 KB).
constexpr qint64 LargestComposeFile = 4 * 1024 * 1024;

// The user's own compose files, in the order libxkbcommon looks for them.
QStringList userComposeFiles()
{
    QStringList files;
    const QString named = qEnvironmentVariable("XCOMPOSEFILE");
    if (!named.isEmpty())
        files << named;
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!config.isEmpty())
        files << config + QStringLiteral("/XCompose");
    else if (!qEnvironmentVariableIsEmpty("HOME"))
        files << qEnvironmentVariable("HOME") + QStringLiteral("/.config/XCompose");
    if (!qEnvironmentVariableIsEmpty("HOME"))
        files << qEnvironmentVariable("HOME") + QStringLiteral("/.XCompose");
    return files;
}

// The table of the user's own compose file, or of the locale's when the user has none. The
// user's file is read here, only when it is a regular file of at most LargestComposeFile (a FIFO
// or a device is never waited on); one that is not counts as none, and the locale's table is
// used (libxkbcommon would open it and wait, or read it to its end).
xkb_compose_table *composeTable(xkb_context *context, const QByteArray &locale)
{
    for (const QString &file : userComposeFiles()) {
        const text::bounded_file::Contents contents = text::bounded_file::read(file, LargestComposeFile);
        if (contents.status == text::bounded_file::Contents::Status::OpenFailed)
            continue; // none there: the next place, as libxkbcommon goes on
        if (contents.status == text::bounded_file::Contents::Status::Read)
            return xkb_compose_table_new_from_buffer(context, contents.bytes.constData(), size_t(contents.bytes.size()),
                                                     locale.constData(), XKB_COMPOSE_FORMAT_TEXT_V1,
                                                     XKB_COMPOSE_COMPILE_NO_FLAGS);
        qCWarning(lcCompose, "the compose file %s is not read: it is no regular file of at most %lld bytes",
                  qUtf8Printable(file), LargestComposeFile);
        break;
    }
    // The locale's own table, named by the locale as libxkbcommon finds it.
    static constexpr char localeTable[] = "include \"%L\"\n";
    return xkb_compose_table_new_from_buffer(context, localeTable, sizeof localeTable - 1, locale.constData(),
                                             XKB_COMPOSE_FORMAT_TEXT_V1, XKB_COMPOSE_COMPILE_NO_FLAGS);
}

QByteArray environmentLocale()
{
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

// The UTF-8 locales whose language or country a layout's name gives ("et": am_ET.UTF-8), those
// with a compose table of their own first, from the locales' directory of compose tables.
QList<QByteArray> languageLocales(const QString &layoutName)
{
    const char *dir = std::getenv("XLOCALEDIR");
    QFile file(QString::fromLocal8Bit(dir && *dir ? dir : "/usr/share/X11/locale") + QStringLiteral("/compose.dir"));
    if (layoutName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray language = layoutName.toLatin1().toLower();
    const QByteArray country = layoutName.toLatin1().toUpper();
    QList<QByteArray> own;
    QList<QByteArray> shared;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        if (fields.size() < 2 || fields[0].startsWith('#') || !fields[1].endsWith(".UTF-8"))
            continue;
        const QByteArray &locale = fields[1];
        const qsizetype bar = locale.indexOf('_');
        const qsizetype dot = locale.indexOf('.');
        if (bar < 0 || dot < bar)
            continue;
        if (locale.left(bar) != language && locale.mid(bar + 1, dot - bar - 1) != country)
            continue;
        (fields[0].startsWith("en_US.UTF-8/") ? shared : own).append(locale);
    }
    return own + shared;
}

} // namespace

bool isDeadKeysym(quint32 keysym)
{
    return keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_greek;
}

Composer::Composer(const QByteArray &locale, bool fallBack)
{
    m_context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (!m_context)
        return;
    xkb_context_set_log_level(m_context, XKB_LOG_LEVEL_CRITICAL);
    const QByteArray chosen = locale.isEmpty() ? environmentLocale() : locale;
    m_table = composeTable(m_context, chosen);
    if (!m_table && fallBack)
        m_table = composeTable(m_context, "en_US.UTF-8");
    if (m_table)
        m_state = xkb_compose_state_new(m_table, XKB_COMPOSE_STATE_NO_FLAGS);
}

Composer::~Composer()
{
    xkb_compose_state_unref(m_state);
    xkb_compose_table_unref(m_table);
    xkb_context_unref(m_context);
}

QList<QByteArray> Composer::candidateLocales(const QString &layoutName, const QByteArray &userLocale)
{
    return QList<QByteArray>{userLocale.isEmpty() ? environmentLocale() : userLocale} + languageLocales(layoutName);
}

QByteArray Composer::localeFor(const QString &layoutName, const QList<quint32> &keysyms, const QByteArray &userLocale)
{
    for (const QByteArray &locale : candidateLocales(layoutName, userLocale)) {
        if (Composer(locale, false).composesWith(keysyms))
            return locale;
    }
    return "en_US.UTF-8";
}

bool Composer::composesWith(const QList<quint32> &keysyms)
{
    for (const quint32 first : keysyms) {
        if (run({first}, nullptr) != Status::Composing)
            continue;
        for (const quint32 next : keysyms) {
            if (!QChar::isLetter(xkb_keysym_to_utf32(next)))
                continue;
            const Status status = run({first, next}, nullptr);
            if (status == Status::Composed || status == Status::Composing)
                return true;
        }
    }
    return false;
}

void Composer::reset()
{
    if (m_state)
        xkb_compose_state_reset(m_state);
    m_keys.clear();
    m_typed.clear();
}

// The keys fed from the start; `composed` takes the text of a finished composition.
Composer::Status Composer::run(const QList<quint32> &keysyms, QString *composed)
{
    if (!m_state)
        return Status::Nothing;
    xkb_compose_state_reset(m_state);
    Status status = Status::Nothing;
    for (const quint32 keysym : keysyms) {
        xkb_compose_state_feed(m_state, keysym);
        switch (xkb_compose_state_get_status(m_state)) {
        case XKB_COMPOSE_COMPOSING:
            status = Status::Composing;
            break;
        case XKB_COMPOSE_COMPOSED:
            status = Status::Composed;
            if (composed) {
                char utf8[64] = {};
                const int length = xkb_compose_state_get_utf8(m_state, utf8, sizeof utf8);
                *composed = QString::fromUtf8(utf8, qMin(length, int(sizeof utf8) - 1));
            }
            break;
        case XKB_COMPOSE_CANCELLED:
            status = Status::Cancelled;
            break;
        case XKB_COMPOSE_NOTHING:
            status = Status::Nothing;
            break;
        }
        if (status != Status::Composing)
            break;
    }
    xkb_compose_state_reset(m_state);
    return status;
}

// What a key types alone: a dead key its spacing accent, as it composes with the space bar.
QString Composer::alone(const Key &key)
{
    if (!isDeadKeysym(key.keysym))
        return key.typed;
    QString accent;
    if (run({key.keysym, SpaceKeysym}, &accent) == Status::Composed)
        return accent;
    return key.typed;
}

QString Composer::pendingText()
{
    QString text;
    for (const Key &key : m_typed)
        text += alone(key);
    return text;
}

QList<quint32> Composer::pendingKeysyms() const
{
    QList<quint32> keysyms;
    for (const Key &key : m_typed)
        keysyms.append(key.keysym);
    return keysyms;
}

// A key with nothing waiting before it but `before`, which goes in first.
Composer::Step Composer::feedFresh(const Key &key, const QString &before)
{
    QString composed;
    switch (run({key.keysym}, &composed)) {
    case Status::Composing:
        m_keys = m_typed = {key};
        return {Outcome::Pending, before};
    case Status::Composed:
        return {Outcome::Typed, before + composed};
    case Status::Nothing:
    case Status::Cancelled:
        break;
    }
    if (key.typed.isEmpty() && before.isEmpty())
        return {Outcome::Failed, QString()};
    return {Outcome::Typed, before + key.typed};
}

Composer::Step Composer::feed(quint32 keysym, const QString &typed)
{
    const Key key{keysym, typed};
    if (!m_state)
        return {typed.isEmpty() ? Outcome::Failed : Outcome::Typed, typed};
    if (m_keys.isEmpty())
        return feedFresh(key, QString());

    // The keys waiting and this one, in the order typed, then with the dead keys in every other
    // order (the new key last unless it is dead too): the first the table takes.
    QList<Key> keys = m_keys;
    keys.append(key);
    const bool newIsDead = isDeadKeysym(keysym);
    const qsizetype ordered = newIsDead ? keys.size() : keys.size() - 1;
    const bool allDead =
        std::all_of(keys.begin(), keys.begin() + ordered, [](const Key &k) { return isDeadKeysym(k.keysym); });
    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    do {
        QList<quint32> keysyms;
        for (const int i : order)
            keysyms.append(keys[i].keysym);
        QString composed;
        const Status status = run(keysyms, &composed);
        if (status == Status::Composing) {
            QList<Key> waiting;
            for (const int i : order)
                waiting.append(keys[i]);
            m_keys = waiting;
            m_typed.append(key);
            return {Outcome::Pending, QString()};
        }
        if (status == Status::Composed) {
            reset();
            return {Outcome::Typed, composed};
        }
    } while (allDead && ordered <= 4 && std::next_permutation(order.begin(), order.begin() + ordered));

    // Nothing composes: the keys waiting go in as they type alone, and this key starts afresh.
    const QString before = pendingText();
    reset();
    return feedFresh(key, before);
}

} // namespace layouts
