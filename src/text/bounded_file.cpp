// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/bounded_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace text {

namespace bounded_file {

Contents read(const QString &path, qint64 limit, bool followLink)
{
    Contents result;
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (!followLink)
        flags |= O_NOFOLLOW;
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        result.status = Contents::Status::ReadFailed;
        result.error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        result.status = Contents::Status::NotAFile;
    } else {
        result.permissions = int(st.st_mode & 0777);
        result.status = Contents::Status::TooLarge;
        if (st.st_size <= limit) {
            // The size fstat gave is a hint only (a file may grow meanwhile, or report 0): read
            // to the end, at most one byte past the limit.
            QByteArray bytes;
            qsizetype done = 0;
            bool failed = false;
            while (done <= limit) {
                bytes.resize(qsizetype(std::min<qint64>(done + 64 * 1024, limit + 1)));
                const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0) {
                    result.status = Contents::Status::ReadFailed;
                    result.error = errno;
                    failed = true;
                    break;
                }
                if (got == 0)
                    break;
                done += got;
            }
            if (!failed && done <= limit) {
                bytes.truncate(done);
                result.status = Contents::Status::Read;
                result.bytes = std::move(bytes);
            }
        }
    }
    ::close(fd);
    return result;
}

} // namespace bounded_file

} // namespace text
