// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard layouts installed on the system, as the Layout menu lists them.
#pragma once

#include <QList>
#include <QString>

namespace layouts {

struct Layout {
    QString name;        // "gr"
    QString variant;     // "polytonic", or empty
    QString description; // "Greek (polytonic)"

    // How the settings file names it: the name, with the variant in parentheses.
    QString id() const;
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
