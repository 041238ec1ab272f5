// SPDX-License-Identifier: GPL-3.0-or-later
// Unicode's names of characters and code points, as a character map shows them.
#pragma once

#include <QByteArray>
#include <QString>

namespace glyphs {

// The character's Unicode name from ICU, "GREEK SMALL LETTER ALPHA"; empty for a code point
// without one (a control, unassigned, private use, a surrogate, beyond U+10FFFF).
QString unicodeName(char32_t character);

// The same name appended to `out` as ICU gives it, in ASCII, without a QString: returns its
// length, 0 for none. For tables of many names.
int appendUnicodeName(char32_t character, QByteArray &out);

// "U+03B1": the code point as Unicode writes it, four to six hex digits.
QString codePoint(char32_t character);

// Whether Unicode gives the character the property Default_Ignorable_Code_Point (soft hyphen,
// zero-width and bidi controls, variation selectors, fillers...). From a table of its own, not
// ICU's property data, which a first look-up would page in at the first glyph map.
bool isDefaultIgnorable(char32_t character);

} // namespace glyphs
