// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/layout_list.h"

#include <QRegularExpression>
#include <algorithm>
#include <xkbcommon/xkbregistry.h>

namespace layouts {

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

QList<Layout> installedLayouts()
{
    QList<Layout> found;
    rxkb_context *context = rxkb_context_new(RXKB_CONTEXT_NO_FLAGS);
    if (!context)
        return found;
    if (rxkb_context_parse_default_ruleset(context)) {
        for (rxkb_layout *layout = rxkb_layout_first(context); layout; layout = rxkb_layout_next(layout)) {
            const char *variant = rxkb_layout_get_variant(layout);
            const char *description = rxkb_layout_get_description(layout);
            found.append({QString::fromUtf8(rxkb_layout_get_name(layout)), QString::fromUtf8(variant ? variant : ""),
                          QString::fromUtf8(description ? description : "")});
        }
    }
    rxkb_context_unref(context);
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
