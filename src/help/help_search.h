// SPDX-License-Identifier: GPL-3.0-or-later
// Where the help viewer looks for a help file, and the look-up itself.
#pragma once

#include <QString>
#include <QStringList>

namespace help {

namespace help_search {

// The folders to look in, in order: the viewer's own folder, the installed data folder, then
// "glyphet" under each absolute entry of xdgDataDirs (a colon-separated list; empty means
// "/usr/local/share:/usr/share"). Repeated folders are listed once.
QStringList folders(const QString &executableDir, const QString &installedDir, const QString &xdgDataDirs);

// folders() for this process: its executable's folder, the installed data folder relative to
// it, the folder it was built to be installed with, and $XDG_DATA_DIRS.
QStringList defaultFolders();

// The names a book is looked for under, in order, for the reader's languages (as
// QLocale::uiLanguages gives them): "Glyphet.hlp" with "el-GR" gives Glyphet.el_GR.hlp,
// Glyphet.el.hlp, then Glyphet.hlp itself.
QStringList translatedNames(const QString &fileName, const QStringList &languages);

// The first existing file of that name in the folders, each folder offering its translations for
// the languages before the book itself (translatedNames). A name that holds a slash is a path
// and is taken as it stands. Empty when there is none.
QString find(const QString &fileName, const QStringList &folders, const QStringList &languages = {});

// Whether a client of the session bus may have the viewer open this book: a bare name, which
// is looked for in the folders, or a path to a file in one of them. Paths elsewhere (and so
// devices, FIFOs and the user's own files) are for the viewer's own command line only.
bool allowedOnBus(const QString &fileName, const QStringList &folders);

} // namespace help_search

} // namespace help
