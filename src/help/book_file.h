// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a help book's files, none of which the viewer trusts: the book and its pictures are
// read only as regular files of a bounded size, and a picture only from inside the book's folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QUrl;

namespace help {

namespace book_file {

// Far above any real book or picture; a file beyond this is refused, not read in part.
inline constexpr qint64 maxBookSize = 4 * 1024 * 1024;
inline constexpr qint64 maxPictureSize = 4 * 1024 * 1024;

struct Contents {
    QByteArray bytes;
    QString error; // why the file was not read; empty when it was
};

// The bytes of the regular file at path, when it holds at most limit bytes. A device, a FIFO,
// a folder, a symbolic link (when path itself is one and followLink is false) and a larger
// file are refused without reading a byte of them, and without waiting on them.
Contents read(const QString &path, qint64 limit, bool followLink = true);

// The file a picture named in a topic stands for: a relative name resolved in the book's folder,
// with symbolic links followed, that ends inside that folder. Empty for every other name:
// absolute paths, addresses with a scheme (file:, qrc:, data:), names leading out of the folder,
// and names of nothing.
QString pictureFile(const QString &bookFolder, const QUrl &name);

} // namespace book_file

} // namespace help
