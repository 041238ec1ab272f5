// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/book_file.h"

#include "text/bounded_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <cerrno>

namespace help {

namespace book_file {

namespace {

// Reads a book's file within a size limit, turning each failure into a message for the user, and
// resolves a picture's name to a path inside the book's folder. The two jobs are independent: the
// path lookup reads no contents, and an empty path means the picture is refused or missing.
QString tooLarge(qint64 limit)
{
    return QCoreApplication::translate("book_file", "it is larger than %1")
        .arg(QLocale::c().formattedDataSize(limit, 0));
}

} // namespace

Contents read(const QString &path, qint64 limit, bool followLink)
{
    Contents result;
    text::bounded_file::Contents file = text::bounded_file::read(path, limit, followLink);
    switch (file.status) {
    case text::bounded_file::Contents::Status::Read:
        result.bytes = std::move(file.bytes);
        break;
    // ELOOP gets a message of its own; other open errors use the system's text.
    case text::bounded_file::Contents::Status::OpenFailed:
        result.error = file.error == ELOOP ? QCoreApplication::translate("book_file", "it is a symbolic link")
                                           : qt_error_string(file.error);
        break;
    case text::bounded_file::Contents::Status::NotAFile:
        result.error = QCoreApplication::translate("book_file", "it is not a regular file");
        break;
    case text::bounded_file::Contents::Status::TooLarge:
        result.error = tooLarge(limit);
        break;
    case text::bounded_file::Contents::Status::ReadFailed:
        result.error = qt_error_string(file.error);
        break;
    }
    return result;
}

QString pictureFile(const QString &bookFolder, const QUrl &name)
{
    const QString path = name.path();
    if (bookFolder.isEmpty() || !name.scheme().isEmpty() || !name.host().isEmpty() || path.isEmpty()
        || QDir::isAbsolutePath(path))
        return {};
    // Canonical paths have links and ".." resolved, so the comparison sees where the file really
    // lies; a path that does not exist comes back empty.
    const QString folder = QFileInfo(bookFolder).canonicalFilePath();
    const QString file = QFileInfo(QDir(bookFolder).filePath(path)).canonicalFilePath();
    // The closing slash keeps "/books/ab/x.png" from passing as inside "/books/a".
    const QString inside = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // The folder must be tested for empty as well: `inside` would then be "/", which begins every
    // absolute path.
    if (folder.isEmpty() || file.isEmpty() || !file.startsWith(inside))
        return {};
    return file;
}

} // namespace book_file

} // namespace help
