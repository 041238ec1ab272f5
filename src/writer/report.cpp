// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/report.h"

#include "text/printable.h"

#include <cstdio>

namespace writer {

namespace {

// The bytes escaped, byte by byte so that a cut never splits an escape, in at most room bytes;
// a cut is noted with the full size, within room when noteInRoom.
QByteArray escapedWithin(QByteArrayView bytes, qsizetype room, bool noteInRoom)
{
    const QByteArray note = " [cut: " + QByteArray::number(bytes.size()) + " bytes]";
    for (const qsizetype budget : {room, noteInRoom ? room - note.size() : room}) {
        QByteArray line;
        qsizetype used = 0;
        for (; used < bytes.size(); ++used) {
            const QByteArray escaped = text::printable::escape(bytes.sliced(used, 1).toByteArray(), true);
            if (line.size() + escaped.size() > budget)
                break;
            line += escaped;
        }
        if (used == bytes.size())
            return line;
        if (budget != room || !noteInRoom)
            return line + note;
    }
    return {};
}

} // namespace

QByteArray reportLine(QByteArrayView bytes)
{
    return escapedWithin(bytes, MaxReportBytes, false);
}

QByteArray echoLine(QByteArrayView bytes)
{
    return escapedWithin(bytes, MaxEchoBytes, true);
}

QByteArray reportLine(const QString &text)
{
    return reportLine(QByteArrayView(text.toUtf8()));
}

void report(QByteArrayView bytes)
{
    std::fprintf(stderr, "glyphet-writer: %s\n", reportLine(bytes).constData());
}

void report(const QString &text)
{
    report(QByteArrayView(text.toUtf8()));
}

} // namespace writer
