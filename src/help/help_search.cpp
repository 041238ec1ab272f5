// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_search.h"

#include "text/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace help {

namespace help_search {

// The order matters, as find() takes the first folder that has the book.
QStringList folders(const QString &executableDir, const QString &installedDir, const QString &xdgDataDirs)
{
    QStringList result;
    // Paths are cleaned before they are compared, so "/usr/share/glyphet/" and
    // "/usr/share/glyphet" count as one. A repeated folder keeps its earlier place.
    const auto add = [&result](const QString &folder) {
        if (folder.isEmpty())
            return;
        const QString clean = QDir::cleanPath(folder);
        if (!result.contains(clean))
            result.append(clean);
    };
    add(executableDir);
    add(installedDir);
    const QString dataDirs = xdgDataDirs.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : xdgDataDirs;
    for (const QString &dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Relative entries are to be ignored; they would depend on the current folder.
        if (QDir::isAbsolutePath(dir))
            add(dir + QLatin1String("/glyphet"));
    }
    return result;
}

QStringList defaultFolders()
{
    const QString executableDir = QCoreApplication::applicationDirPath();
    QStringList result =
        folders(executableDir, QStringLiteral(GLYPHET_HELP_DATADIR), qEnvironmentVariable("XDG_DATA_DIRS"));
    // The data folder as seen from the programs' folder, so that an installation moved to
    // another prefix (cmake --install --prefix, DESTDIR) still finds its own book first.
    const QString relative = QDir::cleanPath(executableDir + QStringLiteral("/" GLYPHET_HELP_RELATIVE_DATADIR));
    // Index 1 is just after the executable's folder, which folders() puts first, and ahead of the
    // installed folder. If the path is already listed it stays where it is.
    if (!result.contains(relative))
        result.insert(1, relative);
    return result;
}

QStringList translatedNames(const QString &fileName, const QStringList &languages)
{
    // Only the last dot starts the suffix, so "a.b.hlp" gives "a.b.el.hlp". A name without a dot,
    // or with only a leading one, gets the language at its end.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString suffix = dot > 0 ? fileName.mid(dot) : QString();
    QStringList names;
    for (const QString &language : languages) {
        // "zh-Hant-TW" offers zh_Hant_TW, then zh_Hant, then zh.
        QStringList parts = language.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        // "C" names no language, so there is no translation to look for.
        if (parts.isEmpty() || parts.first() == QLatin1String("C"))
            continue;
        for (; !parts.isEmpty(); parts.removeLast()) {
            const QString name = stem + QLatin1Char('.') + parts.join(QLatin1Char('_')) + suffix;
            // "el-GR" followed by "el" would offer the "el" name twice; the first place is kept.
            if (!names.contains(name))
                names.append(name);
        }
    }
    names.append(fileName);
    return names;
}

QString find(const QString &fileName, const QStringList &folders, const QStringList &languages)
{
    if (fileName.isEmpty())
        return {};
    // Neither the folders nor the languages are consulted for a path, and a relative one is taken
    // from the current folder.
    if (fileName.contains(QLatin1Char('/'))) {
        const QFileInfo path(fileName);
        return path.isFile() ? path.absoluteFilePath() : QString();
    }
    const QStringList names = translatedNames(fileName, languages);
    // Folders are the outer loop, so an untranslated book in an earlier folder wins over a
    // translated one in a later folder.
    for (const QString &folder : folders) {
        for (const QString &name : names) {
            const QFileInfo candidate(QDir(folder).filePath(name));
            if (candidate.isFile())
                return candidate.absoluteFilePath();
        }
    }
    return {};
}

bool allowedOnBus(const QString &fileName, const QStringList &folders)
{
    if (!fileName.contains(QLatin1Char('/')))
        return !fileName.isEmpty();
    // The canonical path has symbolic links and ".." resolved, so a link is judged by where its
    // target lies. It is empty when the file does not exist.
    const QString file = QFileInfo(fileName).canonicalFilePath();
    if (file.isEmpty())
        return false;
    const QString folder = QFileInfo(file).absolutePath();
    for (const QString &searched : folders) {
        // The searched folder is made canonical too, or one reached through a link would never
        // match. The folders must be equal: a file in a subfolder of one is refused.
        if (QFileInfo(searched).canonicalFilePath() == folder)
            return true;
    }
    return false;
}

} // namespace help_search

} // namespace help
