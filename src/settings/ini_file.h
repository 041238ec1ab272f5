// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: reads and atomic writes of single keys in the user's configuration folder.
#pragma once

#include "text/user_error.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace settings {

// A value that could not be stored. The message names the file as it was given to IniFile; the
// details are its full path (the home folder as "~") and the reason: "~/.config/Glyphet.Ini:
// Permission denied".
class WriteError : public text::UserError
{
public:
    WriteError(const QString &fileName, const QString &path, const QString &reason);
};

// Holds only the file's name: every read looks at the file as it is on disk, every write replaces
// it at once (atomically, keeping every other line), and nothing is cached or written later.
//
// Reading never fails. A missing, unreadable or unparseable file (see ini_rules.h), one larger
// than maxFileSize, or a path that is no regular file, reads as holding no keys. A file that is no
// UTF-8 but holds no NUL is read as Windows-1252, and writes keep it so while the values fit;
// the first value that does not turns the file into UTF-8, after its bytes are kept as "<name>.bak".
// A write fails with WriteError, leaving the file as it was, when the folder cannot be made or is
// not the user's own (the rule of text/private_file.h, which every file the programs write keeps:
// folders the user's and closed to others, made 0700, new files 0600), the lock cannot be had,
// the path or a symlink's target is no regular file, the file exists but cannot be read (its
// other keys would be lost) or written, the value holds a line break or NUL, or the new file
// cannot be written in full. A symlink to a regular file is kept: the file it points to is
// replaced, in a folder of the user's own too. A symlink is followed only when no other account
// could have placed or changed it: the link, every link it leads through and every folder on the
// way (from the root) belong to the user or root and nobody else may write in them (sticky
// folders such as /tmp excepted, as nobody can replace another's entry there); any other link
// reads as a missing file and refuses writes. A file that exists but cannot be parsed is renamed
// to "<name>.bak" as it is replaced (copied only when a symlink's target on another file system
// is within maxFileSize). Nothing is ever written through a link at "<name>.bak". A replaced
// file keeps its permissions.
//
// Each write holds a lock beside the file from its read to its rename, so that writes of several
// processes never lose one another; a Batch holds it over several writes. The lock is the kernel's
// (flock) on "<name>.lock", a small regular file of the user's: a holder that is gone holds nothing,
// and anything else at that name (a FIFO, a link, a device, a large file) is refused at once.
class IniFile
{
    class Lock; // the kernel's lock on "<name>.lock", held while it lives

public:
    class Faults;

    // The faults, when given, must outlive the store.
    explicit IniFile(const QString &fileName = QStringLiteral("Glyphet.Ini"), const Faults *faults = nullptr);

    QString fileName() const;
    QString path() const;

    QString readString(const QString &section, const QString &key, const QString &def) const;
    qint32 readInteger(const QString &section, const QString &key, qint32 def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, qint32 value);
    void writeBool(const QString &section, const QString &key, bool value);

    // Holds the lock while it lives, so that the writes made meanwhile through this store land
    // together: another store's writes come before or after all of them. Throws WriteError when
    // the folder cannot be made or the lock is not had within lockWaitMs.
    class Batch
    {
    public:
        explicit Batch(IniFile &ini);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        IniFile &m_ini;
        std::unique_ptr<Lock> m_lock;
    };

    // Files above this size are not read: a settings file is a few hundred bytes.
    static constexpr qint64 maxFileSize = 4 * 1024 * 1024;
    static constexpr int maxTextLength = 255;
    // How long a write waits for another process's write; a lock whose process is gone is free.
    static constexpr int lockWaitMs = 5000;
    // The largest file taken as the lock: it holds nothing (one of an older version a few bytes).
    static constexpr qint64 maxLockFileSize = 4096;

    // The points of a write where a test stops it (Opened: the lock file is open, not yet locked;
    // Written: the new file is complete beside the old one; Unlinked: the lock file is gone, its
    // descriptor not yet closed).
    enum class Step { Opened, Locked, Written, Renamed, Unlinked };

    // What a test does to a store's writes; the store the program makes has none. A new file takes
    // at most diskSpace() bytes and then fails as a full disk would (negative: no limit), a write
    // waits lockWait() for the lock, and each write tells reached() of its steps.
    class Faults
    {
    public:
        virtual ~Faults() = default;
        virtual qint64 diskSpace() const { return -1; }
        virtual int lockWait() const { return lockWaitMs; }
        virtual void reached(Step) const {}
    };

private:
    std::unique_ptr<Lock> lock() const;
    void store(const QString &section, const QString &key, const QString &value) const;
    // Throws WriteError with the system's reason for the last call that failed (errno), or with
    // the reason given.
    [[noreturn]] void fail() const;
    [[noreturn]] void fail(const QString &reason) const;

    QString m_fileName;
    const Faults *m_faults;
    bool m_locked = false; // a Batch of this store holds the lock
};

} // namespace settings
