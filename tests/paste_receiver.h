// SPDX-License-Identifier: GPL-3.0-or-later
// Reading what the paste receiver (paste_receiver.cpp) prints.
#pragma once

#include <QProcess>
#include <QStringList>

// The lines the receiver has printed since the last call.
inline QStringList linesOf(QProcess &program)
{
    QStringList lines;
    while (program.canReadLine())
        lines << QString::fromUtf8(program.readLine()).chopped(1);
    return lines;
}
