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

namespace {

struct FcDone {
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, FcDone>;

void addString(FcPattern *pattern, const char *object, const QString &value)
{
    if (!value.isEmpty())
        FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8 *>(value.toUtf8().constData()));
}

// fontconfig falls back on another family for an unknown one, whose characters are not the font's.
bool namesFamily(FcPattern *match, const QString &family)
{
    FcChar8 *name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (QString::fromUtf8(reinterpret_cast<const char *>(name)).compare(family, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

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

namespace glyphs {

QList<char32_t> faceCharacters(const QFont &font)
{
    // Qt names the family with its foundry where several have it: "Standard Symbols PS [URW ]".
    QString family = QFontInfo(font).family();
    QString foundry;
    if (family.endsWith(QLatin1Char(']'))) {
        const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
        if (open > 0) {
            foundry = family.mid(open + 2, family.size() - open - 3);
            family = family.left(open);
        }
    }
    Pattern pattern(FcPatternCreate());
    addString(pattern.get(), FC_FAMILY, family);
    addString(pattern.get(), FC_FOUNDRY, foundry);
    addString(pattern.get(), FC_STYLE, QRawFont::fromFont(font).styleName());
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcCharSet *charset = nullptr;
    if (!match || !namesFamily(match.get(), family)
        || FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch)
        return {};

    QList<char32_t> characters;
    characters.reserve(qsizetype(FcCharSetCount(charset)));
    FcChar32 page[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(charset, page, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(charset, page, &next)) {
        for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
            for (int bit = 0; bit < 32; ++bit) {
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
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (words[i] == u"And" || words[i] == u"Of" || words[i] == u"For")
            words[i] = words[i].toLower();
    }
    return words.join(u' ');
}

bool someFaceHas(const QString &text)
{
    static QHash<char32_t, bool> known;
    for (const char32_t c : text.toUcs4()) {
        auto at = known.find(c);
        if (at == known.end()) {
            const std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> wanted(FcCharSetCreate(), FcCharSetDestroy);
            const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
            const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
                FcObjectSetBuild(FC_FAMILY, nullptr), FcObjectSetDestroy);
            FcCharSetAddChar(wanted.get(), c);
            FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
            const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> faces(
                FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
            at = known.insert(c, faces && faces->nfont > 0);
        }
        if (!*at)
            return false;
    }
    return true;
}

} // namespace glyphs
