// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/layout_list.h"

#include <QHash>
#include <QLocale>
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
    // decltype takes each type from the library's header without referring to the symbol itself,
    // so calls through the pointers are still checked against the real prototypes.
    decltype(&rxkb_context_new) contextNew = nullptr;
    decltype(&rxkb_context_parse_default_ruleset) parseDefaultRuleset = nullptr;
    decltype(&rxkb_layout_first) layoutFirst = nullptr;
    decltype(&rxkb_layout_next) layoutNext = nullptr;
    decltype(&rxkb_layout_get_name) layoutName = nullptr;
    decltype(&rxkb_layout_get_variant) layoutVariant = nullptr;
    decltype(&rxkb_layout_get_description) layoutDescription = nullptr;
    decltype(&rxkb_context_unref) contextUnref = nullptr;
    // The six pointers from here on are optional: isValid() does not ask for them, and without
    // them the layouts are listed with no languages or countries.
    decltype(&rxkb_layout_get_iso639_first) languageFirst = nullptr;
    decltype(&rxkb_iso639_code_next) languageNext = nullptr;
    decltype(&rxkb_iso639_code_get_code) languageCode = nullptr;
    decltype(&rxkb_layout_get_iso3166_first) countryFirst = nullptr;
    decltype(&rxkb_iso3166_code_next) countryNext = nullptr;
    decltype(&rxkb_iso3166_code_get_code) countryCode = nullptr;

    // Covers what readRegistry() calls unconditionally. With one of these missing it makes no
    // context and the list stays empty.
    bool isValid() const
    {
        return contextNew && parseDefaultRuleset && layoutFirst && layoutNext && layoutName && layoutVariant
            && layoutDescription && contextUnref;
    }
    // Languages and countries are switched on together: one missing function of the six turns both
    // off.
    bool hasCodes() const
    {
        return languageFirst && languageNext && languageCode && countryFirst && countryNext && countryCode;
    }
};

// The static is filled on the first call and kept, a failed dlopen() included, so there is no
// second attempt in the same run. The library is not closed again, which keeps the pointers valid
// until the process ends.
const Registry &registry()
{
    static const Registry opened = [] {
        Registry r;
        // RTLD_NOW resolves the library's own references here, so an unresolved one makes dlopen()
        // fail instead of ending the program at a later call. RTLD_LOCAL keeps its symbols out of
        // other libraries' lookups.
        void *library = dlopen("libxkbregistry.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return r;
        // Inside the lambda decltype(function) is a reference to the pointer, hence the
        // remove_reference before the cast. A symbol that is not found leaves null, which
        // isValid() and hasCodes() test for.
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
        bind(r.languageFirst, "rxkb_layout_get_iso639_first");
        bind(r.languageNext, "rxkb_iso639_code_next");
        bind(r.languageCode, "rxkb_iso639_code_get_code");
        bind(r.countryFirst, "rxkb_layout_get_iso3166_first");
        bind(r.countryNext, "rxkb_iso3166_code_next");
        bind(r.countryCode, "rxkb_iso3166_code_get_code");
        return r;
    }();
    return opened;
}

// Names in English and in the language's own words, once each.
void addName(QStringList &names, const QString &english, const QString &native)
{
    // The check is against the whole list, so a name that an earlier code of the same layout
    // brought in is dropped too.
    for (const QString &name : {english, native}) {
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
}

void addLanguage(Layout &layout, const char *code)
{
    // Qt answers AnyLanguage for a code it does not know; such a code adds nothing to the layout.
    const QLocale::Language language = QLocale::codeToLanguage(QString::fromLatin1(code));
    if (language == QLocale::AnyLanguage)
        return;
    addName(layout.languages, QLocale::languageToString(language), QLocale(language).nativeLanguageName());
}

void addCountry(Layout &layout, const char *code)
{
    const QLocale::Territory territory = QLocale::codeToTerritory(QString::fromLatin1(code));
    if (territory == QLocale::AnyTerritory)
        return;
    // In the country's likeliest language.
    addName(layout.countries, QLocale::territoryToString(territory),
            QLocale(QLocale::AnyLanguage, territory).nativeTerritoryName());
}

// Lower case without accents: "Français" and "francais" meet.
QString folded(const QString &text)
{
    QString plain;
    // Form D splits "ç" into "c" and a combining cedilla, and the cedilla is dropped as a
    // non-spacing mark. A letter without a decomposition, such as "ø", stays as it is.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c.toCaseFolded();
    }
    return plain;
}

// installedLayouts() stands outside the anonymous namespace and needs listed() before its
// definition; listed() needs readRegistry() in the same way.
QList<Layout> readRegistry();
const QList<Layout> &listed();

} // namespace

bool Layout::matches(const QString &query) const
{
    // Parentheses separate words, so the id "gr(polytonic)" gives "gr" and "polytonic", and "poly"
    // finds it. The query is folded and split in the same way, or the two sides could not meet.
    static const QRegularExpression separators(QStringLiteral("[\\s(),]+"));
    QStringList words;
    for (const QString &field : QStringList{description, id()} + languages + countries)
        words += folded(field).split(separators, Qt::SkipEmptyParts);
    // Each wanted word may be met by a different field, in any order. A query that is empty or
    // holds only separators has no words to fail on and matches every layout.
    for (const QString &wanted : folded(query).split(separators, Qt::SkipEmptyParts)) {
        if (std::none_of(words.begin(), words.end(), [&wanted](const QString &w) { return w.startsWith(wanted); }))
            return false;
    }
    return true;
}

QString Layout::id() const
{
    // fromId() takes this form apart, and commonLayouts() and the sort in readRegistry() compare
    // it with commonIds(), so a change here has to be made in all of them.
    return variant.isEmpty() ? name : name + QLatin1Char('(') + variant + QLatin1Char(')');
}

Layout fromId(const QString &id)
{
    // The variant is optional but not empty: "gr" and "gr(polytonic)" match, while "gr()" and "GR"
    // do not.
    static const QRegularExpression form(QStringLiteral("^([a-z][a-z0-9_-]*)(?:\\(([A-Za-z0-9_+-]+)\\))?$"));
    const QRegularExpressionMatch match = form.match(id);
    if (!match.hasMatch())
        return {};
    // Without parentheses the second capture is empty, which is how Layout marks a missing
    // variant. The description, languages and countries stay empty, as the registry is not
    // consulted.
    return {match.captured(1), match.captured(2), QString(), {}, {}};
}

const QStringList &commonIds()
{
    // The order counts: it is the order of commonLayouts() and the rank in readRegistry()'s sort.
    // Each entry must equal a Layout::id() exactly to be found.
    static const QStringList ids{QStringLiteral("gr"), QStringLiteral("gr(polytonic)"),
                                 QStringLiteral("il"), QStringLiteral("ara"),
                                 QStringLiteral("ru"), QStringLiteral("ua"),
                                 QStringLiteral("am"), QStringLiteral("ge")};
    return ids;
}

QList<Layout> commonLayouts(const QList<Layout> &installed)
{
    QList<Layout> common;
    // Walking the common ids, not the installed layouts, gives the result its order; an id that is
    // not installed is skipped.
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
    return listed();
}

namespace {

// The registry is read once a run.
const QList<Layout> &listed()
{
    // An empty result is kept as well, so a registry that could not be read stays empty until the
    // next run.
    static const QList<Layout> all = readRegistry();
    return all;
}

// Works in three passes: read the entries, let variants inherit codes from their layout, then
// sort. The later passes need the complete list.
QList<Layout> readRegistry()
{
    QList<Layout> found;
    const Registry &rxkb = registry();
    rxkb_context *context = rxkb.isValid() ? rxkb.contextNew(RXKB_CONTEXT_NO_FLAGS) : nullptr;
    if (!context)
        return found;
    // A failed parse leaves the list empty but still runs on to contextUnref(), so the context is
    // released on this path too.
    if (rxkb.parseDefaultRuleset(context)) {
        for (rxkb_layout *layout = rxkb.layoutFirst(context); layout; layout = rxkb.layoutNext(layout)) {
            const char *variant = rxkb.layoutVariant(layout);
            const char *description = rxkb.layoutDescription(layout);
            // fromUtf8() copies the registry's strings, so the entries outlive the context
            // released below. The variant is null for a plain layout and becomes an empty string.
            Layout entry{QString::fromUtf8(rxkb.layoutName(layout)),
                         QString::fromUtf8(variant ? variant : ""),
                         QString::fromUtf8(description ? description : ""),
                         {},
                         {}};
            if (rxkb.hasCodes()) {
                for (rxkb_iso639_code *c = rxkb.languageFirst(layout); c; c = rxkb.languageNext(c))
                    addLanguage(entry, rxkb.languageCode(c));
                for (rxkb_iso3166_code *c = rxkb.countryFirst(layout); c; c = rxkb.countryNext(c))
                    addCountry(entry, rxkb.countryCode(c));
            }
            found.append(entry);
        }
    }
    // A variant without languages or countries of its own is for its layout's.
    QHash<QString, qsizetype> base;
    // The plain layouts are indexed in a pass of their own, so that a variant finds its layout
    // wherever the two stand in the list.
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (found[i].variant.isEmpty())
            base.insert(found[i].name, i);
    }
    // The two lists are inherited separately: a variant with languages but no countries takes only
    // the countries. A plain layout finds itself here and is left unchanged.
    for (Layout &layout : found) {
        const qsizetype at = base.value(layout.name, -1);
        if (at < 0)
            continue;
        if (layout.languages.isEmpty())
            layout.languages = found[at].languages;
        if (layout.countries.isEmpty())
            layout.countries = found[at].countries;
    }
    rxkb.contextUnref(context);
    const QStringList &common = commonIds();
    // The position in commonIds(), or its size for the rest: "gr" ranks 0, "il" 2 and a layout
    // outside the eight ids 8, which puts it after them.
    const auto rank = [&common](const Layout &l) {
        const qsizetype at = common.indexOf(l.id());
        return at < 0 ? common.size() : at;
    };
    // Descriptions, compared by the user's locale, decide only between equal ranks. Entries that
    // are equal there too keep the registry's order, because the sort is stable.
    std::stable_sort(found.begin(), found.end(), [&rank](const Layout &a, const Layout &b) {
        const qsizetype ra = rank(a);
        const qsizetype rb = rank(b);
        if (ra != rb)
            return ra < rb;
        return a.description.localeAwareCompare(b.description) < 0;
    });
    return found;
}

} // namespace

} // namespace layouts
