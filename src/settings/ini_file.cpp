#include "settings/ini_file.h"

#include "settings/ini_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 writeLimit = -1;

// A descriptor that closes itself.
class Descriptor
{
public:
    explicit Descriptor(const QString &path)
        // Non-blocking, so that a FIFO put in the file's place cannot hang the caller.
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int fd() const { return m_fd; }
    bool isRegularFile() const
    {
        struct stat st;
        return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode);
    }
    qint64 size() const
    {
        struct stat st;
        return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : -1;
    }

    // Up to max bytes; fewer at the end of the file; nothing on a read error.
    std::optional<QByteArray> read(qint64 max) const
    {
        QByteArray bytes;
        qint64 done = 0;
        const qint64 chunk = 64 * 1024;
        while (done < max) {
            bytes.resize(std::min(done + chunk, max));
            const ssize_t got = ::read(m_fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return std::nullopt;
            if (got == 0)
                break;
            done += got;
        }
        bytes.truncate(done);
        return bytes;
    }

private:
    int m_fd;
};

} // namespace

WriteError::WriteError(const QString &fileName)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(fileName).toStdString())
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
    QString value = ini_rules::findValue(contents.bytes, section, key).value_or(def);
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

    const QString filePath = path();
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
        fail();

    // A symlink stays: the file it points to is replaced in its own folder. One that leads
    // nowhere, or to no regular file, is refused rather than replaced by a file of our own.
    QString target = filePath;
    const QFileInfo info(filePath);
    if (info.isSymLink()) {
        target = info.canonicalFilePath();
        if (target.isEmpty())
            fail();
    }

    const Contents contents = load(target);
    switch (contents.state) {
    case State::Parsed:
        save(target, ini_rules::withValue(contents.bytes, section, key, value));
        break;
    case State::Missing:
        save(target, ini_rules::withValue({}, section, key, value));
        break;
    case State::Unparseable:
        backUp(target);
        save(target, ini_rules::withValue({}, section, key, value));
        break;
    case State::Unreadable:
    case State::NotAFile:
        fail();
    }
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

IniFile::Contents IniFile::load(const QString &filePath)
{
    const Descriptor file(filePath);
    if (file.fd() < 0)
        return {errno == ENOENT ? State::Missing : errno == ELOOP ? State::NotAFile : State::Unreadable, {}};
    if (!file.isRegularFile())
        return {State::NotAFile, {}};
    if (file.size() > maxFileSize)
        return {State::Unparseable, {}};
    // One byte more than allowed tells a file that grew since without reading it all.
    std::optional<QByteArray> bytes = file.read(maxFileSize + 1);
    if (!bytes)
        return {State::Unreadable, {}};
    if (bytes->size() > maxFileSize || !ini_rules::isParseable(*bytes))
        return {State::Unparseable, {}};
    return {State::Parsed, std::move(*bytes)};
}

void IniFile::backUp(const QString &filePath) const
{
    const Descriptor original(filePath);
    if (!original.isRegularFile())
        fail();
    QSaveFile copy(path() + QStringLiteral(".bak"));
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail();
    for (;;) {
        const std::optional<QByteArray> chunk = original.read(1024 * 1024);
        if (!chunk)
            fail();
        if (chunk->isEmpty())
            break;
        if (copy.write(*chunk) != chunk->size())
            fail();
    }
    if (::fsync(copy.handle()) != 0 || !copy.commit())
        fail();
}

void IniFile::save(const QString &filePath, const QByteArray &bytes) const
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail();
    if (writeLimit >= 0 && bytes.size() > writeLimit) {
        file.write(bytes.first(writeLimit));
        fail(); // QSaveFile discards the unfinished file when it goes
    }
    // commit() neither reports a failed flush of its buffer nor a failed sync, and would then
    // put a truncated file in place of the old one: write unbuffered and sync here first.
    if (file.write(bytes) != bytes.size() || ::fsync(file.handle()) != 0 || !file.commit())
        fail();
}

void IniFile::fail() const
{
    throw WriteError(m_fileName);
}
