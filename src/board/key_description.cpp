// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/key_description.h"

#include "core/cp1252.h"
#include "glyphs/unicode_name.h"

#include <QCoreApplication>
#include <QStringList>

namespace key_description {

// Puts into words what a key inserts and what the keyboard font draws for it. describe() starts
// from the byte's own character, then names each drawn character through sentenceCase() for the
// spoken text and the tool tip.
QString sentenceCase(const QString &unicodeName)
{
    QStringList words = unicodeName.split(u' ');
    const bool capital = words.contains(u"CAPITAL");
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString &word = words[i];
        // A lone letter keeps its case only beside the word CAPITAL: LATIN CAPITAL LETTER A
        // becomes "Latin capital letter A", LATIN SMALL LETTER A "Latin small letter a".
        if (word.size() > 1 || !capital)
            word = word.toLower();
        if (i == 0 && !word.isEmpty())
            word[0] = word[0].toUpper();
    }
    return words.join(u' ');
}

Texts describe(char byte, const QString &drawn)
{
    const QString own(cp1252::toUnicode(byte));
    const QString inserts = QCoreApplication::translate("KeyDescription", "Inserts %1").arg(own);
    // The cast keeps bytes from 0x80 up from going negative where char is signed: 0xE9 gives "E9",
    // and 9 is padded to "09".
    const QString hex = QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
    const QString byteLine = QCoreApplication::translate("KeyDescription", "%1 (byte 0x%2)").arg(inserts, hex);
    Texts texts{own, inserts, byteLine};
    if (drawn.isEmpty())
        return texts;

    // Like a character map: each character with its code point and name, then the byte.
    QStringList spokenNames;
    QStringList lines;
    for (const char32_t c : drawn.toUcs4()) {
        const QString name = glyphs::unicodeName(c);
        if (!name.isEmpty())
            spokenNames << sentenceCase(name);
        lines << QStringLiteral("%1 %2 %3").arg(QString::fromUcs4(&c, 1), glyphs::codePoint(c), name).trimmed();
    }
    lines << byteLine;
    texts.toolTip = lines.join(u'\n');
    if (drawn != own)
        texts.name = (QStringList{drawn} + spokenNames).join(QStringLiteral(", "));
    return texts;
}

} // namespace key_description
