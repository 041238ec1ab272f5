// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard layouts installed on the system, as the Layout menu lists them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace layouts {

struct Layout {
    QString name;          // "gr"
    QString variant;       // "polytonic", or empty
    QString description;   // "Greek (polytonic)"
    QStringList languages; // the languages it is for, in English and in their own ("Greek", "Ελληνικά")
    QStringList countries; // the countries, likewise ("Greece", "Ελλάδα")

    // How the settings file names it: the name, with the variant in parentheses.
    QString id() const;
    // Whether every word of a search ("greek poly", "Deutsch", "canada") begins a word of its
    // description, id, languages or countries, whatever the case and accents.
    bool matches(const QString &query) const;
};

// The layout and variant an id names; an empty name for an id that is not of that form.
Layout fromId(const QString &id);

// Every layout and variant of xkb-data's rules, the common ones (commonIds) first, then the others
// by description. Reads the rules' registry: tens of milliseconds, for when the menu is first opened.
QList<Layout> installedLayouts();

// The layouts of other scripts the menu lists first, the one list of them: the docs that name them
// are checked against it (tests/test_docs_agree.sh).
const QStringList &commonIds();

// Those of the common layouts that are among the installed ones, in commonIds' order.
QList<Layout> commonLayouts(const QList<Layout> &installed);

} // namespace layouts
