// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporting/drawn_text.h"

#include "text/cp1252.h"

namespace exporting {

QString drawnText(const QString &text, const DrawnCharacters &drawn)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const auto byte = text::cp1252::fromUnicode(ch);
        // The cast keeps the index within 0 to 255: where char is signed, byte 0xE9 would
        // otherwise become -23. No byte gives an empty glyph.
        const QString &glyph = byte ? drawn[quint8(*byte)] : QString();
        if (glyph.isEmpty())
            out += ch;
        else
            out += glyph;
    }
    return out;
}

} // namespace exporting
