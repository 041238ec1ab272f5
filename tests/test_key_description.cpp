// SPDX-License-Identifier: GPL-3.0-or-later
// What a character key tells a screen reader and shows in its tool tip.
#include "glyphs/key_description.h"

#include <QTest>
#include <QTextDocument>

// Checks the texts glyphs::key_description makes for a character key from two inputs: the byte the
// key inserts and the characters its glyph shows. The name and tool tip start from the glyph when
// it is known, while the description and the tool tip's last line speak of the byte. Unicode names
// appear in capitals in the tool tip and in sentence case, as sentenceCase gives them, in the
// spoken name.
class TestKeyDescription : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysSayTheCharacterTheirGlyphIs_data()
    {
        // The byte column holds a single character below U+0100, whose code is the byte itself.
        QTest::addColumn<QString>("byte");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("Greek on a Latin byte") << "a"
                                               << "α"
                                               << "α, Greek small letter alpha"
                                               << "α U+03B1 GREEK SMALL LETTER ALPHA\nInserts a (byte 0x61)";
        QTest::newRow("a dingbat") << "!"
                                   << "✁"
                                   << "✁, Upper blade scissors"
                                   << "✁ U+2701 UPPER BLADE SCISSORS\nInserts ! (byte 0x21)";
        // Where char is signed this byte is negative, yet the tool tip must print 0xA6 without
        // sign extension.
        QTest::newRow("a byte above 0x7F") << "\u00A6"
                                           << "ƒ"
                                           << "ƒ, Latin small letter f with hook"
                                           << "ƒ U+0192 LATIN SMALL LETTER F WITH HOOK\nInserts ¦ (byte 0xA6)";
        // One glyph may stand for several characters: the name lists them in order, and the tool
        // tip gives each its own line before the byte's.
        QTest::newRow("a ligature glyph") << "F"
                                          << "fi"
                                          << "fi, Latin small letter f, Latin small letter i"
                                          << "f U+0066 LATIN SMALL LETTER F\ni U+0069 LATIN SMALL LETTER I\n"
                                             "Inserts F (byte 0x46)";
        // A text face: the name stays the character alone.
        QTest::newRow("the byte's own character") << "A"
                                                  << "A"
                                                  << "A"
                                                  << "A U+0041 LATIN CAPITAL LETTER A\nInserts A (byte 0x41)";
        // With no glyph text, the name falls back to the byte's character and the tool tip keeps
        // only its last line.
        QTest::newRow("nothing known of the glyph") << "a"
                                                    << ""
                                                    << "a"
                                                    << "Inserts a (byte 0x61)";
    }

    void keysSayTheCharacterTheirGlyphIs()
    {
        QFETCH(QString, byte);
        QFETCH(QString, drawn);
        QFETCH(QString, name);
        QFETCH(QString, toolTip);
        const char b = char(byte.at(0).unicode());
        const glyphs::key_description::Texts texts = glyphs::key_description::spoken(b, drawn);
        QCOMPARE(texts.name, name);
        // The description depends on the byte alone, so it stays the same whatever the glyph
        // shows.
        QCOMPARE(texts.description, QStringLiteral("Inserts ") + byte);
        QCOMPARE(glyphs::key_description::toolTip(b, drawn), toolTip);
    }

    // A tool tip that looks like markup is shown as rich text, which would swallow the key.
    void toolTipsOfMarkupCharactersStayPlainText()
    {
        for (const char c : {'<', '>', '&'}) {
            // Passing the character as its own glyph puts it at the very start of the tip, where
            // markup would begin.
            const QString tip = glyphs::key_description::toolTip(c, QString(QLatin1Char(c)));
            QVERIFY2(!Qt::mightBeRichText(tip), qPrintable(tip));
        }
    }

    void unicodeNamesReadAsSentences_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("words") << "GREEK SMALL LETTER ALPHA"
                               << "Greek small letter alpha";
        // A single letter keeps its capital after CAPITAL LETTER, but the words around it are
        // lowered; after SMALL LETTER, as in the next row, F becomes f.
        QTest::newRow("the letter of a capital") << "LATIN CAPITAL LETTER A WITH GRAVE"
                                                 << "Latin capital letter A with grave";
        QTest::newRow("the letter of a small one") << "LATIN SMALL LETTER F WITH HOOK"
                                                   << "Latin small letter f with hook";
        QTest::newRow("hyphens") << "LESS-THAN SIGN"
                                 << "Less-than sign";
        // An empty name has no first letter to keep as a capital and must come back empty.
        QTest::newRow("empty") << ""
                               << "";
    }

    void unicodeNamesReadAsSentences()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(glyphs::key_description::sentenceCase(name), expected);
    }
};

QTEST_APPLESS_MAIN(TestKeyDescription)
#include "test_key_description.moc"
