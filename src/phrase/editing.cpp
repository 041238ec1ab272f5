// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/editing.h"

#include <QList>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace phrase {

namespace {

// Scripts whose typists take back a code point at a time: a vowel sign or a virama is typed,
// and corrected, alone.
bool deletesByCodePoint(UScriptCode script)
{
    // removedLast() asks with the script of the grapheme's first code point. A script not listed
    // falls to the default and loses the whole grapheme, unless its last mark is a point or
    // haraka.
    switch (script) {
    case USCRIPT_DEVANAGARI:
    case USCRIPT_BENGALI:
    case USCRIPT_GURMUKHI:
    case USCRIPT_GUJARATI:
    case USCRIPT_ORIYA:
    case USCRIPT_TAMIL:
    case USCRIPT_TELUGU:
    case USCRIPT_KANNADA:
    case USCRIPT_MALAYALAM:
    case USCRIPT_SINHALA:
    case USCRIPT_THAI:
    case USCRIPT_LAO:
    case USCRIPT_TIBETAN:
    case USCRIPT_MYANMAR:
    case USCRIPT_KHMER:
    case USCRIPT_BALINESE:
    case USCRIPT_JAVANESE:
    case USCRIPT_SUNDANESE:
    case USCRIPT_LANNA:
    case USCRIPT_NEW_TAI_LUE:
    case USCRIPT_BUGINESE:
    case USCRIPT_LEPCHA:
    case USCRIPT_LIMBU:
    case USCRIPT_CHAKMA:
    case USCRIPT_SAURASHTRA:
    case USCRIPT_SYLOTI_NAGRI:
    case USCRIPT_TAI_VIET:
    case USCRIPT_CHAM:
        return true;
    default:
        return false;
    }
}

// A Hebrew point or an Arabic haraka: a mark of those scripts that does not space.
bool isPointOrHaraka(char32_t c)
{
    // Comes first because letters share the script of their marks: without it a Hebrew or Arabic
    // letter would pass the script test below. It also keeps out punctuation inside the ranges,
    // such as U+05BE.
    if (u_charType(UChar32(c)) != U_NON_SPACING_MARK)
        return false;
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(UChar32(c), &error);
    if (U_FAILURE(error))
        return false;
    if (script == USCRIPT_HEBREW || script == USCRIPT_ARABIC)
        return true;
    // The harakat are shared by Arabic and Syriac, whose script is "inherited".
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x0591 && c <= 0x05C7);
}

qsizetype lastGraphemeStart(const QString &text)
{
    UErrorCode error = U_ZERO_ERROR;
    // The iterator works on the string's own buffer, so the text must stay unchanged until
    // ubrk_close(). Its positions are UTF-16 units, the same as QString's indexes.
    UBreakIterator *graphemes =
        ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()), &error);
    if (U_FAILURE(error)) {
        ubrk_close(graphemes);
        return -1;
    }
    // The nearest boundary before the end: for "a", "e" and U+0301, three units, it is 1.
    const int32_t start = ubrk_preceding(graphemes, int32_t(text.size()));
    ubrk_close(graphemes);
    // UBRK_DONE is -1, the value that stands for a failure here, so it is turned into 0.
    return start == UBRK_DONE ? 0 : start;
}

qsizetype lastCodePointStart(const QString &text)
{
    const qsizetype last = text.size() - 1;
    // For "a" and U+1F600, three units, the last unit is a low surrogate after a high one, so the
    // result is 1, not 2. An empty text gives -1, which the callers rule out first.
    return last > 0 && text[last].isLowSurrogate() && text[last - 1].isHighSurrogate() ? last - 1 : last;
}

// A lone surrogate left at either end goes too.
QString withoutHalves(QString text)
{
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    if (!text.isEmpty() && text.front().isLowSurrogate())
        text.remove(0, 1);
    return text;
}

} // namespace

QByteArray inserted(const QByteArray &phrase, char character, bool rightToLeft)
{
    // Right to left, the new character goes in front, which is also where removed() takes one
    // away.
    QByteArray joined = rightToLeft ? character + phrase : phrase + character;
    joined.truncate(MaxLength);
    return joined;
}

QByteArray removed(const QByteArray &phrase, bool rightToLeft)
{
    if (phrase.isEmpty())
        return phrase;
    return rightToLeft ? phrase.mid(1) : phrase.left(phrase.size() - 1);
}

qsizetype length(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        // A surrogate pair counts once and a lone surrogate counts as one: "a" and U+1F600 are
        // three units but a length of 2.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return count;
}

QString cut(const QString &text, qsizetype count)
{
    qsizetype i = 0;
    // i counts units and kept counts code points, so a pair is not split: cutting "a", U+1F600,
    // "b" to 2 stops at i = 3. A count of 0 or less gives an empty text.
    for (qsizetype kept = 0; i < text.size() && kept < count; ++kept) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++i;
    }
    return text.left(i);
}

QString inserted(const QString &phrase, const QString &text, bool atStart)
{
    // Cutting after joining limits the whole phrase, not just the new text.
    return cut(atStart ? text + phrase : phrase + text);
}

QString removedCharacter(const QString &phrase, bool atStart)
{
    if (phrase.isEmpty())
        return phrase;
    if (!atStart)
        return phrase.left(lastCodePointStart(phrase));
    // A pair at the start goes as a whole, two units; a lone surrogate goes as one.
    const bool pair = phrase.size() > 1 && phrase[0].isHighSurrogate() && phrase[1].isLowSurrogate();
    return phrase.mid(pair ? 2 : 1);
}

QString removedLast(const QString &phrase)
{
    if (phrase.isEmpty())
        return phrase;
    const qsizetype grapheme = lastGraphemeStart(phrase);
    // Without a break iterator the last code point is removed instead, so deleting still works.
    if (grapheme < 0)
        return withoutHalves(phrase.left(lastCodePointStart(phrase)));
    const qsizetype codePoint = lastCodePointStart(phrase);
    // The grapheme has more than one code point, so there is a choice. A Devanagari letter with a
    // vowel sign, or a Hebrew letter with a point, loses only the sign; "e" with U+0301 goes
    // whole.
    if (codePoint > grapheme) {
        const char32_t base = QStringView(phrase).mid(grapheme).toUcs4().value(0);
        const char32_t last = QStringView(phrase).mid(codePoint).toUcs4().value(0);
        UErrorCode error = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(UChar32(base), &error);
        if ((U_SUCCESS(error) && deletesByCodePoint(script)) || isPointOrHaraka(last))
            return phrase.left(codePoint);
    }
    return withoutHalves(phrase.left(grapheme));
}

QString composed(const QString &text)
{
    // A letter typed as "e" and U+0301 becomes the single U+00E9.
    return text.normalized(QString::NormalizationForm_C);
}

} // namespace phrase
