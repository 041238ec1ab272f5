// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/keymap.h"

#include "layouts/layout_list.h"
#include "layouts/layouts_log.h"

#include <xkbcommon/xkbcommon.h>

namespace layouts {

namespace {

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
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (!context)
        return map;
    xkb_context_set_log_level(context, XKB_LOG_LEVEL_CRITICAL);
    const QByteArray name = layout.name.toUtf8();
    const QByteArray variant = layout.variant.toUtf8();
    const xkb_rule_names names{"evdev", "pc105", name.constData(), variant.constData(), nullptr};
    xkb_keymap *keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap || xkb_keymap_num_layouts(keymap) == 0)
        qCWarning(lcLayouts) << "the layout" << id << "did not compile: the font's own keys are used";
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
