// SPDX-License-Identifier: GPL-3.0-or-later
// The folders a program or file is looked up in: absolute, cleaned, each once, in order.
#pragma once

#include <QDir>
#include <QStringList>

namespace platform {

namespace folder_list {

// Appends folder to folders when it is absolute and not there yet.
inline void append(QStringList &folders, const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    if (QDir::isAbsolutePath(clean) && !folders.contains(clean))
        folders.append(clean);
}

} // namespace folder_list

} // namespace platform
