// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/face_file.h"
#include "glyphs/glyph_map.h"
#include "glyphs/glyph_map_cache.h"
#include "text/cp1252.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>

namespace {

// Checks how the bytes of a face are read as Unicode characters, from the glyph names and charmap
// of the font file that Qt really draws with. The cases build a map for a family, ask it for the
// text of a byte, the byte for a character or the reading of a phrase, and compare with characters
// written out by hand. They rely on the fixture fonts registered at the start and on system fonts
// such as DejaVu Sans, since an absent family is replaced by Qt's default face. The last case
// covers the cache that shares built maps.
QString fixture(const char *name)
{
    return QStringLiteral(GLYPHET_TEST_FONTS "/") + QLatin1String(name);
}

QFont font(const QString &family, QFont::Weight weight = QFont::Normal)
{
    QFont f(family);
    f.setPixelSize(16);
    f.setWeight(weight);
    return f;
}

} // namespace

class TestGlyphMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *name : {"GlyphetTestText.ttf", "GlyphetTestSymbol.ttf", "GlyphetTestUnnamed.ttf",
                                 "GlyphetTestEncoded.otf", "GlyphetTestFullRange.ttf"})
            QVERIFY2(QFontDatabase::addApplicationFont(fixture(name)) >= 0, name);
    }

    void bytesReadAsTheCharactersTheFaceDraws_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("characters"); // one per byte; U+FFFF for none
        const QString none(QChar(0xFFFF));
        QTest::newRow("Greek on ASCII") << "Standard Symbols PS" << QByteArray("alWmDQV") << QStringLiteral("αλΩμΔΘς");
        QTest::newRow("symbol face, digits and signs")
            << "Standard Symbols PS" << QByteArray("0\"\xB9 ") << QStringLiteral("0∀≠ ");
        // radicalex: the glyph list gives it a private-use character, and Unicode has none.
        QTest::newRow("symbol face, private use") << "Standard Symbols PS" << QByteArray("`") << none;
        QTest::newRow("symbol face, pieces and sans-serif signs")
            << "Standard Symbols PS" << QByteArray("\xE6\xE9\xEF\xBD\xBE\xE2\xD3\xE4") << QStringLiteral("⎛⎡⎪⏐⎯®©™");
        QTest::newRow("symbol face, no glyph") << "Standard Symbols PS" << QByteArray("\x7F\x85") << none + none;
        QTest::newRow("dingbats") << "D050000L" << QByteArray("!'\xA1\xAC ")
                                  << QStringLiteral("\u2701\u2707\u2761\u2460 ");
        QTest::newRow("dingbats, no glyph for a Windows-1252 character") << "D050000L" << QByteArray("\x80") << none;
        // The charmap ties the byte's character to the glyph: that is the answer, whatever the name.
        QTest::newRow("text face: the charmap wins over names")
            << "Glyphet Test Text" << QByteArray("abd\xB2\xA0") << QStringLiteral("abd² ");
        QTest::newRow("text face: superscripts named after digits")
            << "LM Roman 10" << QByteArray("\xB2\xB3\xB9") << QStringLiteral("²³¹");
        // The soft hyphen is a format character: none, not the minus sign of its name.
        QTest::newRow("text face: a soft hyphen named minus") << "Glyphet Test Text" << QByteArray("\xAD") << none;
        QTest::newRow("symbol charmap only") << "Glyphet Test Symbol" << QByteArray("ab ") << QStringLiteral("αβ ");
        QTest::newRow("symbol face: an unknown name maps nothing") << "Glyphet Test Symbol" << QByteArray("c") << none;
        QTest::newRow("no glyph names") << "Glyphet Test Unnamed" << QByteArray(" ab") << none + none + none;
        // Names that contradict the charmap make a face font-encoded: names alone decide.
        QTest::newRow("font-encoded: names") << "Glyphet Test Encoded" << QByteArray("abc ") << QStringLiteral("αβγ ");
        QTest::newRow("font-encoded: no character, unknown names")
            << "Glyphet Test Encoded" << QByteArray("defghvy") << none.repeated(7);
        QTest::newRow("font-encoded: invisible characters")
            << "Glyphet Test Encoded" << QByteArray("ijklmnopq") << none.repeated(9);
        QTest::newRow("font-encoded: five characters are too many, four are not")
            << "Glyphet Test Encoded" << QByteArray("r") << none;
        QTest::newRow("font-encoded: names cut by the buffer")
            << "Glyphet Test Encoded" << QByteArray("tu") << none + none;
        QTest::newRow("font-encoded: pieces") << "Glyphet Test Encoded" << QByteArray("x") << QStringLiteral("⎛");
        QTest::newRow("TeX symbols behind a Unicode charmap") << "wasy10" << QByteArray("!0&") << none + none + "♁";
        QTest::newRow("TeX delimiter pieces") << "cmex10" << QByteArray("0?!") << QStringLiteral("⎛⏐") + none;
    }
    void bytesReadAsTheCharactersTheFaceDraws()
    {
        QFETCH(QString, family);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, characters);
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(font(family));
        QVERIFY2(QFileInfo::exists(map.file()), qPrintable(family));
        QCOMPARE(characters.size(), bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const QString expected = characters[i] == QChar(0xFFFF) ? QString() : QString(characters[i]);
            QCOMPARE(map.text(bytes[i]), expected);
        }
    }

    // Glyphs of several characters: a ligature part reads as the name alone would.
    void aGlyphStandsForAFewCharactersAtMost()
    {
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(font(QStringLiteral("Glyphet Test Encoded")));
        QCOMPARE(map.text('s'), QStringLiteral("abcd"));
        QCOMPARE(map.text('w'), QStringLiteral("ΩΔ"));
        QCOMPARE(map.toUnicode("air"), QStringLiteral("αir")); // bytes without characters stay
    }

    // A charmap that covers all of Unicode, which FreeType prefers to the one Qt draws by, is
    // walked once and no further (bench_glyphs measures the cost).
    void aFullRangeCharmapIsWalkedWithinBounds()
    {
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(font(QStringLiteral("Glyphet Test Full Range")));
        QVERIFY2(QFileInfo::exists(map.file()), qPrintable(map.file()));
        QCOMPARE(map.text('a'), QString());
        QCOMPARE(map.text(' '), QStringLiteral(" "));
    }

    // Every printable byte of an ordinary text face is its own Windows-1252 character, also where
    // a glyph name stands for two (mu at 0xB5 is the micro sign, space at 0xA0 the no-break space),
    // whether the face is TrueType, Type 1 or OpenType CFF; the soft hyphen, invisible, is none.
    void anOrdinaryTextFaceIsIdentity_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("file");
        QTest::newRow("DejaVu Sans") << "DejaVu Sans" << int(QFont::Normal) << "DejaVuSans.ttf";
        QTest::newRow("DejaVu Sans Bold") << "DejaVu Sans" << int(QFont::Bold) << "DejaVuSans-Bold.ttf";
        QTest::newRow("Liberation Serif") << "Liberation Serif" << int(QFont::Normal) << "LiberationSerif-Regular.ttf";
        QTest::newRow("Nimbus Sans") << "Nimbus Sans" << int(QFont::Normal) << "";
        QTest::newRow("LM Roman 10") << "LM Roman 10" << int(QFont::Normal) << "lmroman10-regular.otf";
    }
    void anOrdinaryTextFaceIsIdentity()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(QString, file);
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(font(family, QFont::Weight(weight)));
        if (!file.isEmpty())
            QCOMPARE(QFileInfo(map.file()).fileName(), file);
        for (int b = 0x20; b <= 0xFF; ++b) {
            const QChar own = text::cp1252::toUnicode(char(b));
            const bool none = own.category() == QChar::Other_Control || own == QChar::SoftHyphen;
            const QString expected = none ? QString() : QString(own);
            QVERIFY2(map.text(char(b)) == expected, qPrintable(QStringLiteral("byte %1").arg(b, 2, 16)));
        }
    }

    // fontconfig lists the dingbats face as OpenType first, but Qt draws its Type 1 file, whose
    // glyphs are in another order: read from the OpenType file, the space would be a dingbat.
    void theMapIsReadFromTheFileQtDraws()
    {
        const glyphs::GlyphMap dingbats = glyphs::GlyphMap::build(font(QStringLiteral("D050000L")));
        QCOMPARE(dingbats.text(' '), QStringLiteral(" "));
        QVERIFY2(!dingbats.file().endsWith(QLatin1String(".otf")), qPrintable(dingbats.file()));
        const glyphs::GlyphMap symbols = glyphs::GlyphMap::build(font(QStringLiteral("Standard Symbols PS")));
        QVERIFY2(symbols.file().endsWith(QLatin1String(".otf")), qPrintable(symbols.file()));
    }

    // When no file of the family is the one Qt loaded, nothing is read rather than a wrong file.
    void aFileWhoseGlyphsDifferIsNeverTaken()
    {
        const QRawFont dingbats = QRawFont::fromFont(font(QStringLiteral("D050000L")));
        const QList<quint32> glyphs = dingbats.glyphIndexesForString(QStringLiteral(" !\"#a"));
        FT_Library library = nullptr;
        QCOMPARE(FT_Init_FreeType(&library), 0);
        const glyphs::face_file::Library owner(library);
        QVERIFY(glyphs::face_file::open(library, QStringLiteral("D050000L [urw]"), dingbats, glyphs).face);
        QVERIFY(!glyphs::face_file::open(library, QStringLiteral("Standard Symbols PS"), dingbats, glyphs).face);
    }

    void theReverseLookupFindsTheByteForTyping()
    {
        const glyphs::GlyphMap symbols = glyphs::GlyphMap::build(font(QStringLiteral("Standard Symbols PS")));
        QCOMPARE(symbols.byteFor(U'α'), std::optional<char>('a'));
        QCOMPARE(symbols.byteFor(U'Ω'), std::optional<char>('W'));
        QCOMPARE(symbols.byteFor(U'\u2126'), std::nullopt); // the Ohm sign: not what it draws
        // Byte 'a' draws alpha in this face, so no byte yields a Latin a and typing one has no
        // answer.
        QCOMPARE(symbols.byteFor(U'a'), std::nullopt);
        QCOMPARE(symbols.byteFor(U' '), std::optional<char>(' '));
        const glyphs::GlyphMap text = glyphs::GlyphMap::build(font(QStringLiteral("DejaVu Sans")));
        QCOMPARE(text.byteFor(U'€'), std::optional<char>('\x80'));
        QCOMPARE(text.byteFor(U'α'), std::nullopt); // drawn by the face, but at no byte
    }

    void aPhraseReadsAsItsCharacters()
    {
        const glyphs::GlyphMap symbols = glyphs::GlyphMap::build(font(QStringLiteral("Standard Symbols PS")));
        QCOMPARE(symbols.toUnicode("logoV kai"), QStringLiteral("λογος και"));
        // Bytes without characters stay themselves.
        QCOMPARE(symbols.toUnicode("a`\x80"), QStringLiteral("α`€"));
        // An empty map leaves each byte to its Windows-1252 reading, so 0x80 becomes the euro
        // sign, whereas text() on an empty map gives nothing.
        QCOMPARE(glyphs::GlyphMap().toUnicode("ab\x80"), QStringLiteral("ab€"));
    }

    void aFaceQtDoesNotHaveFallsBackLikeQt()
    {
        // Qt draws an unknown family in its default face; the map follows it.
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(font(QStringLiteral("No Such Family 1234")));
        QCOMPARE(map.text('a'), QStringLiteral("a"));
        QVERIFY(glyphs::GlyphMap().isEmpty());
        QVERIFY(glyphs::GlyphMap().text('a').isEmpty());
        QVERIFY(glyphs::GlyphMap().text('\x05').isEmpty());
    }

    void theCacheBuildsOncePerFamilyAndStyle()
    {
        glyphs::GlyphMapCache cache;
        QFont symbols = font(QStringLiteral("Standard Symbols PS"));
        // find() only looks and never builds, so it answers null until map() has been called for
        // the face.
        QCOMPARE(cache.find(symbols), nullptr);
        const glyphs::GlyphMap &built = cache.map(symbols);
        QCOMPARE(built.text('a'), QStringLiteral("α"));
        // Size and underline do not change which glyph a byte draws, so the altered font must lead
        // to the same entry. Addresses are compared, as an equal but rebuilt map would also give
        // the right text.
        symbols.setPixelSize(40);
        symbols.setUnderline(true);
        QCOMPARE(cache.find(symbols), &built);
        QCOMPARE(&cache.map(symbols), &built);

        const glyphs::GlyphMap &bold = cache.map(font(QStringLiteral("DejaVu Sans"), QFont::Bold));
        QVERIFY(bold.file().endsWith(QLatin1String("DejaVuSans-Bold.ttf")));
        // Weight does belong to the key, because another weight is another file: the bold entry
        // must not answer for the regular face.
        QVERIFY(cache.find(font(QStringLiteral("DejaVu Sans"))) == nullptr);
        // Adding the bold map must not move the first one, since callers keep references into the
        // cache.
        QCOMPARE(cache.find(symbols), &built);
        // The references taken above are not used after this; only a new lookup is made.
        cache.clear();
        QCOMPARE(cache.find(symbols), nullptr);
    }
};

QTEST_MAIN(TestGlyphMap)
#include "test_glyph_map.moc"
