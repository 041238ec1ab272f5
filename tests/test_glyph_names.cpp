// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/glyph_names.h"
#include "glyphs/unicode_name.h"

#include <QTest>
#include <unicode/uchar.h>

namespace {

// Checks how glyph names are turned into characters and how characters are given their Unicode
// names and U+ notation. Each method ending in _data fills a table, and Qt Test runs the method of
// the same name without that ending once per row, which reads its columns back with QFETCH. The
// lookups return UTF-32 strings, and text() converts them so that a failed comparison prints
// readable characters. The tests share no state, so they can run in any order.
QString text(const std::u32string &characters)
{
    return QString::fromStdU32String(characters);
}

} // namespace

class TestGlyphNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty string in the second column means that the name reads as no character at all.
    void namesReadAsCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("characters");
        QTest::newRow("list name") << "alpha" << QStringLiteral("α");
        QTest::newRow("list name, two characters") << "dalethatafpatah" << QStringLiteral("\u05D3\u05B2");
        QTest::newRow("suffix dropped") << "a.sc"
                                        << "a";
        QTest::newRow("ligature") << "f_f_i"
                                  << "ffi";
        QTest::newRow("ligature with suffix") << "f_i.liga"
                                              << "fi";
        // The name is split at the underscore and each part is looked up by itself: "foo" gives
        // nothing, "b" gives b, and the known part is kept.
        QTest::newRow("unknown component dropped") << "foo_b"
                                                   << "b";
        QTest::newRow("uni") << "uni03BB" << QStringLiteral("λ");
        // After "uni" the digits are taken in fours: 03B1 and 03B2 give two characters.
        QTest::newRow("uni, a sequence") << "uni03B103B2" << QStringLiteral("αβ");
        QTest::newRow("uni, lower-case digits") << "uni03bb"
                                                << "";
        // D800 lies in the surrogate range D800 to DFFF, whose values are not characters by
        // themselves.
        QTest::newRow("uni, a surrogate") << "uniD800"
                                          << "";
        QTest::newRow("uni, digits not in fours") << "uni03B"
                                                  << "";
        // QString holds this character as a surrogate pair, so the expected value is built from
        // UTF-32.
        QTest::newRow("u, beyond the BMP") << "u1F600" << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("u, four digits") << "u03BB" << QStringLiteral("λ");
        // 110000 is one past 10FFFF, the last code point.
        QTest::newRow("u, beyond Unicode") << "u110000"
                                           << "";
        QTest::newRow("u, too short") << "u3BB"
                                      << "";
        QTest::newRow("notdef") << ".notdef"
                                << "";
        QTest::newRow("a made-up name") << "glyph12"
                                        << "";
        // The same name gives U+2701 once the dingbats list is switched on, as
        // aDingbatsFaceReadsTheDingbatsListFirst shows.
        QTest::newRow("dingbats name outside a dingbats face") << "a1"
                                                               << "";
        // The list gives these private-use characters; Unicode has its own.
        QTest::newRow("delimiter piece") << "bracketrightex" << QStringLiteral("\u23A5");
        QTest::newRow("extender") << "arrowvertex" << QStringLiteral("\u23D0");
        QTest::newRow("sans-serif sign") << "trademarksans" << QStringLiteral("\u2122");
        QTest::newRow("private use without a character") << "radicalex" << QStringLiteral("\uF8E5");
        // A ligature's parts read as the names alone: the Greek letters, not Ohm and increment.
        QTest::newRow("ligature of names of two characters") << "Omega_Delta" << QStringLiteral("\u03A9\u0394");
    }
    void namesReadAsCharacters()
    {
        QFETCH(QString, name);
        QFETCH(QString, characters);
        QCOMPARE(text(glyphs::glyph_names::characters(name.toStdString())), characters);
    }

    // Omega, mu and Delta are the Greek letters unless the glyph was drawn for the other
    // character of the name (the micro sign of a text face's byte 0xB5 stays the micro sign).
    void aNameOfTwoCharactersFollowsWhatItWasDrawnFor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("drawnFor");
        QTest::addColumn<uint>("character");
        // The code of W is neither of the characters Omega can stand for, so the Greek letter is
        // the default.
        QTest::newRow("Omega at W") << "Omega" << uint('W') << 0x03A9u;
        QTest::newRow("Omega for the Ohm sign") << "Omega" << 0x2126u << 0x2126u;
        QTest::newRow("mu at m") << "mu" << uint('m') << 0x03BCu;
        QTest::newRow("mu for the micro sign") << "mu" << 0x00B5u << 0x00B5u;
        QTest::newRow("Delta at D") << "Delta" << uint('D') << 0x0394u;
        // The suffix is dropped before the choice between the two characters is made.
        QTest::newRow("Delta.alt at D") << "Delta.alt" << uint('D') << 0x0394u;
        QTest::newRow("space for the no-break space") << "space" << 0x00A0u << 0x00A0u;
        QTest::newRow("hyphen for the soft hyphen") << "hyphen" << 0x00ADu << 0x00ADu;
        QTest::newRow("hyphen at -") << "hyphen" << uint('-') << uint('-');
    }
    void aNameOfTwoCharactersFollowsWhatItWasDrawnFor()
    {
        QFETCH(QString, name);
        QFETCH(uint, drawnFor);
        QFETCH(uint, character);
        // The braces build a Reading: the character the glyph was drawn for, then whether the
        // dingbats list applies.
        QCOMPARE(glyphs::glyph_names::characters(name.toStdString(), {char32_t(drawnFor), false}),
                 std::u32string(1, char32_t(character)));
    }

    // The dingbats list comes first but does not replace the general one: "space" and "alpha"
    // still read as usual.
    void aDingbatsFaceReadsTheDingbatsListFirst()
    {
        const glyphs::glyph_names::Reading dingbats{0, true};
        QCOMPARE(text(glyphs::glyph_names::characters("a1", dingbats)), QStringLiteral("\u2701"));
        QCOMPARE(text(glyphs::glyph_names::characters("a191", dingbats)), QStringLiteral("\u27BE"));
        QCOMPARE(text(glyphs::glyph_names::characters("space", dingbats)), " ");
        QCOMPARE(text(glyphs::glyph_names::characters("alpha", dingbats)), QStringLiteral("α"));
    }

    // An empty name is expected where Unicode gives none. The U+ form is padded to four digits, so
    // 0x0A becomes U+000A, and grows beyond four when needed.
    void unicodeNamesComeFromIcu_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("codePoint");
        QTest::newRow("alpha") << 0x03B1u << "GREEK SMALL LETTER ALPHA"
                               << "U+03B1";
        QTest::newRow("A") << 0x41u << "LATIN CAPITAL LETTER A"
                           << "U+0041";
        QTest::newRow("beyond the BMP") << 0x1F600u << "GRINNING FACE"
                                        << "U+1F600";
        QTest::newRow("algorithmic") << 0x4E00u << "CJK UNIFIED IDEOGRAPH-4E00"
                                     << "U+4E00";
        QTest::newRow("control") << 0x0Au << ""
                                 << "U+000A";
        QTest::newRow("private use") << 0xE000u << ""
                                     << "U+E000";
        QTest::newRow("unassigned") << 0x0378u << ""
                                    << "U+0378";
        // The notation is still written for a value out of range, while the name is empty.
        QTest::newRow("beyond Unicode") << 0x110000u << ""
                                        << "U+110000";
    }
    void unicodeNamesComeFromIcu()
    {
        QFETCH(uint, character);
        QFETCH(QString, name);
        QFETCH(QString, codePoint);
        QCOMPARE(glyphs::unicodeName(character), name);
        QCOMPARE(glyphs::codePoint(character), codePoint);
    }

    // The table of default-ignorable characters says what ICU's property data says, for every
    // code point.
    void defaultIgnorablesAreUnicodes()
    {
        // The upper bound is included, and surrogates are compared too.
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            // ICU's answer is converted to bool so that the two sides compare as truth values. The
            // first code point that differs ends the test and is named in the failure.
            if (glyphs::isDefaultIgnorable(c)
                != bool(u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)))
                QFAIL(qPrintable(glyphs::codePoint(c)));
        }
    }
};

// No application object is created, as these tests need neither an event loop nor widgets.
QTEST_APPLESS_MAIN(TestGlyphNames)
#include "test_glyph_names.moc"
