#include "help/help_search.h"

#include "core/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace help_search {

QStringList folders(const QString &executableDir, const QString &installedDir, const QString &xdgDataDirs)
{
    QStringList result;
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
    QStringList result = folders(executableDir, QStringLiteral(GLYPHET_HELP_DATADIR), qEnvironmentVariable("XDG_DATA_DIRS"));
    // The data folder as seen from the programs' folder, so that an installation moved to
    // another prefix (cmake --install --prefix, DESTDIR) still finds its own book first.
    const QString relative = QDir::cleanPath(executableDir + QStringLiteral("/" GLYPHET_HELP_RELATIVE_DATADIR));
    if (!result.contains(relative))
        result.insert(1, relative);
    return result;
}

QString find(const QString &fileName, const QStringList &folders)
{
    if (fileName.isEmpty())
        return {};
    if (fileName.contains(QLatin1Char('/'))) {
        const QFileInfo path(fileName);
        return path.isFile() ? path.absoluteFilePath() : QString();
    }
    for (const QString &folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(fileName));
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}

} // namespace help_search
