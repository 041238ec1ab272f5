// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_rules.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace settings {

namespace ini_rules {

namespace {

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QByteArrayView trimBlanks(QByteArrayView v)
{
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

bool sameName(QByteArrayView stored, QStringView wanted)
{
    // Case folding never makes a UTF-8 name more than three times longer than its UTF-16 form,
    // which spares decoding long junk lines.
    if (stored.size() > 3 * wanted.size() + 3)
        return false;
    return QString::fromUtf8(stored).compare(wanted, Qt::CaseInsensitive) == 0;
}

// Where a lookup ended: the key's value, or where a new key or section goes.
struct Scan {
    qsizetype valueBegin = -1; // the key's value, when found
    qsizetype valueEnd = -1;
    qsizetype insertAt = -1;         // after the last key line of the first matching section
    bool insertNeedsLineEnd = false; // that line is the file's last and has no line end
};

Scan scan(QByteArrayView file, QStringView section, QStringView key)
{
    Scan result;
    bool inMatchingSection = false;
    bool inFirstMatchingSection = false;
    qsizetype pos = file.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    while (pos < file.size()) {
        const qsizetype newline = file.indexOf('\n', pos);
        const qsizetype lineEnd = newline < 0 ? file.size() : newline;
        const qsizetype next = newline < 0 ? file.size() : newline + 1;
        qsizetype contentEnd = lineEnd;
        if (contentEnd > pos && file[contentEnd - 1] == '\r')
            --contentEnd;
        const QByteArrayView line = file.sliced(pos, contentEnd - pos);

        qsizetype first = 0;
        while (first < line.size() && isBlank(line[first]))
            ++first;
        const char lead = first < line.size() ? line[first] : '\0';

        if (lead == '[') {
            const qsizetype close = line.indexOf(']', first + 1);
            const qsizetype nameEnd = close < 0 ? line.size() : close;
            inMatchingSection = sameName(trimBlanks(line.sliced(first + 1, nameEnd - first - 1)), section);
            inFirstMatchingSection = inMatchingSection && result.insertAt < 0;
            if (inFirstMatchingSection) {
                result.insertAt = next;
                result.insertNeedsLineEnd = newline < 0;
            }
        } else if (inMatchingSection && lead != ';' && lead != '#') {
            const qsizetype equals = line.indexOf('=');
            if (equals >= 0) {
                if (sameName(trimBlanks(line.first(equals)), key)) {
                    result.valueBegin = pos + equals + 1;
                    result.valueEnd = contentEnd;
                    return result;
                }
                if (inFirstMatchingSection) {
                    result.insertAt = next;
                    result.insertNeedsLineEnd = newline < 0;
                }
            }
        }
        pos = next;
    }
    return result;
}

QByteArray lineEndOf(QByteArrayView file)
{
    const qsizetype newline = file.indexOf('\n');
    return newline > 0 && file[newline - 1] == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

// Ends the file's unfinished last line. A CR at its very end is already read as half a line end,
// so only the LF is added: a whole line end would make that CR part of the value.
void endLastLine(QByteArray &result, QByteArrayView file, const QByteArray &lineEnd)
{
    result.append(file.endsWith('\r') ? QByteArray("\n") : lineEnd);
}

bool holdsLineBreakOrNul(QStringView text)
{
    for (QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\0')
            return true;
    }
    return false;
}

bool hasBlankEnds(QStringView text)
{
    return !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
}

// Decimal or "$"-hexadecimal digits, the whole of digits; nothing when out of range.
std::optional<quint32> parseDigits(QStringView digits, bool negative)
{
    if (digits.startsWith(u'$')) {
        digits = digits.sliced(1);
        if (digits.isEmpty())
            return std::nullopt;
        quint64 pattern = 0;
        for (QChar c : digits) {
            const char16_t u = c.unicode();
            int digit;
            if (u >= u'0' && u <= u'9')
                digit = u - u'0';
            else if (u >= u'a' && u <= u'f')
                digit = u - u'a' + 10;
            else if (u >= u'A' && u <= u'F')
                digit = u - u'A' + 10;
            else
                return std::nullopt;
            pattern = pattern * 16 + digit;
            if (pattern > 0xFFFFFFFFu)
                return std::nullopt;
        }
        const auto bits = static_cast<quint32>(pattern);
        return negative ? 0u - bits : bits;
    }
    if (digits.isEmpty())
        return std::nullopt;
    const quint64 limit = negative ? 2147483648u : 2147483647u;
    quint64 value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        value = value * 10 + (u - u'0');
        if (value > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<quint32>(value);
    return negative ? 0u - bits : bits;
}

} // namespace

std::optional<qint32> parseNumber(QStringView text)
{
    QString replaced;
    if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        replaced = u'$' + text.sliced(2).toString();
        text = replaced;
    }
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const std::optional<quint32> bits = parseDigits(text.sliced(i), negative);
    if (!bits)
        return std::nullopt;
    return static_cast<qint32>(*bits);
}

QString numberText(qint32 value)
{
    return QString::number(value);
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool isParseable(QByteArrayView bytes)
{
    if (bytes.contains('\0'))
        return false;
    // Stateless, so that a sequence cut short at the end counts as an error too. In pieces that
    // end before a character's first byte, so that a large file needs no large buffer.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    constexpr qsizetype pieceSize = 16 * 1024;
    std::array<QChar, pieceSize> buffer;
    while (!bytes.isEmpty() && !decoder.hasError()) {
        qsizetype end = std::min(pieceSize, bytes.size());
        // A character has at most three continuation bytes; a longer run is an error either way.
        while (end < bytes.size() && end > pieceSize - 4 && (static_cast<uchar>(bytes[end]) & 0xC0) == 0x80)
            --end;
        decoder.appendToBuffer(buffer.data(), bytes.first(end));
        bytes = bytes.sliced(end);
    }
    return !decoder.hasError();
}

bool isStorable(QStringView section, QStringView key, QStringView value)
{
    if (holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key) || holdsLineBreakOrNul(value))
        return false;
    if (section.contains(u']') || hasBlankEnds(section))
        return false;
    if (key.isEmpty() || key.contains(u'=') || hasBlankEnds(key))
        return false;
    return !(key.front() == u'[' || key.front() == u';' || key.front() == u'#');
}

std::optional<QString> findValue(QByteArrayView file, QStringView section, QStringView key)
{
    const Scan found = scan(file, section, key);
    if (found.valueBegin < 0)
        return std::nullopt;
    return QString::fromUtf8(file.sliced(found.valueBegin, found.valueEnd - found.valueBegin));
}

QByteArray withValue(QByteArrayView file, QStringView section, QStringView key, QStringView value)
{
    const Scan found = scan(file, section, key);
    const QByteArray valueBytes = value.toUtf8();
    QByteArray result;
    if (found.valueBegin >= 0) {
        result.reserve(file.size() + valueBytes.size());
        result.append(file.first(found.valueBegin));
        result.append(valueBytes);
        result.append(file.sliced(found.valueEnd));
        return result;
    }

    const QByteArray lineEnd = lineEndOf(file);
    const QByteArray keyLine = key.toUtf8() + '=' + valueBytes + lineEnd;
    if (found.insertAt >= 0) {
        result.append(file.first(found.insertAt));
        if (found.insertNeedsLineEnd)
            endLastLine(result, file.first(found.insertAt), lineEnd);
        result.append(keyLine);
        result.append(file.sliced(found.insertAt));
        return result;
    }

    result.append(file);
    const bool hasContent = file.size() > (file.startsWith(byteOrderMark) ? byteOrderMark.size() : 0);
    if (hasContent) {
        if (!file.endsWith('\n'))
            endLastLine(result, file, lineEnd);
        if (!result.endsWith(lineEnd + lineEnd) && result != lineEnd)
            result.append(lineEnd);
    }
    result.append('[' + section.toUtf8() + ']' + lineEnd);
    result.append(keyLine);
    return result;
}

} // namespace ini_rules

} // namespace settings
