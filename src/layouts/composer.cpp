// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/composer.h"

#include <clocale>
#include <cstdlib>
#include <xkbcommon/xkbcommon-compose.h>

namespace layouts {

namespace {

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
    m_table = xkb_compose_table_new_from_locale(m_context, chosen.constData(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (!m_table)
        m_table = xkb_compose_table_new_from_locale(m_context, "en_US.UTF-8", XKB_COMPOSE_COMPILE_NO_FLAGS);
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
