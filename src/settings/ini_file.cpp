// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include "settings/ini_rules.h"
#include "text/bounded_file.h"
#include "text/cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 writeLimit = -1;
int lockWait = IniFile::lockWaitMs;

enum class State { Missing, Parsed, Unparseable, Unreadable, NotAFile };

struct Contents {
    State state = State::Missing;
    QByteArray text;                   // when Parsed: the file as UTF-8
    bool windows1252 = false;          // when Parsed: text was converted from the file's own bytes
    QByteArray bytes;                  // the file's own bytes, when it was read
    std::optional<mode_t> permissions; // when it is a regular file
};

Contents load(const QString &filePath)
{
    bounded_file::Contents file = bounded_file::read(filePath, IniFile::maxFileSize);
    Contents contents;
    if (file.permissions >= 0)
        contents.permissions = mode_t(file.permissions);
    switch (file.status) {
    case bounded_file::Contents::Status::OpenFailed:
        contents.state = file.error == ENOENT ? State::Missing
            : file.error == ELOOP             ? State::NotAFile
                                              : State::Unreadable;
        return contents;
    case bounded_file::Contents::Status::NotAFile:
        contents.state = State::NotAFile;
        return contents;
    case bounded_file::Contents::Status::ReadFailed:
        contents.state = State::Unreadable;
        return contents;
    case bounded_file::Contents::Status::TooLarge:
        contents.state = State::Unparseable;
        return contents;
    case bounded_file::Contents::Status::Read:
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
        contents.text = cp1252::toUnicode(contents.bytes).toUtf8();
    }
    return contents;
}

constexpr QLatin1String temporaryMark(".tmp-");
constexpr int temporaryTagLength = 6;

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
// regular files of ours with the names Temporary gives. Nothing else is touched.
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

bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes = bytes.sliced(done);
    }
    return true;
}

// A new file beside its final path, "<final name>.tmp-XXXXXX", written in full and synced, that
// takes the final path only when committed and is removed otherwise. It is made exclusively, so
// nothing already at either path, a symlink included, is ever written through.
class Temporary
{
public:
    // Permissions: those of the file it replaces; a new file gets the usual ones less the umask.
    Temporary(const QString &finalPath, QByteArrayView bytes, std::optional<mode_t> permissions)
        : m_finalPath(QFile::encodeName(finalPath))
    {
        int fd = -1;
        for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
            QString tag(temporaryTagLength, Qt::Uninitialized);
            for (QChar &c : tag) {
                static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
                c = QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
            }
            m_path = QFile::encodeName(finalPath + temporaryMark + tag);
            fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0) {
            m_path.clear();
            return;
        }
        bool written = !permissions || ::fchmod(fd, *permissions) == 0;
        if (written && writeLimit >= 0 && bytes.size() > writeLimit) {
            writeAll(fd, bytes.first(writeLimit));
            written = false;
        }
        written = written && writeAll(fd, bytes) && ::fsync(fd) == 0;
        if (::close(fd) != 0 || !written)
            discard();
    }
    ~Temporary() { discard(); }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }

    bool commit()
    {
        if (!isValid() || ::rename(m_path.constData(), m_finalPath.constData()) != 0)
            return false;
        m_path.clear();
        return true;
    }

private:
    void discard()
    {
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
        m_path.clear();
    }

    QByteArray m_finalPath;
    QByteArray m_path;
};

// Makes the folder and its missing parents 0700, as the base directory rules ask of a folder they
// name; folders that exist are left as they are.
bool makePrivateFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat st;
    if (::stat(path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    if (errno != ENOENT)
        return false;
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash > 0 && !makePrivateFolder(folder.first(slash)))
        return false;
    return ::mkdir(path.constData(), 0700) == 0
        || (errno == EEXIST && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode));
}

} // namespace

WriteError::WriteError(const QString &fileName)
    : std::runtime_error(QCoreApplication::translate("IniFile", "Unable to write to %1").arg(fileName).toStdString())
{
}

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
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
    const Contents contents = load(path());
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
        fail();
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

void IniFile::setWriteLimitForTesting(qint64 bytes)
{
    writeLimit = bytes;
}

void IniFile::setLockWaitForTesting(int milliseconds)
{
    lockWait = milliseconds;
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

std::unique_ptr<QLockFile> IniFile::lock() const
{
    const QString filePath = path();
    const QFileInfo info(filePath);
    const QString folder = info.absolutePath();
    if (!makePrivateFolder(folder))
        fail();
    auto lockFile = std::make_unique<QLockFile>(filePath + QStringLiteral(".lock"));
    // A write holds it for milliseconds: one this old was left by a hung or another host's writer.
    lockFile->setStaleLockTime(30 * 1000);
    if (!lockFile->tryLock(lockWait))
        fail();
    // No other write runs now: any temporary of ours here is a leftover.
    removeLeftovers(folder, {info.fileName(), info.fileName() + QStringLiteral(".bak")});
    return lockFile;
}

void IniFile::store(const QString &section, const QString &key, const QString &value) const
{
    const QString filePath = path();
    const QString backupPath = filePath + QStringLiteral(".bak");

    // A symlink stays: the file it points to is replaced in its own folder. One that leads
    // nowhere, or to no regular file, is refused rather than replaced by a file of our own.
    QString target = filePath;
    const QFileInfo info(filePath);
    if (info.isSymLink()) {
        target = info.canonicalFilePath();
        if (target.isEmpty() || target == QFileInfo(backupPath).canonicalFilePath())
            fail();
        const QFileInfo targetInfo(target);
        if (targetInfo.absolutePath() != info.absolutePath())
            removeLeftovers(targetInfo.absolutePath(), {targetInfo.fileName()});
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
            contents.windows1252 && cp1252::fits(section) && cp1252::fits(key) && cp1252::fits(value);
        if (staysWindows1252)
            edited = cp1252::fromUnicode(QString::fromUtf8(edited));
        Temporary file(target, edited, contents.permissions);
        if (!file.isValid())
            fail();
        if (contents.windows1252 && !staysWindows1252) {
            // The file becomes UTF-8; its bytes as they were are kept first.
            Temporary copy(backupPath, contents.bytes, contents.permissions);
            if (!copy.commit())
                fail();
        }
        if (!file.commit())
            fail();
        break;
    }
    case State::Missing: {
        Temporary file(target, ini_rules::withValue({}, section, key, value), std::nullopt);
        if (!file.commit())
            fail();
        break;
    }
    case State::Unparseable: {
        // The file is kept under the backup's name, without copying a byte of it (it may be huge).
        Temporary file(target, ini_rules::withValue({}, section, key, value), contents.permissions);
        if (!file.isValid())
            fail();
        const QByteArray from = QFile::encodeName(target);
        const QByteArray to = QFile::encodeName(backupPath);
        if (::rename(from.constData(), to.constData()) == 0) {
            if (!file.commit()) {
                ::rename(to.constData(), from.constData());
                fail();
            }
        } else if (errno == EXDEV && !contents.bytes.isNull()) {
            // A symlink's target on another file system: a small file is copied instead.
            Temporary copy(backupPath, contents.bytes, contents.permissions);
            if (!copy.commit() || !file.commit())
                fail();
        } else {
            fail();
        }
        break;
    }
    case State::Unreadable:
    case State::NotAFile:
        fail();
    }
}

void IniFile::fail() const
{
    throw WriteError(m_fileName);
}
