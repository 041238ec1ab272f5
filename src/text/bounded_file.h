// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file no one vouches for: only a regular file, only up to a size, never waiting on it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace text {

namespace bounded_file {

struct Contents {
    enum class Status {
        Read,       // bytes holds the whole file
        OpenFailed, // error holds the errno of open(); ELOOP: a link where none was followed
        NotAFile,   // a device, a FIFO, a folder
        TooLarge,   // more than the limit, by its size or by what a read found
        ReadFailed, // error holds the errno of fstat() or read()
    };
    Status status = Status::OpenFailed;
    int error = 0;
    QByteArray bytes;
    // The file's permission bits, when it is a regular file (also when too large or unreadable).
    int permissions = -1;
};

// The bytes of the regular file at path, when it holds at most limit bytes. Anything else is
// refused without reading a byte of it (a larger file at most one byte past the limit, when it
// grew after its size was looked at) and without waiting on it (a FIFO opens at once).
Contents read(const QString &path, qint64 limit, bool followLink = true);

} // namespace bounded_file

} // namespace text
