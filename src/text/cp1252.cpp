// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/cp1252.h"

#include <algorithm>

namespace text {

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the table is Latin-1.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace cp1252 {

QChar toUnicode(char byte)
{
    // Where char is signed, byte 0x80 would be -128 and miss the range test without this cast.
    const auto b = static_cast<unsigned char>(byte);
    // Byte 0x80 takes index 0, U+20AC, while 0xFF skips the table and stays U+00FF.
    if (b >= 0x80 && b < 0xA0)
        return QChar(high[b - 0x80]);
    return QChar(char16_t(b));
}

QString toUnicode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes)
        text.append(toUnicode(b));
    return text;
}

std::optional<char> fromUnicode(QChar ch)
{
    const char16_t u = ch.unicode();
    // U+0080 to U+009F must go on to the table: U+0081 is found at index 1 and gives 0x81, but
    // U+0080 has no byte, since 0x80 is taken by U+20AC.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i) {
        if (high[i] == u)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

QByteArray fromUnicode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Works on UTF-16 units, so a character stored as a surrogate pair loses both halves.
    for (QChar ch : text) {
        if (const auto b = fromUnicode(ch))
            bytes.append(*b);
    }
    return bytes;
}

bool fits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return fromUnicode(ch).has_value(); });
}

} // namespace cp1252

} // namespace text
