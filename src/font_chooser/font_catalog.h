// SPDX-License-Identifier: GPL-3.0-or-later
// The installed font families, their styles and sizes, as a font chooser offers them.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace font_chooser {

// One of the four styles a font value can hold, named as the family names it.
struct FontStyle {
    QString name;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontStyle &other) const = default;
};

class FontCatalog
{
public:
    // Reads the font database; the catalogue does not follow fonts installed later.
    FontCatalog();

    // Every family once, without the foundry suffixes of duplicates, sorted without regard to case.
    QStringList families() const { return m_families; }

    // The listed family that `name` stands for, compared without regard to case or a foundry
    // suffix; empty when no such family is installed.
    QString find(const QString &name) const;

    // Regular, italic, bold and bold italic, in that order. A style the family lacks is listed
    // under its plain name, as it is drawn slanted or emboldened.
    QList<FontStyle> styles(const QString &family) const;

    // Point sizes to offer: the family's own sizes, or the standard sizes for a scalable face.
    QList<int> sizes(const QString &family) const;

    // "Nimbus Sans [urw]" -> "Nimbus Sans".
    static QString withoutFoundry(const QString &family);

private:
    // The database's names (with suffixes) behind a listed family, or that of the face the font
    // engine draws for a name that is not installed.
    QStringList databaseNames(const QString &family) const;

    QStringList m_families;
    // Both keyed by the listed family in lower case.
    QHash<QString, QString> m_names;
    QHash<QString, QStringList> m_variants;
};

} // namespace font_chooser
