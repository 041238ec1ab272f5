// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between the program's single-byte characters (Windows-1252) and Qt's text.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace text {

namespace cp1252 {

// Every byte has a character: the five bytes that Windows-1252 leaves undefined map to the C1
// controls of the same value, so a byte string always survives a round trip.
QChar toUnicode(char byte);
QString toUnicode(const QByteArray &bytes);

// The byte of a character, or nothing when Windows-1252 has no byte for it.
std::optional<char> fromUnicode(QChar ch);
// Characters without a byte are left out.
QByteArray fromUnicode(QStringView text);
// Whether every character of text has a byte.
bool fits(QStringView text);

} // namespace cp1252

} // namespace text
