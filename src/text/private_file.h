// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule for every file the programs write for the user: the settings file, the help
// viewer's state and the bridge's office log.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace text {

// A file is written only in a folder of the user's own that is closed to others: the user (or
// root) owns it, nobody else may write in it, and no other account could have changed the way
// to it (every folder passed is the user's or root's and closed to others, or sticky as /tmp is,
// and every link followed is the user's or root's). Missing folders are made 0700, new files
// 0600. A link at a file's name is followed only on such a way too; any other link is never read
// or written through.
namespace private_file {

// The file path leads to: the path itself (made absolute) when it is no link, the file a link
// there leads to when no other account could have placed or changed it, nothing for any other
// link.
std::optional<QString> target(const QString &path);

// Whether files may be written in the folder by the rule above.
bool isOwnFolder(const QString &folder);

// Makes the folder and its missing parents 0700 (folders that exist are left as they are);
// true when the folder is then one of the user's own (isOwnFolder).
bool makeFolder(const QString &folder);

// A new file beside its final path, "<final name>.tmp-XXXXXX", written in full and synced, that
// takes the final path only when committed and is removed otherwise. It is made exclusively, so
// nothing already at either path, a link included, is ever written through.
class Replacement
{
public:
    // Permissions: those of the file it replaces; a new file is 0600. Room: how many bytes the disk
    // takes before it fails as a full one would (negative: no limit), for a test's store.
    Replacement(const QString &finalPath, QByteArrayView bytes, std::optional<mode_t> permissions = std::nullopt,
                qint64 room = -1);
    ~Replacement();
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    // Renames the new file to the final path; false (and the new file removed) when it cannot.
    bool commit();

    // The mark between a final name and a temporary's tag, and the tag's length.
    static constexpr char temporaryMark[] = ".tmp-";
    static constexpr int temporaryTagLength = 6;

private:
    void discard();

    QByteArray m_finalPath;
    QByteArray m_path;
};

// Replaces the file at path with bytes, in a folder made or found by the rule, through a trusted
// link at path if there is one; a new file is 0600, one replaced keeps its permissions. False when
// the rule refuses the place or the file cannot be written in full.
bool replace(const QString &path, QByteArrayView bytes);

// Opens the file at path to append to it: in a folder made or found by the rule, never through
// a link, only a regular file of the user's (a FIFO or a device is refused without waiting on
// it), made 0600 (a file of an older version is set 0600). The descriptor is close-on-exec;
// -1 when the rule refuses or the file cannot be opened.
int openToAppend(const QString &path);

// Whether every byte was written (EINTR and short writes retried).
bool writeAll(int fd, QByteArrayView bytes);

} // namespace private_file

} // namespace text
