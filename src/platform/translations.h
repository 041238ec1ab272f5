// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the user interface's translation for a locale: Glyphet's own catalogue and Qt's.
#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

namespace platform {

namespace translations {

// Where Glyphet's catalogues (glyphet_<language>.qm) are looked for, first match first: beside
// the program (the build), the data folder as seen from the program's folder, the installed one.
QStringList folders(const QString &executableDir);

// Installs into `app` the catalogue for `locale` found first in `folders`, and Qt's own
// translations of its standard dialogs' texts from Qt's translations folder. The C and English
// locales have none: the texts stay as written. Returns whether Glyphet's catalogue was found.
bool install(QCoreApplication &app, const QLocale &locale, const QStringList &folders);

} // namespace translations

} // namespace platform
