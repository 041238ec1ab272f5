// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/unicode_name.h"

#include <unicode/uchar.h>

namespace glyphs {

// Describes a code point for display, by its ICU name or in U+ notation.
QString unicodeName(char32_t character)
{
    if (character > 0x10FFFF)
        return {};
    char name[128]; // the longest name is 88 characters
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_charName(UChar32(character), U_UNICODE_CHAR_NAME, name, sizeof name, &error);
    // ICU reports a character without a name as length 0, not as an error, so both are tested.
    if (U_FAILURE(error) || length <= 0 || length >= int32_t(sizeof name))
        return {};
    return QString::fromLatin1(name, length);
}

QString codePoint(char32_t character)
{
    // Four is a minimum width: 0x41 gives U+0041, while 0x1F600 keeps its five digits.
    return QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace glyphs
