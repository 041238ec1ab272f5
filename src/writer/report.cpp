// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/report.h"

#include "text/printable.h"

#include <cstdio>

QByteArray reportLine(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray line;
    qsizetype used = 0;
    // Byte by byte, so that the cut never splits an escape.
    for (; used < bytes.size(); ++used) {
        const QByteArray escaped = printable::escape(bytes.mid(used, 1), true);
        if (line.size() + escaped.size() > MaxReportBytes)
            break;
        line += escaped;
    }
    if (used < bytes.size())
        line += " [cut: " + QByteArray::number(bytes.size()) + " bytes]";
    return line;
}

void report(const QString &text)
{
    std::fprintf(stderr, "glyphet-writer: %s\n", reportLine(text).constData());
}
