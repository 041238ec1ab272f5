// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the glyph maps: building one per face (what a new keyboard font costs, once per
// family and style), and the cached look-ups that a key click, a typed character or Export make.
#include "glyphs/glyph_map.h"
#include "glyphs/glyph_map_cache.h"
#include "samples.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTest>

namespace {

QFont font(const char *family)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(16);
    return f;
}

} // namespace

class BenchGlyphs : public QObject
{
    Q_OBJECT

    glyphs::GlyphMapCache m_cache;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(GLYPHET_TEST_FONTS "/GlyphetTestFullRange.ttf")) >= 0);
        // Qt loads its font database and the face at the first use, as the keyboard window does
        // long before a map is built.
        for (const char *family : {"DejaVu Sans", "Liberation Sans", "Nimbus Roman", "Standard Symbols PS", "D050000L"})
            QVERIFY(!glyphs::GlyphMap::build(font(family)).isEmpty());
    }

    void buildPerFace_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("kind");
        QTest::newRow("DejaVu Sans") << "DejaVu Sans"
                                     << "TrueType";
        QTest::newRow("Liberation Sans") << "Liberation Sans"
                                         << "TrueType";
        QTest::newRow("Nimbus Roman") << "Nimbus Roman"
                                      << "Type 1";
        QTest::newRow("Standard Symbols PS") << "Standard Symbols PS"
                                             << "OpenType CFF";
        QTest::newRow("D050000L") << "D050000L"
                                  << "Type 1";
        QTest::newRow("LM Roman 10") << "LM Roman 10"
                                     << "OpenType CFF";
        // FreeType prefers a UCS-4 charmap of all Unicode; Qt draws by the (3,1) one, so each of
        // 26 unnamed glyphs is looked for in the charmap: one walk, bounded.
        QTest::newRow("a charmap of all Unicode") << "Glyphet Test Full Range"
                                                  << "TrueType, 1.1 million characters";
    }
    void buildPerFace()
    {
        QFETCH(QString, family);
        QFETCH(QString, kind);
        Samples samples;
        for (int i = 0; i < 200; ++i) {
            glyphs::GlyphMapCache cache;
            samples.time([&] { cache.map(font(qPrintable(family))); });
        }
        const QByteArray measure = QStringLiteral("glyph map: build for %1 (%2)").arg(family, kind).toUtf8();
        samples.row(measure.constData(), 2.0);
    }

    // In batches of 100: one look-up is below the timer's resolution.
    void cachedLookUp()
    {
        const QFont symbols = font("Standard Symbols PS");
        m_cache.map(symbols);
        Samples find;
        Samples reverse;
        int found = 0;
        for (int i = 0; i < 2000; ++i) {
            find.time([&] {
                for (int k = 0; k < 100; ++k)
                    found += m_cache.find(symbols)->text(char('a' + k % 26)).size();
            });
            reverse.time([&] {
                for (int k = 0; k < 100; ++k)
                    found += m_cache.find(symbols)->byteFor(U'α' + char32_t(k % 25)).has_value();
            });
        }
        QVERIFY(found > 0);
        find.row("glyph map: 100 cached look-ups of a byte's characters", 0.1);
        reverse.row("glyph map: 100 cached look-ups, byte of a typed character", 0.1);
    }

    void fullPhraseAsCharacters()
    {
        const glyphs::GlyphMap &map = m_cache.map(font("Standard Symbols PS"));
        QByteArray phrase;
        for (int i = 0; i < 255; ++i)
            phrase.append(char(0x20 + i % 0xE0));
        Samples samples;
        QString text;
        for (int i = 0; i < 5000; ++i)
            samples.time([&] { text = map.toUnicode(phrase); });
        QVERIFY(text.size() >= 255);
        samples.row("glyph map: a 255-byte phrase as characters", 0.05);
    }
};

QTEST_MAIN(BenchGlyphs)
#include "bench_glyphs.moc"
