// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/composer.h"

#include "text/bounded_file.h"

#include <QDir>
#include <QLoggingCategory>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <xkbcommon/xkbcommon-compose.h>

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
        const bounded_file::Contents contents = bounded_file::read(file, LargestComposeFile);
        if (contents.status == bounded_file::Contents::Status::OpenFailed)
            continue; // none there: the next place, as libxkbcommon goes on
        if (contents.status == bounded_file::Contents::Status::Read)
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

QByteArray userLocale()
{
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

} // namespace

Composer::Composer(const QByteArray &locale)
{
    m_context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (!m_context)
        return;
    xkb_context_set_log_level(m_context, XKB_LOG_LEVEL_CRITICAL);
    const QByteArray chosen = locale.isEmpty() ? userLocale() : locale;
    m_table = composeTable(m_context, chosen);
    if (!m_table)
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

void Composer::reset()
{
    if (m_state)
        xkb_compose_state_reset(m_state);
    m_pending = false;
}

Composer::Step Composer::feed(quint32 keysym, const QString &typed)
{
    if (!m_state)
        return {typed.isEmpty() ? Outcome::Failed : Outcome::Typed, typed};
    xkb_compose_state_feed(m_state, keysym);
    switch (xkb_compose_state_get_status(m_state)) {
    case XKB_COMPOSE_COMPOSING:
        m_pending = true;
        return {Outcome::Pending, QString()};
    case XKB_COMPOSE_COMPOSED: {
        char utf8[64] = {};
        const int length = xkb_compose_state_get_utf8(m_state, utf8, sizeof utf8);
        reset();
        return {Outcome::Typed, QString::fromUtf8(utf8, qMin(length, int(sizeof utf8) - 1))};
    }
    case XKB_COMPOSE_CANCELLED:
        reset();
        return {Outcome::Failed, typed};
    case XKB_COMPOSE_NOTHING:
        break;
    }
    m_pending = false;
    return {typed.isEmpty() ? Outcome::Failed : Outcome::Typed, typed};
}

} // namespace layouts
