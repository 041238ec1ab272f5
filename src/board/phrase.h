// SPDX-License-Identifier: GPL-3.0-or-later
// The rules by which the phrase grows and shrinks: one byte at a time, at most 255 bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace phrase {

constexpr int MaxLength = 255;

// Joins the character at the end the direction gives and keeps the first 255 bytes: appending
// to a full phrase drops the character, prepending drops the phrase's last byte.
QByteArray inserted(const QByteArray &phrase, char character, bool rightToLeft);

// Removes the byte at the end where insertions happen; an empty phrase stays empty.
QByteArray removed(const QByteArray &phrase, bool rightToLeft);

// With a keyboard layout the phrase holds characters in the order they are read, whatever the
// script's direction, and grows and shrinks at its logical end.

// Joins the text at the end when the phrase keeps at most 255 characters (code points) with it;
// otherwise the phrase stays as it is.
QString appended(const QString &phrase, const QString &text);

// Removes the last character as a reader counts it (a letter with its combining marks).
QString removedLast(const QString &phrase);

} // namespace phrase
