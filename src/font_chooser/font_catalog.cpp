// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_chooser/font_catalog.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace font_chooser {

namespace {

// Turns the toolkit's font database into the families, styles and sizes a chooser lists. The
// constructor strips foundry suffixes and gathers the database names that then coincide under one
// lower-case key. The lookups reduce the name they are given to such a key, so callers may pass
// any spelling. Styles and sizes both go through databaseNames, which has an answer for names that
// are not installed as well.
constexpr int BoldWeight = 700;

// Index of a style among the four a font value can hold.
int slot(bool bold, bool italic)
{
    // Gives regular 0, italic 1, bold 2 and bold italic 3, the order in which styles lists them.
    return (bold ? 2 : 0) + (italic ? 1 : 0);
}

} // namespace

FontCatalog::FontCatalog()
{
    const QStringList all = QFontDatabase::families();
    for (const QString &family : all) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        const QString shown = withoutFoundry(family);
        const QString key = shown.toLower();
        // The first spelling met is the one listed; "Nimbus Sans [urw]" and a plain "Nimbus Sans"
        // share one entry and both become variants of it.
        if (!m_names.contains(key)) {
            m_names.insert(key, shown);
            m_families.append(shown);
        }
        m_variants[key].append(family);
    }
    std::sort(m_families.begin(), m_families.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

QString FontCatalog::find(const QString &name) const
{
    return m_names.value(withoutFoundry(name).trimmed().toLower());
}

QList<FontStyle> FontCatalog::styles(const QString &family) const
{
    struct Best {
        QString name;
        int score = -1;
    };
    std::array<Best, 4> best;
    for (const QString &db : databaseNames(family)) {
        const QStringList names = QFontDatabase::styles(db);
        for (const QString &style : names) {
            const int weight = QFontDatabase::weight(db, style);
            // Anything heavier than Normal (400) counts as bold: Medium at 500 scores 200006 in
            // the bold slot and loses to Bold at 700, which scores 4.
            const bool bold = weight > QFont::Normal;
            const bool italic = QFontDatabase::font(db, style, 12).italic();
            // Of several styles in one slot, the one nearest the plain weight wins, then the
            // shortest name: "Book" rather than "Condensed", "Bold" rather than "Condensed Bold".
            const int score = std::abs(weight - (bold ? BoldWeight : int(QFont::Normal))) * 1000 + int(style.size());
            // A score of -1 marks an empty slot, as a computed score is never negative.
            Best &b = best[slot(bold, italic)];
            if (b.score < 0 || score < b.score)
                b = {style, score};
        }
    }

    static const char *const plain[] = {"Regular", "Italic", "Bold", "Bold Italic"};
    QList<FontStyle> result;
    for (int i = 0; i < 4; ++i) {
        const QString name = best[i].score >= 0 ? best[i].name : QString::fromLatin1(plain[i]);
        // Undoes slot: 2 and 3 are bold, odd numbers italic.
        result.append({name, i >= 2, (i & 1) != 0});
    }
    return result;
}

QList<int> FontCatalog::sizes(const QString &family) const
{
    for (const QString &db : databaseNames(family)) {
        const QList<int> own = QFontDatabase::pointSizes(db);
        if (!own.isEmpty())
            return own;
    }
    return QFontDatabase::standardSizes();
}

QString FontCatalog::withoutFoundry(const QString &family)
{
    static const QRegularExpression suffix(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    QString name = family;
    name.remove(suffix);
    return name;
}

QStringList FontCatalog::databaseNames(const QString &family) const
{
    const QStringList known = m_variants.value(withoutFoundry(family).trimmed().toLower());
    if (!known.isEmpty())
        return known;
    return {QFontInfo(QFont(family)).family()};
}

} // namespace font_chooser
