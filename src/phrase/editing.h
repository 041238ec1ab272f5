// SPDX-License-Identifier: GPL-3.0-or-later
// The rules by which the phrase grows and shrinks, on plain values: at most 255 characters,
// never half of a character.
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

// The characters (code points) of a text.
qsizetype length(const QString &text);
// The first `count` characters of the text, never the half of a surrogate pair.
QString cut(const QString &text, qsizetype count = MaxLength);
// The rule of cutting on characters: the text joined at the start or at the end, cut to 255.
QString inserted(const QString &phrase, const QString &text, bool atStart);
// Removes one character (code point) at the start or at the end.
QString removedCharacter(const QString &phrase, bool atStart);

// Removes what Back removes at the end of a phrase in reading order: the last code point where
// the script's typists take it away alone (Brahmic scripts, Thai, Lao, Hebrew points, Arabic
// harakat), else the last grapheme by ICU's rules.
QString removedLast(const QString &phrase);

// The text as Export sends it: composed (NFC).
QString composed(const QString &text);

} // namespace phrase
