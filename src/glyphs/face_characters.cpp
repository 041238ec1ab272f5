// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/face_characters.h"

#include <QChar>
#include <QFontInfo>
#include <QHash>
#include <QRawFont>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <unicode/uchar.h>

namespace glyphs {

namespace {

// One deleter serves all four fontconfig types, the overload picking the matching destroy
// function.
struct FcDone {
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
    void operator()(FcCharSet *c) const { FcCharSetDestroy(c); }
    void operator()(FcObjectSet *o) const { FcObjectSetDestroy(o); }
    void operator()(FcFontSet *f) const { FcFontSetDestroy(f); }
};
using Pattern = std::unique_ptr<FcPattern, FcDone>;

// An empty value is left out rather than added, so a missing foundry or style does not take part
// in the match. The UTF-8 buffer lives only for this call; fontconfig keeps its own copy.
void addString(FcPattern *pattern, const char *object, const QString &value)
{
    if (!value.isEmpty())
        FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8 *>(value.toUtf8().constData()));
}

// fontconfig falls back on another family for an unknown one, whose characters are not the font's.
bool namesFamily(FcPattern *match, const QString &family)
{
    FcChar8 *name = nullptr;
    // A face may list several family names, such as translated ones, and any of them will do. The
    // strings belong to the pattern and must not be freed.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (QString::fromUtf8(reinterpret_cast<const char *>(name)).compare(family, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Private use and format characters pass. What counts as unassigned follows the Unicode tables of
// the Qt in use.
bool wanted(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return !QChar::isNonCharacter(c);
    }
}

} // namespace

QList<char32_t> faceCharacters(const QFont &font)
{
    // Qt names the family with its foundry where several have it: "Standard Symbols PS [URW ]".
    QString family = QFontInfo(font).family();
    QString foundry;
    if (family.endsWith(QLatin1Char(']'))) {
        const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
        if (open > 0) {
            // In "Standard Symbols PS [URW ]" the bracket's space is at 19 of 26 characters, so
            // this takes 26 - 19 - 3 = 4 characters from 21: "URW ", with its trailing space kept.
            foundry = family.mid(open + 2, family.size() - open - 3);
            family = family.left(open);
        }
    }
    Pattern pattern(FcPatternCreate());
    addString(pattern.get(), FC_FAMILY, family);
    addString(pattern.get(), FC_FOUNDRY, foundry);
    addString(pattern.get(), FC_STYLE, QRawFont::fromFont(font).styleName());
    // fontconfig expects both substitutions to be applied to a pattern before FcFontMatch.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    // The character set is borrowed from the match, which must stay alive until the loop below is
    // done.
    FcCharSet *charset = nullptr;
    if (!match || !namesFamily(match.get(), family)
        || FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch)
        return {};

    QList<char32_t> characters;
    characters.reserve(qsizetype(FcCharSetCount(charset)));
    // A page is a bitmap of 256 code points in 8 words of 32 bits; next holds fontconfig's place
    // between calls.
    FcChar32 page[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(charset, page, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(charset, page, &next)) {
        for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
            for (int bit = 0; bit < 32; ++bit) {
                // With base 0x0300, word 2 and bit 1 give 0x0300 + 65 = 0x0341. Pages, words and
                // bits all run upwards, which keeps the list in ascending order.
                const char32_t c = base + char32_t(word * 32 + bit);
                if (page[word] & (FcChar32(1) << bit) && wanted(c))
                    characters.append(c);
            }
        }
    }
    return characters;
}

int unicodeBlock(char32_t character)
{
    const UBlockCode block = ublock_getCode(UChar32(character));
    return block == UBLOCK_INVALID_CODE ? 0 : int(block);
}

QString unicodeBlockName(int block)
{
    const char *name = u_getPropertyValueName(UCHAR_BLOCK, block, U_LONG_PROPERTY_NAME);
    if (!name)
        return {};
    // ICU capitalises every word: "Greek_And_Coptic" is Unicode's "Greek and Coptic".
    QStringList words = QString::fromLatin1(name).split(u'_');
    // The first word is skipped, so a name always keeps its opening capital.
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (words[i] == u"And" || words[i] == u"Of" || words[i] == u"For")
            words[i] = words[i].toLower();
    }
    return words.join(u' ');
}

namespace {

// The scripts the font engine draws only from a face with OpenType layout tables for them (it
// refuses any other, and draws a box), with the tags fontconfig lists such a face's capability by.
QList<QByteArray> layoutTags(QChar::Script script)
{
    // Where two tags are given, they are the older and newer OpenType tags of one script, and
    // hasLayoutFor accepts either. An empty list means the script needs no tables. Tags are four
    // characters long, hence the space in "nko ".
    switch (script) {
    case QChar::Script_Syriac:
        return {"syrc"};
    case QChar::Script_Thaana:
        return {"thaa"};
    case QChar::Script_Devanagari:
        return {"deva", "dev2"};
    case QChar::Script_Bengali:
        return {"beng", "bng2"};
    case QChar::Script_Gurmukhi:
        return {"guru", "gur2"};
    case QChar::Script_Gujarati:
        return {"gujr", "gjr2"};
    case QChar::Script_Oriya:
        return {"orya", "ory2"};
    case QChar::Script_Tamil:
        return {"taml", "tml2"};
    case QChar::Script_Telugu:
        return {"telu", "tel2"};
    case QChar::Script_Kannada:
        return {"knda", "knd2"};
    case QChar::Script_Malayalam:
        return {"mlym", "mlm2"};
    case QChar::Script_Sinhala:
        return {"sinh"};
    case QChar::Script_Khmer:
        return {"khmr"};
    case QChar::Script_Nko:
        return {"nko "};
    default:
        return {};
    }
}

bool hasLayoutFor(FcPattern *face, const QList<QByteArray> &tags)
{
    FcChar8 *capability = nullptr;
    for (int i = 0; FcPatternGetString(face, FC_CAPABILITY, i, &capability) == FcResultMatch; ++i) {
        const QByteArray listed(reinterpret_cast<const char *>(capability));
        for (const QByteArray &tag : tags) {
            // The prefix ties the tag to an OpenType layout entry, as in "otlayout:deva".
            if (listed.contains("otlayout:" + tag))
                return true;
        }
    }
    return false;
}

// Whether some installed face has the character, with the layout tables its script needs.
bool drawable(char32_t c)
{
    const std::unique_ptr<FcCharSet, FcDone> wanted(FcCharSetCreate());
    const Pattern pattern(FcPatternCreate());
    // Listed faces carry only the properties named here, so without FC_CAPABILITY hasLayoutFor
    // would find nothing.
    const std::unique_ptr<FcObjectSet, FcDone> objects(FcObjectSetBuild(FC_FAMILY, FC_CAPABILITY, nullptr));
    FcCharSetAddChar(wanted.get(), c);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    const std::unique_ptr<FcFontSet, FcDone> faces(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!faces)
        return false;
    const QList<QByteArray> tags = layoutTags(QChar::script(c));
    for (int i = 0; i < faces->nfont; ++i) {
        // The list holds only faces that have the character, so with no tags to check the first
        // one settles it.
        if (tags.isEmpty() || hasLayoutFor(faces->fonts[i], tags))
            return true;
    }
    return false;
}

} // namespace

// Characters are checked one by one, so different faces may supply different ones. Empty text
// gives true.
bool someFaceHas(const QString &text)
{
    // Answers, negative ones included, last as long as the process, because drawable() lists the
    // installed faces on each call. The map has no lock, so calls must stay on one thread.
    static QHash<char32_t, bool> known;
    for (const char32_t c : text.toUcs4()) {
        auto at = known.find(c);
        if (at == known.end())
            at = known.insert(c, drawable(c));
        if (!*at)
            return false;
    }
    return true;
}

} // namespace glyphs
