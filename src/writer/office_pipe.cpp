// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/office_pipe.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace writer {

namespace office_pipe {

namespace {

const QString namePrefix = QStringLiteral("glyphet-writer-");
constexpr int secretBytes = 16;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool isSecret(const QByteArray &text)
{
    if (text.size() != 2 * secretBytes)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// A folder of this user's that no one else can enter: made 0700, or, when it is there, neither
// a link nor anyone else's, and closed to others.
bool privateFolder(const QByteArray &path, QString *error)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot make %1: %2").arg(QFile::decodeName(path), systemError());
        return false;
    }
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        *error = QStringLiteral("%1 is not a folder of this user's").arg(QFile::decodeName(path));
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        *error = QStringLiteral("cannot close %1 to others: %2").arg(QFile::decodeName(path), systemError());
        return false;
    }
    return true;
}

// The secret in the file, or empty when there is none worth keeping.
QByteArray readSecret(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray text(2 * secretBytes + 2, '\0');
    struct stat info {};
    ssize_t length = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0)
        length = ::read(fd, text.data(), text.size());
    ::close(fd);
    text.truncate(qMax<ssize_t>(length, 0));
    text = text.trimmed();
    return isSecret(text) ? text : QByteArray();
}

} // namespace

QString socketPath(const QString &name)
{
    const char *folder = ::access("/tmp", W_OK) == 0 ? "/tmp" : "/var/tmp";
    return QStringLiteral("%1/OSL_PIPE_%2_%3").arg(QLatin1String(folder)).arg(::getuid()).arg(name);
}

Check check(const QString &path, QString *why)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT)
            return Check::Absent;
        *why = QStringLiteral("%1 cannot be checked: %2").arg(path, systemError());
        return Check::Refused;
    }
    if (S_ISLNK(info.st_mode))
        *why = QStringLiteral("%1 is a symbolic link, not the office's socket").arg(path);
    else if (!S_ISSOCK(info.st_mode))
        *why = QStringLiteral("%1 is not a socket").arg(path);
    else if (info.st_uid != ::geteuid())
        *why = QStringLiteral("%1 belongs to another account (uid %2)").arg(path).arg(info.st_uid);
    else
        return Check::Ours;
    return Check::Refused;
}

QString nameFile(const QString &runtimeDir, const QString &display)
{
    QString key = display;
    for (QChar &c : key)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'.' && c != u'-')
            c = u'_';
    return runtimeDir + QStringLiteral("/glyphet-writer/pipe-") + key.left(64);
}

namespace {

// The name kept in the name file; one that equals `refused` is replaced by a new one first.
QString keptName(const QString &refused, QString *error)
{
    // Qt checks that the runtime folder is this user's and closed to others, and makes a private
    // one when the session names none.
    const QString runtimeDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeDir.isEmpty()) {
        *error = QStringLiteral("no private runtime folder (XDG_RUNTIME_DIR) to keep the office's pipe name in");
        return {};
    }
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString file = nameFile(runtimeDir, display);
    const QByteArray path = QFile::encodeName(file);
    if (!privateFolder(QFile::encodeName(runtimeDir + QStringLiteral("/glyphet-writer")), error))
        return {};

    for (int attempt = 0; attempt < 3; ++attempt) {
        const QByteArray kept = readSecret(path);
        const bool replace = !kept.isEmpty() && namePrefix + QString::fromLatin1(kept) == refused;
        if (!kept.isEmpty() && !replace)
            return namePrefix + QString::fromLatin1(kept);

        // Written in full beside the file, then linked into place: a bridge that starts at the
        // same moment reads either no file or a whole one, and the first link wins.
        const quint64 random[2] = {QRandomGenerator::system()->generate64(), QRandomGenerator::system()->generate64()};
        const QByteArray secret = QByteArray(reinterpret_cast<const char *>(random), secretBytes).toHex();
        const QByteArray temporary = path + ".new" + QByteArray::number(::getpid());
        ::unlink(temporary.constData());
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            *error = QStringLiteral("cannot write %1: %2").arg(file, systemError());
            return {};
        }
        const QByteArray line = secret + '\n';
        const bool written = ::write(fd, line.constData(), line.size()) == line.size();
        ::close(fd);
        if (!written) {
            ::unlink(temporary.constData());
            *error = QStringLiteral("cannot write %1").arg(file);
            return {};
        }
        // A refused name is replaced whole; a bridge that renewed it meanwhile already did.
        if (replace)
            ::rename(temporary.constData(), path.constData());
        // A file there that holds no secret of ours goes.
        else if (::link(temporary.constData(), path.constData()) != 0 && errno == EEXIST && readSecret(path).isEmpty()
                 && ::unlink(path.constData()) == 0)
            ::link(temporary.constData(), path.constData());
        ::unlink(temporary.constData());
    }
    *error = QStringLiteral("cannot keep the office's pipe name in %1").arg(file);
    return {};
}

} // namespace

QString sessionName(QString *error)
{
    return keptName(QString(), error);
}

QString renewSessionName(const QString &refused, QString *error)
{
    return keptName(refused, error);
}

} // namespace office_pipe

} // namespace writer
