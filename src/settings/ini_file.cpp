// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include "settings/ini_rules.h"
#include "settings/settings_log.h"
#include "text/bounded_file.h"
#include "text/cp1252.h"
#include "text/private_file.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

const IniFile::Faults noFaults{};

enum class State { Missing, Parsed, Unparseable, Unreadable, NotAFile };

struct Contents {
    State state = State::Missing;
    QByteArray text;                   // when Parsed: the file as UTF-8
    bool windows1252 = false;          // when Parsed: text was converted from the file's own bytes
    QByteArray bytes;                  // the file's own bytes, when it was read
    std::optional<mode_t> permissions; // when it is a regular file
};

// Reads the file at filePath itself: a link there (one put in place since it was looked at) is
// not followed and reads as no regular file.
Contents load(const QString &filePath)
{
    text::bounded_file::Contents file = text::bounded_file::read(filePath, IniFile::maxFileSize, false);
    Contents contents;
    if (file.permissions >= 0)
        contents.permissions = mode_t(file.permissions);
    switch (file.status) {
    case text::bounded_file::Contents::Status::OpenFailed:
        contents.state = file.error == ENOENT ? State::Missing
            : file.error == ELOOP             ? State::NotAFile
                                              : State::Unreadable;
        return contents;
    case text::bounded_file::Contents::Status::NotAFile:
        contents.state = State::NotAFile;
        return contents;
    case text::bounded_file::Contents::Status::ReadFailed:
        contents.state = State::Unreadable;
        return contents;
    case text::bounded_file::Contents::Status::TooLarge:
        contents.state = State::Unparseable;
        return contents;
    case text::bounded_file::Contents::Status::Read:
        break;
    }
    contents.state = State::Unparseable;
    contents.bytes = std::move(file.bytes);
    if (ini_rules::isParseable(contents.bytes)) {
        contents.state = State::Parsed;
        contents.text = contents.bytes;
    } else if (!contents.bytes.contains('\0')) {
        // Text that is no UTF-8 was written in the 8-bit encoding the program's characters use.
        contents.state = State::Parsed;
        contents.windows1252 = true;
        contents.text = text::cp1252::toUnicode(contents.bytes).toUtf8();
    }
    return contents;
}

const QLatin1String temporaryMark(text::private_file::Replacement::temporaryMark);
constexpr int temporaryTagLength = text::private_file::Replacement::temporaryTagLength;

bool isTemporaryOf(QStringView entry, QStringView name)
{
    if (entry.size() != name.size() + temporaryMark.size() + temporaryTagLength || !entry.startsWith(name)
        || !entry.sliced(name.size()).startsWith(temporaryMark))
        return false;
    for (QChar c : entry.last(temporaryTagLength)) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

// Removes what a write killed before its rename left in the folder: temporaries of the named files,
// regular files of ours with the names a private_file::Replacement gives. Nothing else is touched.
void removeLeftovers(const QString &folder, const QStringList &names)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (std::none_of(names.begin(), names.end(), [&](const QString &name) { return isTemporaryOf(entry, name); }))
            continue;
        const QByteArray path = QFile::encodeName(folder + u'/' + entry);
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
}

QString notOwnFolder()
{
    return QCoreApplication::translate("IniFile", "its folder is not yours alone: another account may write in it");
}

// Renames a complete new file to its final path, with the steps a test stops a write at.
bool commitFile(text::private_file::Replacement &file, const IniFile::Faults &faults)
{
    if (!file.isValid())
        return false;
    faults.reached(IniFile::Step::Written);
    if (!file.commit())
        return false;
    faults.reached(IniFile::Step::Renamed);
    return true;
}

} // namespace

// The kernel's lock on a small regular file of the user's: it goes with its holder, however that
// ends. The file is removed on release, while still locked; one that a waiter locks after its
// removal (or after another file took its name) is not the lock, and the waiter opens the name
// again.
class IniFile::Lock
{
public:
    Lock(const QString &path, const Faults &faults)
        : m_path(QFile::encodeName(path))
        , m_faults(faults)
    {
    }
    ~Lock()
    {
        if (m_fd < 0)
            return;
        ::unlink(m_path.constData());
        m_faults.reached(Step::Unlinked);
        ::close(m_fd);
    }
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

    // Whether the lock is had within timeoutMs; false at once when something other than a small
    // regular file of the user's stands at the name.
    bool acquire(int timeoutMs)
    {
        const QDeadlineTimer deadline(std::max(timeoutMs, 0));
        for (;;) {
            // Never following a link, never waiting on a FIFO, never able to change a byte.
            const int fd =
                ::open(m_path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == ELOOP || errno == EISDIR)
                    errno = ENOLCK; // a link or a folder at the lock's name
                return false;
            }
            struct stat held;
            if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid()
                || held.st_size > maxLockFileSize) {
                ::close(fd);
                errno = ENOLCK;
                return false;
            }
            m_faults.reached(Step::Opened);
            bool locked = false;
            for (;;) {
                if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                    locked = true;
                    break;
                }
                if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
                    break;
                QThread::msleep(std::min<qint64>(10, std::max<qint64>(deadline.remainingTime(), 1)));
            }
            if (!locked) {
                const int error = errno;
                ::close(fd);
                errno = error;
                return false;
            }
            struct stat named;
            if (::lstat(m_path.constData(), &named) == 0 && named.st_dev == held.st_dev
                && named.st_ino == held.st_ino) {
                m_fd = fd;
                m_faults.reached(Step::Locked);
                return true;
            }
            ::close(fd); // released and removed by its holder meanwhile
        }
    }

private:
    QByteArray m_path;
    const Faults &m_faults;
    int m_fd = -1;
};

namespace {

QString shownPath(const QString &path)
{
    const QString home = QDir::homePath();
    return home != u"/" && path.startsWith(home + u'/') ? u'~' + path.sliced(home.size()) : path;
}

} // namespace

WriteError::WriteError(const QString &fileName, const QString &path, const QString &reason)
    : text::UserError(QCoreApplication::translate("IniFile", "Unable to write to %1").arg(fileName),
                      shownPath(path) + QStringLiteral(": ") + reason)
{
}

IniFile::IniFile(const QString &fileName, const Faults *faults)
    : m_fileName(fileName)
    , m_faults(faults ? faults : &noFaults)
{
}

QString IniFile::fileName() const
{
    return m_fileName;
}

QString IniFile::path() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + m_fileName;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const std::optional<QString> target = text::private_file::target(path());
    const Contents contents = target ? load(*target) : Contents();
    if (!target)
        qCWarning(lcSettings) << path() << "is a link another account could have planted: its defaults are used";
    else if (contents.state != State::Parsed && contents.state != State::Missing)
        qCWarning(lcSettings) << *target << "cannot be read as a settings file: its defaults are used";
    if (contents.state != State::Parsed)
        return def;
    QString value = ini_rules::findValue(contents.text, section, key).value_or(def);
    if (value.size() > maxTextLength) {
        // Never split a character made of a surrogate pair.
        value.truncate(value[maxTextLength - 1].isHighSurrogate() ? maxTextLength - 1 : maxTextLength);
    }
    return value;
}

qint32 IniFile::readInteger(const QString &section, const QString &key, qint32 def) const
{
    return ini_rules::parseNumber(readString(section, key, QString())).value_or(def);
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break would split the value over two lines; it is refused rather than changed.
    if (!ini_rules::isStorable(section, key, value))
        fail(QCoreApplication::translate("IniFile", "a value of more than one line cannot be stored"));
    const Batch batch(*this);
    store(section, key, value);
}

void IniFile::writeInteger(const QString &section, const QString &key, qint32 value)
{
    writeString(section, key, ini_rules::numberText(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, ini_rules::flagText(value));
}

IniFile::Batch::Batch(IniFile &ini)
    : m_ini(ini)
{
    if (ini.m_locked)
        return; // inside a batch of the same store, which holds the lock already
    m_lock = ini.lock();
    ini.m_locked = true;
}

IniFile::Batch::~Batch()
{
    if (m_lock)
        m_ini.m_locked = false;
}

std::unique_ptr<IniFile::Lock> IniFile::lock() const
{
    const QString filePath = path();
    const QFileInfo info(filePath);
    const QString folder = info.absolutePath();
    if (!text::private_file::makeFolder(folder)) {
        if (QFileInfo(folder).isDir())
            fail(notOwnFolder());
        fail();
    }
    auto lockFile = std::make_unique<Lock>(filePath + QStringLiteral(".lock"), *m_faults);
    if (!lockFile->acquire(m_faults->lockWait())) {
        if (errno == EWOULDBLOCK)
            fail(QCoreApplication::translate("IniFile", "another Glyphet is writing it"));
        if (errno == ENOLCK)
            fail(QCoreApplication::translate("IniFile", "%1.lock is not a lock file of yours").arg(info.fileName()));
        fail();
    }
    // No other write runs now: any temporary of ours here is a leftover.
    removeLeftovers(folder, {info.fileName(), info.fileName() + QStringLiteral(".bak")});
    return lockFile;
}

void IniFile::store(const QString &section, const QString &key, const QString &value) const
{
    const QString filePath = path();
    const QString backupPath = filePath + QStringLiteral(".bak");

    // A trusted symlink stays: the file it points to is replaced in its own folder. Any other
    // link, and one that leads nowhere or to no regular file, is refused rather than replaced by a
    // file of our own.
    const std::optional<QString> resolved = text::private_file::target(filePath);
    if (!resolved) {
        fail(QCoreApplication::translate("IniFile",
                                         "a link not followed: another account could change it, or it leads nowhere"));
    }
    const QString target = *resolved;
    const QFileInfo info(filePath);
    if (info.isSymLink()) {
        if (target == QFileInfo(backupPath).canonicalFilePath())
            fail(QCoreApplication::translate("IniFile", "a link to its own backup"));
        const QFileInfo targetInfo(target);
        if (targetInfo.absolutePath() != info.absolutePath()) {
            // The file it points to is written in a folder of the user's own too.
            if (!text::private_file::isOwnFolder(targetInfo.absolutePath()))
                fail(notOwnFolder());
            removeLeftovers(targetInfo.absolutePath(), {targetInfo.fileName()});
        }
    }

    const Contents contents = load(target);
    // As a read-only file says: this file is not to be changed.
    if (contents.state != State::Missing
        && ::faccessat(AT_FDCWD, QFile::encodeName(target).constData(), W_OK, AT_EACCESS) != 0)
        fail();

    switch (contents.state) {
    case State::Parsed: {
        QByteArray edited = ini_rules::withValue(contents.text, section, key, value);
        const bool staysWindows1252 =
            contents.windows1252 && text::cp1252::fits(section) && text::cp1252::fits(key) && text::cp1252::fits(value);
        if (staysWindows1252)
            edited = text::cp1252::fromUnicode(QString::fromUtf8(edited));
        text::private_file::Replacement file(target, edited, contents.permissions, m_faults->diskSpace());
        if (!file.isValid())
            fail();
        if (contents.windows1252 && !staysWindows1252) {
            // The file becomes UTF-8; its bytes as they were are kept first.
            text::private_file::Replacement copy(backupPath, contents.bytes, contents.permissions,
                                                 m_faults->diskSpace());
            if (!commitFile(copy, *m_faults))
                fail();
        }
        if (!commitFile(file, *m_faults))
            fail();
        break;
    }
    case State::Missing: {
        text::private_file::Replacement file(target, ini_rules::withValue({}, section, key, value), std::nullopt,
                                             m_faults->diskSpace());
        if (!commitFile(file, *m_faults))
            fail();
        break;
    }
    case State::Unparseable: {
        // The file is kept under the backup's name, without copying a byte of it (it may be huge).
        text::private_file::Replacement file(target, ini_rules::withValue({}, section, key, value),
                                             contents.permissions, m_faults->diskSpace());
        if (!file.isValid())
            fail();
        const QByteArray from = QFile::encodeName(target);
        const QByteArray to = QFile::encodeName(backupPath);
        if (::rename(from.constData(), to.constData()) == 0) {
            if (!commitFile(file, *m_faults)) {
                ::rename(to.constData(), from.constData());
                fail();
            }
        } else if (errno == EXDEV && !contents.bytes.isNull()) {
            // A symlink's target on another file system: a small file is copied instead.
            text::private_file::Replacement copy(backupPath, contents.bytes, contents.permissions,
                                                 m_faults->diskSpace());
            if (!commitFile(copy, *m_faults) || !commitFile(file, *m_faults))
                fail();
        } else {
            fail();
        }
        break;
    }
    case State::Unreadable:
        fail(QCoreApplication::translate("IniFile", "it cannot be read, and replacing it would lose its keys"));
    case State::NotAFile:
        fail(QFileInfo(target).isDir() ? qt_error_string(EISDIR)
                                       : QCoreApplication::translate("IniFile", "not a regular file"));
    }
}

void IniFile::fail() const
{
    fail(qt_error_string(errno));
}

void IniFile::fail(const QString &reason) const
{
    qCWarning(lcSettings) << "could not write" << path() << ":" << reason;
    throw WriteError(m_fileName, path(), reason);
}

} // namespace settings
