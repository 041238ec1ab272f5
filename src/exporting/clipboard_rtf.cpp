// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporting/clipboard_rtf.h"

#include "text/cp1252.h"

#include <cmath>

namespace exporting {

namespace clipboard_rtf {

namespace {

enum class Part { Family, Text, SymbolText };

void appendUnicode(QByteArray &out, char16_t unit)
{
    // RTF numbers are signed 16-bit: units above 32767 are written negative.
    out += "\\u" + QByteArray::number(qint16(unit));
}

// One character as RTF, without the \uN that a symbol face's characters get in front.
void appendByteOrUnicode(QByteArray &out, QChar c, Part part)
{
    const char16_t u = c.unicode();
    switch (u) {
    case u'\\':
    case u'{':
    case u'}':
        out += '\\';
        out += char(u);
        return;
    case u';':
        out += part == Part::Family ? "\\'3b" : ";";
        return;
    default:
        break;
    }
    if (u >= 0x20 && u < 0x7F) {
        out += char(u);
        return;
    }
    if (const std::optional<char> byte = text::cp1252::fromUnicode(c)) {
        out += "\\'" + QByteArray::number(uchar(*byte), 16).rightJustified(2, '0');
        return;
    }
    appendUnicode(out, u);
    out += '?';
}

QByteArray escaped(const QString &text, Part part)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (part != Part::Family) {
            if (c == u'\t') {
                out += "\\tab ";
                continue;
            }
            if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
                if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                    ++i;
                out += "\\line ";
                continue;
            }
        }
        if (c.category() == QChar::Other_Control)
            continue;
        // In a symbol face a character with a byte goes as itself with that byte behind it; the
        // rest have no byte, and \uN? says all there is.
        if (part == Part::SymbolText && text::cp1252::fromUnicode(c)) {
            appendUnicode(out, c.unicode());
            out += ' ';
        }
        appendByteOrUnicode(out, c, part);
    }
    return out;
}

} // namespace

QByteArray phrase(const QString &family, bool symbolFace, double pointSize, const QString &text)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fnil\\fcharset";
    rtf += symbolFace ? "2 " : "0 ";
    rtf += escaped(family, Part::Family) + ";}}";
    // The largest size a word processor takes; beyond it, and for no size at all, none is set.
    const long long halfPoints = pointSize > 0 && pointSize <= 1638 ? std::llround(pointSize * 2) : 0;
    const QByteArray size = halfPoints > 0 ? QByteArray::number(halfPoints) : QByteArray();
    // The face and size for each kind of script a reader keeps apart: East Asian (\dbch),
    // complex as Hebrew or Arabic (\rtlch, the associated font \af and size \afs), then the rest
    // (\ltrch). Each in no language (255, which Writer reads as none), so that AutoCorrect and the
    // spelling check leave the phrase as it is; \noproof says the same to readers that know it.
    rtf += "\\dbch\\af0\\langfe255\\rtlch\\af0";
    if (!size.isEmpty())
        rtf += "\\afs" + size;
    rtf += "\\alang255\\ltrch\\f0";
    if (!size.isEmpty())
        rtf += "\\fs" + size;
    rtf += "\\lang255\\noproof ";
    rtf += escaped(text, symbolFace ? Part::SymbolText : Part::Text) + '}';
    return rtf;
}

} // namespace clipboard_rtf

} // namespace exporting
