#include "help/book_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace book_file {

namespace {

QString tooLarge(qint64 limit)
{
    return QStringLiteral("it is larger than %1").arg(QLocale::c().formattedDataSize(limit, 0));
}

} // namespace

Contents read(const QString &path, qint64 limit, bool followLink)
{
    Contents result;
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (!followLink)
        flags |= O_NOFOLLOW;
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        result.error = errno == ELOOP ? QStringLiteral("it is a symbolic link") : qt_error_string(errno);
        return result;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        result.error = qt_error_string(errno);
    } else if (!S_ISREG(st.st_mode)) {
        result.error = QStringLiteral("it is not a regular file");
    } else if (st.st_size > limit) {
        result.error = tooLarge(limit);
    } else {
        // The size fstat gave is a hint only (a file may grow meanwhile, or report 0): read to
        // the end, at most one byte past the limit.
        QByteArray bytes;
        qsizetype done = 0;
        while (done <= limit) {
            bytes.resize(qsizetype(std::min<qint64>(done + 64 * 1024, limit + 1)));
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result.error = qt_error_string(errno);
                break;
            }
            if (got == 0)
                break;
            done += got;
        }
        bytes.truncate(done);
        if (result.error.isEmpty() && done > limit)
            result.error = tooLarge(limit);
        else if (result.error.isEmpty())
            result.bytes = bytes;
    }
    ::close(fd);
    return result;
}

QString pictureFile(const QString &bookFolder, const QUrl &name)
{
    const QString path = name.path();
    if (bookFolder.isEmpty() || !name.scheme().isEmpty() || !name.host().isEmpty() || path.isEmpty()
        || QDir::isAbsolutePath(path))
        return {};
    const QString folder = QFileInfo(bookFolder).canonicalFilePath();
    const QString file = QFileInfo(QDir(bookFolder).filePath(path)).canonicalFilePath();
    const QString inside = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (folder.isEmpty() || file.isEmpty() || !file.startsWith(inside))
        return {};
    return file;
}

} // namespace book_file
