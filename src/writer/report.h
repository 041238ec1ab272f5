// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge's lines on standard error, which may quote what a client sent.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace writer {

// The line as it is written: the bytes escaped (printable::escape), so that no control sequence
// reaches the terminal, and cut after MaxReportBytes with the full size noted, so that a client
// cannot fill the log of the program that started the bridge. A text is written as its UTF-8;
// what a client sent is passed as the bytes it sent, so that the log shows those.
QByteArray reportLine(QByteArrayView bytes);
QByteArray reportLine(const QString &text);
constexpr qsizetype MaxReportBytes = 200;

// A command a client sent, as it is given back to the client in an error or a Failed signal: escaped
// as a report line is, and at most MaxEchoBytes long with the note of a cut, so that a junk
// command of megabytes comes back as a line.
QByteArray echoLine(QByteArrayView bytes);
constexpr qsizetype MaxEchoBytes = 200;

// Writes "glyphet-writer: <line>" to standard error.
void report(QByteArrayView bytes);
void report(const QString &text);

} // namespace writer
