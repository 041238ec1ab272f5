// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/private_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace text {

namespace private_file {

namespace {

bool isTrustedOwner(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

// Whether no other account can change what a folder on the way holds: the user or root owns it
// and nobody else may write in it, or it is sticky (as /tmp is), where nobody may replace
// another's entry and the owner of the entry passed next is what counts.
bool isTrustedWay(const struct stat &st)
{
    return isTrustedOwner(st.st_uid) && ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0);
}

// The file an absolute path leads to, followed one name at a time as the kernel would, provided
// that no other account could have changed the way: every folder passed is trusted and every link
// followed is the user's or root's. Nothing when the way is not, or leads nowhere.
std::optional<QByteArray> trustedWay(const QByteArray &path)
{
    constexpr int maxLinks = 40; // as the kernel's limit
    struct stat st;
    if (!path.startsWith('/') || ::stat("/", &st) != 0 || !isTrustedWay(st))
        return std::nullopt;
    QByteArrayList pending = path.split('/');
    QByteArray resolved; // empty for the root
    int links = 0;
    while (!pending.isEmpty()) {
        const QByteArray name = pending.takeFirst();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            resolved.truncate(std::max<qsizetype>(resolved.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray next = resolved + '/' + name;
        if (::lstat(next.constData(), &st) != 0)
            return std::nullopt;
        if (S_ISLNK(st.st_mode)) {
            if (!isTrustedOwner(st.st_uid) || ++links > maxLinks)
                return std::nullopt;
            QByteArray linked(qsizetype(PATH_MAX), Qt::Uninitialized);
            const ssize_t length = ::readlink(next.constData(), linked.data(), size_t(linked.size()));
            if (length <= 0 || length >= linked.size())
                return std::nullopt;
            linked.truncate(length);
            if (linked.startsWith('/'))
                resolved.clear();
            pending = linked.split('/') + pending;
            continue;
        }
        if (!pending.isEmpty() && !(S_ISDIR(st.st_mode) && isTrustedWay(st)))
            return std::nullopt;
        resolved = next;
    }
    return resolved.isEmpty() ? QByteArray("/") : resolved;
}

bool makeFolders(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat st;
    if (::stat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        errno = ENOTDIR; // the caller's reason
        return false;
    }
    if (errno != ENOENT)
        return false;
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash > 0 && !makeFolders(folder.first(slash)))
        return false;
    return ::mkdir(path.constData(), 0700) == 0
        || (errno == EEXIST && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode));
}

// The folder of the file that path leads to, when it is one to write in.
std::optional<QString> writableTarget(const QString &path)
{
    if (!makeFolder(QFileInfo(path).absolutePath()))
        return std::nullopt;
    const std::optional<QString> file = target(path);
    if (!file || !isOwnFolder(QFileInfo(*file).absolutePath()))
        return std::nullopt;
    return file;
}

} // namespace

std::optional<QString> target(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    struct stat st;
    if (::lstat(QFile::encodeName(absolute).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return absolute;
    const std::optional<QByteArray> resolved = trustedWay(QFile::encodeName(absolute));
    if (!resolved)
        return std::nullopt;
    return QFile::decodeName(*resolved);
}

bool isOwnFolder(const QString &folder)
{
    const std::optional<QByteArray> resolved = trustedWay(QFile::encodeName(QFileInfo(folder).absoluteFilePath()));
    struct stat st;
    return resolved && ::stat(resolved->constData(), &st) == 0 && S_ISDIR(st.st_mode) && isTrustedOwner(st.st_uid)
        && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool makeFolder(const QString &folder)
{
    return makeFolders(QFileInfo(folder).absoluteFilePath()) && isOwnFolder(folder);
}

Replacement::Replacement(const QString &finalPath, QByteArrayView bytes, std::optional<mode_t> permissions, qint64 room)
    : m_finalPath(QFile::encodeName(finalPath))
{
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        QString tag(temporaryTagLength, Qt::Uninitialized);
        for (QChar &c : tag) {
            static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
            c = QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        }
        m_path = QFile::encodeName(finalPath + QLatin1String(temporaryMark) + tag);
        fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        m_path.clear();
        return;
    }
    bool written = !permissions || ::fchmod(fd, *permissions) == 0;
    if (written && room >= 0 && bytes.size() > room) {
        writeAll(fd, bytes.first(room));
        errno = ENOSPC; // as a full disk would say
        written = false;
    }
    written = written && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!closed || !written) {
        const int reason = written ? errno : writeError; // kept for the caller's error
        discard();
        errno = reason;
    }
}

Replacement::~Replacement()
{
    discard();
}

bool Replacement::commit()
{
    if (!isValid())
        return false;
    if (::rename(m_path.constData(), m_finalPath.constData()) != 0) {
        discard();
        return false;
    }
    m_path.clear();
    return true;
}

void Replacement::discard()
{
    const int error = errno;
    if (!m_path.isEmpty())
        ::unlink(m_path.constData());
    m_path.clear();
    errno = error;
}

bool replace(const QString &path, QByteArrayView bytes)
{
    const std::optional<QString> file = writableTarget(path);
    if (!file)
        return false;
    struct stat st;
    std::optional<mode_t> permissions;
    if (::lstat(QFile::encodeName(*file).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return false;
        permissions = st.st_mode & 07777;
    }
    Replacement replacement(*file, bytes, permissions);
    return replacement.commit();
}

int openToAppend(const QString &path)
{
    if (!makeFolder(QFileInfo(path).absolutePath()))
        return -1;
    // Never following a link, never waiting on a FIFO.
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
        || ((st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t done = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes = bytes.sliced(done);
    }
    return true;
}

} // namespace private_file

} // namespace text
