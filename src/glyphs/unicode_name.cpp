// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/unicode_name.h"

#include <unicode/uchar.h>

namespace glyphs {

// Gives characters their names and code points as text, and tells which are default-ignorable. The
// names come from ICU through one function that appends to a byte array, and the QString form
// wraps it; the ignorable test reads only its own table.
int appendUnicodeName(char32_t character, QByteArray &out)
{
    if (character > 0x10FFFF)
        return 0;
    char name[128]; // the longest name is 88 characters
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_charName(UChar32(character), U_UNICODE_CHAR_NAME, name, sizeof name, &error);
    // A name of exactly 128 bytes would fill the buffer with only an ICU warning, not a failure,
    // so the length is checked too.
    if (U_FAILURE(error) || length <= 0 || length >= int32_t(sizeof name))
        return 0;
    out.append(name, length);
    return length;
}

QString unicodeName(char32_t character)
{
    QByteArray name;
    // On failure nothing is appended, so the result is empty.
    appendUnicodeName(character, name);
    return QString::fromLatin1(name);
}

QString codePoint(char32_t character)
{
    // Four is a minimum width: 0x41 gives U+0041, 0x1D173 keeps five digits.
    return QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
}

bool isDefaultIgnorable(char32_t character)
{
    // Unicode 15's DerivedCoreProperties.txt, Default_Ignorable_Code_Point.
    static constexpr struct {
        char32_t first, last;
    } ranges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    // The ranges must stay ascending and disjoint for the early exit: 0x2010 lies past 0x200F and
    // below 0x202A, so the search ends there.
    for (const auto &range : ranges) {
        if (character < range.first)
            return false;
        if (character <= range.last)
            return true;
    }
    return false;
}

} // namespace glyphs
