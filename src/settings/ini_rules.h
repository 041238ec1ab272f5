// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's text rules: numbers and flags as stored text, and lookup and editing of a file's bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace settings {

// The file's format, as this store reads and writes it:
// - UTF-8 text; a leading byte order mark is skipped. Bytes holding a NUL or a sequence that is no
//   UTF-8 are not parseable as they are (isParseable); the store reads a file of them that holds no
//   NUL as Windows-1252, converted, and treats any other as holding nothing.
// - Lines end in LF; a CR before the LF is dropped, so CRLF files read the same. An edit writes the
//   line ending of the file's first line (LF for a new file).
// - A line whose first non-blank character (blanks are spaces and tabs) is "[" starts a section;
//   the name runs to the next "]", blanks trimmed; the rest of the line is ignored.
// - A line whose first non-blank character is ";" or "#" is a comment.
// - Any other line holding "=" is a key: the name is the text before the first "=", blanks
//   trimmed; the value is everything after that "=", unchanged, so " 12" keeps its blank.
// - Section and key names match without regard to letter case.
// - Duplicates: the first matching key wins, searched through every section of the name in file
//   order; an edit replaces exactly that key, so a written value is the one read back.
// - Lines before the first section, lines that are none of the above and comments are never
//   looked at and are kept byte for byte by every edit.
namespace ini_rules {

// A stored number: "0x"/"0X" at the very start stands for "$"; then leading blanks, an optional
// sign, and "$" with hexadecimal digits (a 32-bit pattern, two's complement) or decimal digits in
// the 32-bit signed range. The whole text must be used; anything else gives nothing.
std::optional<qint32> parseNumber(QStringView text);

// The text forms written: plain decimal with a leading "-" when negative; "1" or "0".
QString numberText(qint32 value);
QString flagText(bool value);

// Whether the bytes are UTF-8 text without NUL, which the rules above read as they are.
bool isParseable(QByteArrayView bytes);

// Whether section, key and value can be stored as one key line that reads back the same: no line
// break or NUL anywhere, a section name without "]" and without blanks at its ends, a key name
// without "=", not empty, not starting with "[", ";" or "#" and without blanks at its ends.
bool isStorable(QStringView section, QStringView key, QStringView value);

// The value of the key in the section, or nothing when either is missing. The bytes must be
// parseable.
std::optional<QString> findValue(QByteArrayView file, QStringView section, QStringView key);

// The file with the key's value replaced, or the key added at the end of the first section of that
// name, or the section added at the end of the file. Every other byte is kept. The bytes must be
// parseable and section, key and value storable.
QByteArray withValue(QByteArrayView file, QStringView section, QStringView key, QStringView value);

} // namespace ini_rules

} // namespace settings
