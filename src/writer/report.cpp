// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/report.h"

#include "text/printable.h"

#include <cstdio>

QByteArray reportLine(QByteArrayView bytes)
{
    QByteArray line;
    qsizetype used = 0;
    // Byte by byte, so that the cut never splits an escape.
    for (; used < bytes.size(); ++used) {
        const QByteArray escaped = printable::escape(bytes.sliced(used, 1).toByteArray(), true);
        if (line.size() + escaped.size() > MaxReportBytes)
            break;
        line += escaped;
    }
    if (used < bytes.size())
        line += " [cut: " + QByteArray::number(bytes.size()) + " bytes]";
    return line;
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
