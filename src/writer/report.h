// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge's lines on standard error, which may quote what a client sent.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The line as it is written: the bytes escaped (printable::escape), so that no control sequence
// reaches the terminal, and cut after MaxReportBytes with the full size noted, so that a client
// cannot fill the log of the program that started the bridge. A text is written as its UTF-8;
// what a client sent is passed as the bytes it sent, so that the log shows those.
QByteArray reportLine(QByteArrayView bytes);
QByteArray reportLine(const QString &text);
constexpr qsizetype MaxReportBytes = 200;

// Writes "glyphet-writer: <line>" to standard error.
void report(QByteArrayView bytes);
void report(const QString &text);
