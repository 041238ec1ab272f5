// SPDX-License-Identifier: GPL-3.0-or-later
// Export's Unicode text: each character of the display as the export font draws its byte.
#include "exporting/drawn_text.h"

#include <QTest>

namespace {

// A Greek-on-ASCII face, in part: what the glyph names of such a face give.
exporting::DrawnCharacters greek()
{
    exporting::DrawnCharacters drawn;
    const char *pairs[][2] = {{"l", "λ"}, {"o", "ο"}, {"g", "γ"}, {"V", "ς"},    {"k", "κ"},
                              {"a", "α"}, {"i", "ι"}, {" ", " "}, {"\xA5", "∞"}, {"F", "fi"}};
    for (const auto &pair : pairs)
        drawn[quint8(pair[0][0])] = QString::fromUtf8(pair[1]);
    return drawn;
}

} // namespace

class TestDrawnText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachByteBecomesItsGlyphsCharacters_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a phrase") << "logoV kai"
                                  << "λογος και";
        QTest::newRow("a byte above 0x7F") << "a\u00A5"
                                           << "α∞";
        QTest::newRow("a ligature glyph gives its sequence") << "F"
                                                             << "fi";
        QTest::newRow("bytes that draw nothing known stay") << "lxQ7"
                                                            << "λxQ7";
        QTest::newRow("line breaks and controls stay") << "l\no\tg"
                                                       << "λ\nο\tγ";
        // The display can hold what the user typed into it directly.
        QTest::newRow("characters without a byte stay") << "lжα😀o"
                                                        << "λжα😀ο";
        QTest::newRow("empty") << ""
                               << "";
    }

    void eachByteBecomesItsGlyphsCharacters()
    {
        QFETCH(QString, display);
        QFETCH(QString, expected);
        QCOMPARE(exporting::drawnText(display, greek()), expected);
    }

    void aFaceThatMapsNothingLeavesTheText()
    {
        const QString display = QStringLiteral(u"logoV ¥€");
        QCOMPARE(exporting::drawnText(display, exporting::DrawnCharacters{}), display);
    }
};

QTEST_APPLESS_MAIN(TestDrawnText)
#include "test_drawn_text.moc"
