// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/layout_list.h"

#include <QRegularExpression>
#include <algorithm>
#include <dlfcn.h>
#include <type_traits>
#include <xkbcommon/xkbregistry.h>

namespace layouts {

namespace {

// libxkbregistry, opened when the layouts are first listed: it brings libxml2, which start-up
// would otherwise map and relocate for a menu that may never open (app/start_up.h has the figure).
struct Registry {
    decltype(&rxkb_context_new) contextNew = nullptr;
    decltype(&rxkb_context_parse_default_ruleset) parseDefaultRuleset = nullptr;
    decltype(&rxkb_layout_first) layoutFirst = nullptr;
    decltype(&rxkb_layout_next) layoutNext = nullptr;
    decltype(&rxkb_layout_get_name) layoutName = nullptr;
    decltype(&rxkb_layout_get_variant) layoutVariant = nullptr;
    decltype(&rxkb_layout_get_description) layoutDescription = nullptr;
    decltype(&rxkb_context_unref) contextUnref = nullptr;

    bool isValid() const
    {
        return contextNew && parseDefaultRuleset && layoutFirst && layoutNext && layoutName && layoutVariant
            && layoutDescription && contextUnref;
    }
};

const Registry &registry()
{
    static const Registry opened = [] {
        Registry r;
        void *library = dlopen("libxkbregistry.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return r;
        const auto bind = [library](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        };
        bind(r.contextNew, "rxkb_context_new");
        bind(r.parseDefaultRuleset, "rxkb_context_parse_default_ruleset");
        bind(r.layoutFirst, "rxkb_layout_first");
        bind(r.layoutNext, "rxkb_layout_next");
        bind(r.layoutName, "rxkb_layout_get_name");
        bind(r.layoutVariant, "rxkb_layout_get_variant");
        bind(r.layoutDescription, "rxkb_layout_get_description");
        bind(r.contextUnref, "rxkb_context_unref");
        return r;
    }();
    return opened;
}

} // namespace

QString Layout::id() const
{
    return variant.isEmpty() ? name : name + QLatin1Char('(') + variant + QLatin1Char(')');
}

Layout fromId(const QString &id)
{
    static const QRegularExpression form(QStringLiteral("^([a-z][a-z0-9_-]*)(?:\\(([A-Za-z0-9_+-]+)\\))?$"));
    const QRegularExpressionMatch match = form.match(id);
    if (!match.hasMatch())
        return {};
    return {match.captured(1), match.captured(2), QString()};
}

const QStringList &commonIds()
{
    static const QStringList ids{QStringLiteral("gr"), QStringLiteral("gr(polytonic)"),
                                 QStringLiteral("il"), QStringLiteral("ara"),
                                 QStringLiteral("ru"), QStringLiteral("ua"),
                                 QStringLiteral("am"), QStringLiteral("ge")};
    return ids;
}

QList<Layout> commonLayouts(const QList<Layout> &installed)
{
    QList<Layout> common;
    for (const QString &id : commonIds()) {
        const auto found =
            std::find_if(installed.begin(), installed.end(), [&id](const Layout &l) { return l.id() == id; });
        if (found != installed.end())
            common.append(*found);
    }
    return common;
}

QList<Layout> installedLayouts()
{
    QList<Layout> found;
    const Registry &rxkb = registry();
    rxkb_context *context = rxkb.isValid() ? rxkb.contextNew(RXKB_CONTEXT_NO_FLAGS) : nullptr;
    if (!context)
        return found;
    if (rxkb.parseDefaultRuleset(context)) {
        for (rxkb_layout *layout = rxkb.layoutFirst(context); layout; layout = rxkb.layoutNext(layout)) {
            const char *variant = rxkb.layoutVariant(layout);
            const char *description = rxkb.layoutDescription(layout);
            found.append({QString::fromUtf8(rxkb.layoutName(layout)), QString::fromUtf8(variant ? variant : ""),
                          QString::fromUtf8(description ? description : "")});
        }
    }
    rxkb.contextUnref(context);
    const QStringList &common = commonIds();
    const auto rank = [&common](const Layout &l) {
        const qsizetype at = common.indexOf(l.id());
        return at < 0 ? common.size() : at;
    };
    std::stable_sort(found.begin(), found.end(), [&rank](const Layout &a, const Layout &b) {
        const qsizetype ra = rank(a);
        const qsizetype rb = rank(b);
        if (ra != rb)
            return ra < rb;
        return a.description.localeAwareCompare(b.description) < 0;
    });
    return found;
}

} // namespace layouts
