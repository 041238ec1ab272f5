// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/key_map.h"
#include "glyphs/glyph_map.h"
#include "layouts/composer.h"
#include "layouts/keymap.h"
#include "phrase/editing.h"
#include "phrase/phrase.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// Runs edits on a phrase, one token each: "t:abc" types the bytes, "k:AC10" and "K:AC10" press the
// layout's key at that place in lower and upper case, "c:x" adds a character as the Characters
// window does, "<" is the back key, "B" a Backspace (its key-down, then its character), "_" the
// space key, "C" Clear, "L:id" chooses a layout, "R" ticks Right To Left by hand.
void run(phrase::Phrase &p, const QStringList &edits, const glyphs::GlyphMap *face = nullptr)
{
    for (const QString &edit : edits) {
        const QString arg = edit.mid(2);
        if (edit.startsWith(u"t:")) {
            for (const QChar c : arg)
                p.type(char(c.unicode()));
        } else if (edit.startsWith(u"k:") || edit.startsWith(u"K:")) {
            QVERIFY2(p.keymap(), qPrintable(edit));
            p.press(p.keymap()->symbol(arg.toLatin1(), edit[0] == u'K'));
        } else if (edit.startsWith(u"c:")) {
            p.insertCharacter(arg, face);
        } else if (edit.startsWith(u"L:")) {
            p.useLayout(arg, face);
        } else if (edit == u"<") {
            p.back();
        } else if (edit == u"B") {
            p.setBackspacePending();
            p.type('\b');
        } else if (edit == u"_") {
            p.space();
        } else if (edit == u"C") {
            p.clear();
        } else if (edit == u"R") {
            p.setRightToLeft(!p.rightToLeft());
        } else {
            QFAIL(qPrintable(edit));
        }
    }
}

} // namespace

class TestPhrase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Dead keys compose by en_US.UTF-8's table, whatever the user's locale ("'" for a lone acute).
    void initTestCase() { qputenv("LC_ALL", "en_US.UTF-8"); }

    void insertAndRemove_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("ops"); // a letter inserts it, '<' removes one
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("left to right") << QByteArray() << QByteArray("abc") << false << QByteArray("abc");
        // Each new letter goes to the front: "a", then "ba", then "cba".
        QTest::newRow("right to left") << QByteArray() << QByteArray("abc") << true << QByteArray("cba");
        QTest::newRow("back, ltr") << QByteArray("abc") << QByteArray("<") << false << QByteArray("ab");
        QTest::newRow("back, rtl") << QByteArray("cba") << QByteArray("<") << true << QByteArray("ba");
        // The 'd' goes to the front, giving "dabc", and '<' takes it off the front again.
        QTest::newRow("no reorder on switch") << QByteArray("abc") << QByteArray("d<") << true << QByteArray("abc");
        QTest::newRow("back on empty") << QByteArray() << QByteArray("<<") << false << QByteArray();
        QTest::newRow("full, append drops") << QByteArray(255, 'x') << QByteArray("y") << false << QByteArray(255, 'x');
        // Prepending to 255 full bytes pushes the last one, the 'z', off the end.
        QTest::newRow("full, prepend cuts end")
            << QByteArray(254, 'x') + 'z' << QByteArray("y") << true << 'y' + QByteArray(254, 'x');
    }

    void insertAndRemove()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, ops);
        QFETCH(bool, rightToLeft);
        QFETCH(QByteArray, expected);
        QByteArray p = start;
        for (char op : ops)
            p = op == '<' ? phrase::removed(p, rightToLeft) : phrase::inserted(p, op, rightToLeft);
        QCOMPARE(p, expected);
    }

    // Key sequences in each mode: the font's own bytes keep their exact rules, a layout composes
    // its dead keys as typists know them.
    void editsInEachMode_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("pending"); // the accent waiting, if any
        const QString none;
        QTest::newRow("own: typed") << none << QStringList{"t:abc"} << "abc" << none;
        QTest::newRow("own: right to left, back at the start")
            << none << QStringList{"R", "t:abc", "<"} << "ba" << none;
        QTest::newRow("own: switching does not reorder")
            << none << QStringList{"t:abc", "R", "t:d", "<"} << "abc" << none;
        QTest::newRow("own: Backspace takes one, Ctrl+H is a byte")
            << none << QStringList{"t:ab", "B", "t:\b"} << "a\b" << none;
        QTest::newRow("own: a character without a byte goes in as itself")
            << none << QStringList{"t:a", "c:\u2211", "_"} << "a\u2211 " << none;
        QTest::newRow("own: back takes a whole character above U+FFFF")
            << none << QStringList{"c:\U0001D400", "c:\U0001D400", "<"} << "\U0001D400" << none;
        QTest::newRow("gr: tonos and omicron") << "gr" << QStringList{"k:AC09", "k:AC10", "k:AD09"} << "λό" << none;
        QTest::newRow("gr: tonos waits, back cancels it") << "gr" << QStringList{"k:AC09", "k:AC10"} << "λ"
                                                          << "'";
        QTest::newRow("gr: back cancels the accent, not the letter")
            << "gr" << QStringList{"k:AC09", "k:AC10", "<", "k:AD09"} << "λο" << none;
        QTest::newRow("gr: Backspace and Ctrl+H take a letter each")
            << "gr" << QStringList{"k:AC09", "k:AD09", "k:AC09", "B", "t:\b"} << "λ" << none;
        QTest::newRow("gr: right to left lays out, never inserts at the start")
            << "gr" << QStringList{"R", "k:AC09", "k:AD09"} << "λο" << none;
        QTest::newRow("us(intl): ' d gives 'd") << "us(intl)" << QStringList{"k:AC11", "k:AC03"} << "'d" << none;
        QTest::newRow("us(intl): ' e gives é") << "us(intl)" << QStringList{"k:AC11", "k:AD03"} << "é" << none;
        QTest::newRow("fr: ^ ¨ e keeps both accents")
            << "fr" << QStringList{"k:AD11", "K:AD11", "k:AD03"} << "^ë" << none;
        QTest::newRow("polytonic: both accents wait, shown as they type alone")
            << "gr(polytonic)" << QStringList{"K:AC10", "k:AC10"} << ""
            << "\u1FBF'";
        QTest::newRow("polytonic: breathing then accent")
            << "gr(polytonic)" << QStringList{"K:AC10", "k:AC10", "k:AC01"} << "ἄ" << none;
        QTest::newRow("polytonic: accent then breathing")
            << "gr(polytonic)" << QStringList{"k:AC10", "K:AC10", "k:AC01"} << "ἄ" << none;
        QTest::newRow("et: Amharic's own table") << "et" << QStringList{"k:AD07", "k:AC06"} << "ሁ" << none;
        QTest::newRow("il: back takes a point alone")
            << "il" << QStringList{"c:\u05E9\u05B8\u05C1", "<"} << "\u05E9\u05B8" << none;
        QTest::newRow("a switch of mode keeps the characters")
            << none << QStringList{"t:ab", "L:gr", "k:AC09", "L:"} << "abλ" << none;
        QTest::newRow("a character added while a dead key waits keeps the accent")
            << "gr" << QStringList{"k:AC10", "c:x"} << "'x" << none;
    }

    void editsInEachMode()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, edits);
        QFETCH(QString, expected);
        QFETCH(QString, pending);
        phrase::Phrase p;
        p.setUpperCase(false);
        p.useLayout(layout, nullptr);
        QCOMPARE(p.layoutId(), layout);
        run(p, edits);
        QCOMPARE(p.text(), expected);
        QCOMPARE(p.pendingAccent(), pending);
    }

    // The font's own phrase keeps every byte as it is, whichever way it went in.
    void everyByteSurvives()
    {
        QByteArray all;
        for (int byte = 1; byte < 256; ++byte)
            all += char(byte);
        phrase::Phrase p;
        p.setBytes(all);
        QCOMPARE(p.bytes(), all);
        p.clear();
        for (const char byte : all)
            p.type(byte);
        QCOMPARE(p.bytes(), all);
    }

    // At most 255 characters whatever the way in; appending to a full phrase drops, prepending
    // cuts the end, and nothing is ever half a character.
    void theLimitHolds()
    {
        phrase::Phrase p;
        p.setText(QString(300, u'x'));
        QCOMPARE(p.text(), QString(phrase::MaxLength, u'x'));
        p.type('y');
        p.insertCharacter(QStringLiteral("\U0001D400"), nullptr);
        QCOMPARE(p.text(), QString(phrase::MaxLength, u'x'));
        p.setRightToLeft(true);
        p.insertCharacter(QStringLiteral("\U0001D400"), nullptr);
        QCOMPARE(phrase::length(p.text()), phrase::MaxLength);
        QVERIFY(p.text().startsWith(QStringLiteral("\U0001D400x")));
        QCOMPARE(phrase::cut(QStringLiteral("ab\U0001D400"), 3), QStringLiteral("ab\U0001D400"));
        QCOMPARE(phrase::cut(QStringLiteral("ab\U0001D400c"), 3), QStringLiteral("ab\U0001D400"));
    }

    // Back after scripts whose graphemes Qt 6.4 split: never a lone surrogate; and the code-point
    // rule of Brahmic scripts, Thai, Hebrew points and Arabic harakat.
    void backRemovesWhatAReaderExpects_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("Thai, emoji") << u"ก😀"_qs << u"ก"_qs;
        QTest::newRow("Thai, mathematical bold") << u"ก𝐀"_qs << u"ก"_qs;
        QTest::newRow("Thai, flag") << u"ก🇬🇷"_qs << u"ก"_qs;
        QTest::newRow("Devanagari, emoji") << u"क😀"_qs << u"क"_qs;
        QTest::newRow("regional indicators pair up") << u"❤🇦🇦🇦"_qs << u"❤🇦🇦"_qs;
        QTest::newRow("Latin letter with its mark") << u"ae\u0301"_qs << u"a"_qs;
        QTest::newRow("Greek with two marks") << u"α\u0313\u0301"_qs << u""_qs;
        QTest::newRow("Devanagari vowel sign") << u"कि"_qs << u"क"_qs;
        QTest::newRow("Thai vowel") << u"กี"_qs << u"ก"_qs;
        QTest::newRow("Hebrew point") << u"שָ"_qs << u"ש"_qs;
        QTest::newRow("Arabic haraka") << u"بَ"_qs << u"ب"_qs;
        QTest::newRow("a lone surrogate goes with its neighbour") << u"a\xD83D"_qs << u"a"_qs;
        QTest::newRow("empty") << QString() << QString();
    }

    void backRemovesWhatAReaderExpects()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString removed = phrase::removedLast(before);
        QCOMPARE(removed, after);
        QVERIFY(!hasLoneSurrogate(removed));
    }

    // The table a layout composes with: the user's when it has sequences for the layout, else
    // the layout's language's, else en_US.UTF-8's.
    void composeTableFollowsTheLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QByteArray>("userLocale");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("dead keys in the user's table")
            << "us(intl)" << QByteArray("de_DE.UTF-8") << QByteArray("de_DE.UTF-8");
        QTest::newRow("Amharic: the language's table")
            << "et" << QByteArray("en_US.UTF-8") << QByteArray("am_ET.UTF-8");
        QTest::newRow("Greek's table has no Latin letters")
            << "us(intl)" << QByteArray("el_GR.UTF-8") << QByteArray("en_US.UTF-8");
        QTest::newRow("Greek's table for Greek") << "gr" << QByteArray("el_GR.UTF-8") << QByteArray("el_GR.UTF-8");
        QTest::newRow("Amharic under C") << "et" << QByteArray("C") << QByteArray("am_ET.UTF-8");
        QTest::newRow("no dead keys: en_US.UTF-8") << "ru" << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8");
    }

    void composeTableFollowsTheLayout()
    {
        QFETCH(QString, layout);
        QFETCH(QByteArray, userLocale);
        QFETCH(QByteArray, expected);
        const layouts::Keymap keymap = layouts::Keymap::compile(layout);
        QVERIFY(!keymap.isEmpty());
        QCOMPARE(layouts::Composer::localeFor(keymap.layoutName(), keymap.keysyms(), userLocale), expected);
    }

    // Right To Left follows the layout; a tick set by hand is the user's.
    void rightToLeftFollowsTheLayout()
    {
        phrase::Phrase p;
        QSignalSpy direction(&p, &phrase::Phrase::directionChanged);
        run(p, {"L:il"});
        QVERIFY(p.rightToLeft());
        QVERIFY(!p.insertsAtStart()); // a direction with a layout, not the end insertions go to
        run(p, {"L:gr"});
        QVERIFY(!p.rightToLeft());
        QCOMPARE(direction.count(), 2);
        run(p, {"R", "L:il", "L:"});
        QVERIFY(p.rightToLeft());
        QVERIFY(p.insertsAtStart());
        // Stored with a right-to-left layout, the tick is that layout's; with the font's own, the user's.
        for (const bool layoutStored : {true, false}) {
            phrase::Phrase q;
            q.setRightToLeft(true, phrase::Phrase::Tick::Stored);
            q.useLayout(layoutStored ? QStringLiteral("ara") : QString(), nullptr);
            q.useLayout(QStringLiteral("gr"), nullptr);
            QCOMPARE(q.rightToLeft(), !layoutStored);
        }
    }

    // A switch of mode keeps the limit and says so; a switch back says when characters become
    // bytes the face draws otherwise.
    void aSwitchOfModeKeepsTheLimit()
    {
        QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(GLYPHET_TEST_FONTS "/GlyphetTestEncoded.otf")) >= 0);
        QFont encoded(QStringLiteral("Glyphet Test Encoded"));
        const glyphs::GlyphMap face = glyphs::GlyphMap::build(encoded);
        QCOMPARE(face.text('s'), QStringLiteral("abcd"));
        phrase::Phrase p;
        p.setBytes(QByteArray(phrase::MaxLength, 's'));
        phrase::Phrase::Switch change = p.useLayout(QStringLiteral("us"), &face);
        QVERIFY(change.cut);
        QCOMPARE(phrase::length(p.text()), phrase::MaxLength);
        QVERIFY(p.text().startsWith(QStringLiteral("abcdabcd")));

        // Back in a symbol face: α goes to the byte that draws it; a, which it draws nowhere,
        // keeps its byte, where the face draws β.
        const glyphs::GlyphMap symbols = glyphs::GlyphMap::build(QFont(QStringLiteral("Standard Symbols PS")));
        QCOMPARE(symbols.text('b'), QStringLiteral("β"));
        p.useLayout(QStringLiteral("us"), &symbols);
        p.setText(QStringLiteral("α"));
        change = p.useLayout(QString(), &symbols);
        QVERIFY(!change.cut && !change.changed);
        QCOMPARE(p.bytes(), QByteArray("a"));
        p.useLayout(QStringLiteral("us"), &symbols);
        p.setText(QStringLiteral("ab"));
        change = p.useLayout(QString(), &symbols);
        QVERIFY(change.changed);
        QCOMPARE(p.bytes(), QByteArray("ab"));
    }

    // Written out independently of the key map, row by row, as the keyboard prints them.
    void keyMapMatchesTheUsKeyboard()
    {
        const struct {
            int first;
            const char *upper;
            const char *lower;
        } rows[] = {
            {1, "~!@#$%^&*()_+", "`1234567890-="},
            {16, "QWERTYUIOP{}\xA6", "qwertyuiop[]\\"},
            {30, "ASDFGHJKL:\"", "asdfghjkl;'"},
            {43, "ZXCVBNM<>?", "zxcvbnm,./"},
        };
        int count = 0;
        for (const auto &row : rows) {
            for (int i = 0; row.upper[i]; ++i) {
                const board::CharacterKey *key = board::key_map::find(row.first + i);
                QVERIFY2(key, qPrintable(QStringLiteral("BitBtn%1").arg(row.first + i)));
                QCOMPARE(key->upper, row.upper[i]);
                QCOMPARE(key->lower, row.lower[i]);
                ++count;
            }
        }
        QCOMPARE(count, 47);
        QCOMPARE(int(board::key_map::characterKeys().size()), 47);
        for (int inert : {14, 15, 29, 41, 42, 53, 54, 55, 56, 57, 58})
            QVERIFY(!board::key_map::find(inert));
    }

    void captions_data()
    {
        QTest::addColumn<char>("character");
        QTest::addColumn<QString>("caption");
        QTest::newRow("letter") << 'q' << QStringLiteral("  q  ");
        // Qt takes a single '&' in a button's text as a shortcut mark and does not draw it.
        QTest::newRow("ampersand doubled") << '&' << QStringLiteral("  &&  ");
        QTest::newRow("broken bar") << '\xA6' << QStringLiteral("  \u00A6  ");
        QTest::newRow("backslash") << '\\' << QStringLiteral("  \\  ");
    }

    void captions()
    {
        QFETCH(char, character);
        QFETCH(QString, caption);
        QCOMPARE(board::key_map::caption(character), caption);
    }
};

QTEST_MAIN(TestPhrase)
#include "test_phrase.moc"
