// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/printable.h"

namespace text {

// Builds the line byte by byte: a newline comes out as \x0a, padded to two digits, and doubling
// the backslash keeps a literal one distinct from an escape.
QByteArray printable::escape(const QByteArray &data, bool raw)
{
    QByteArray line;
    for (char c : data) {
        if (c == '\0' && !raw)
            break;
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\')
            line += "\\\\";
        else if (b >= 0x20 && b < 0x7F)
            line += c;
        else
            line += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0');
    }
    return line;
}

} // namespace text
