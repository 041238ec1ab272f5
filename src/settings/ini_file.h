// The settings file: reads and atomic writes of single keys in the user's configuration folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// A value that could not be stored; the message names the file as it was given to IniFile.
class WriteError : public std::runtime_error
{
public:
    explicit WriteError(const QString &fileName);
};

// Holds only the file's name: every read looks at the file as it is on disk, every write replaces
// it at once (atomically, keeping every other line), and nothing is cached or written later.
//
// Reading never fails. A missing, unreadable or unparseable file (see ini_rules.h), one larger
// than maxFileSize, or a path that is no regular file, reads as holding no keys.
// A write fails with WriteError, leaving the file as it was, when the folder cannot be made, the
// path or a symlink's target is no regular file, the file exists but cannot be read (its other
// keys would be lost), the value holds a line break or NUL, or the new file cannot be written in
// full. A symlink to a regular file is kept: the file it points to is replaced. Before a write
// replaces a file that exists but cannot be parsed, its bytes are kept beside it as "<name>.bak".
class IniFile
{
public:
    explicit IniFile(const QString &fileName = QStringLiteral("Glyphet.Ini"));

    QString fileName() const;
    QString path() const;

    QString readString(const QString &section, const QString &key, const QString &def) const;
    qint32 readInteger(const QString &section, const QString &key, qint32 def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, qint32 value);
    void writeBool(const QString &section, const QString &key, bool value);

    // Files above this size are not read: a settings file is a few hundred bytes.
    static constexpr qint64 maxFileSize = 4 * 1024 * 1024;
    static constexpr int maxTextLength = 255;

    // Test seam: a write stores at most this many bytes of a new file and then fails as a full
    // disk would; negative means no limit.
    static void setWriteLimitForTesting(qint64 bytes);

private:
    enum class State { Missing, Parsed, Unparseable, Unreadable, NotAFile };
    struct Contents
    {
        State state = State::Missing;
        QByteArray bytes; // only when Parsed
    };

    static Contents load(const QString &filePath);
    void backUp(const QString &filePath) const;
    void save(const QString &filePath, const QByteArray &bytes) const;
    [[noreturn]] void fail() const;

    QString m_fileName;
};
