// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/key_description.h"

#include "glyphs/unicode_name.h"
#include "text/cp1252.h"

#include <QCoreApplication>
#include <QStringList>

namespace glyphs {

namespace key_description {

// Builds the texts for one key from its byte and the characters the font draws for it, which the
// caller passes in. The spoken form and the tool tip share the helpers that read the byte as
// Windows-1252. Speech drops the drawn characters when they equal the byte's own, while the tool
// tip lists them even then.
QString sentenceCase(const QString &unicodeName)
{
    QStringList words = unicodeName.split(u' ');
    const bool capital = words.contains(u"CAPITAL");
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString &word = words[i];
        if (word.size() > 1 || !capital)
            word = word.toLower();
        // Must follow the lowering, which would undo it. An empty name still splits into one empty
        // word, so the check keeps word[0] in range.
        if (i == 0 && !word.isEmpty())
            word[0] = word[0].toUpper();
    }
    return words.join(u' ');
}

namespace {

QString ownCharacter(char byte)
{
    return QString(text::cp1252::toUnicode(byte));
}

QString insertsText(char byte)
{
    return QCoreApplication::translate("KeyDescription", "Inserts %1").arg(ownCharacter(byte));
}

} // namespace

Texts spoken(char byte, const QString &drawn)
{
    const QString own = ownCharacter(byte);
    Texts texts{own, insertsText(byte)};
    if (drawn.isEmpty() || drawn == own)
        return texts;
    // With byte 'a' drawn as "α", the name becomes "α, Greek small letter alpha" and the
    // description stays "Inserts a".
    QStringList names{drawn};
    for (const char32_t c : drawn.toUcs4()) {
        const QString name = unicodeName(c);
        if (!name.isEmpty())
            names << sentenceCase(name);
    }
    texts.name = names.join(QStringLiteral(", "));
    return texts;
}

QString toolTip(char byte, const QString &drawn)
{
    const QString hex = QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
    const QString byteLine =
        QCoreApplication::translate("KeyDescription", "%1 (byte 0x%2)").arg(insertsText(byte), hex);
    if (drawn.isEmpty())
        return byteLine;
    // Like a character map: each character with its code point and name, then the byte.
    QStringList lines;
    // trimmed() removes the space left at the end when a character has no name.
    for (const char32_t c : drawn.toUcs4())
        lines << QStringLiteral("%1 %2 %3").arg(QString::fromUcs4(&c, 1), codePoint(c), unicodeName(c)).trimmed();
    lines << byteLine;
    return lines.join(u'\n');
}

} // namespace key_description

} // namespace glyphs
