// Where the help viewer looks for a help file, and the look-up itself.
#pragma once

#include <QString>
#include <QStringList>

namespace help_search {

// The folders to look in, in order: the viewer's own folder, the installed data folder, then
// "glyphet" under each absolute entry of xdgDataDirs (a colon-separated list; empty means
// "/usr/local/share:/usr/share"). Repeated folders are listed once.
QStringList folders(const QString &executableDir, const QString &installedDir, const QString &xdgDataDirs);

// folders() for this process: its executable's folder, the installed data folder relative to
// it, the folder it was built to be installed with, and $XDG_DATA_DIRS.
QStringList defaultFolders();

// The first existing file of that name in the folders; a name that holds a slash is a path
// and is taken as it stands. Empty when there is none.
QString find(const QString &fileName, const QStringList &folders);

} // namespace help_search
