// SPDX-License-Identifier: GPL-3.0-or-later
// The rules by which the phrase grows and shrinks: one byte at a time, at most 255 bytes.
#pragma once

#include <QByteArray>

namespace phrase {

constexpr int MaxLength = 255;

// Joins the character at the end the direction gives and keeps the first 255 bytes: appending
// to a full phrase drops the character, prepending drops the phrase's last byte.
QByteArray inserted(const QByteArray &phrase, char character, bool rightToLeft);

// Removes the byte at the end where insertions happen; an empty phrase stays empty.
QByteArray removed(const QByteArray &phrase, bool rightToLeft);

} // namespace phrase
