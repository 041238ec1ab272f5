// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/font_value.h"

#include <QFont>
#include <QGuiApplication>
#include <QTest>

class TestFontValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameIsCutAndNeverEmptied()
    {
        core::FontValue font;
        QCOMPARE(font.name(), QStringLiteral("System"));
        font.setName(QString());
        QCOMPARE(font.name(), QStringLiteral("System"));
        font.setName(QString(40, QLatin1Char('x')));
        QCOMPARE(font.name(), QString(31, QLatin1Char('x')));
        // A character outside the basic plane is kept whole or not at all.
        const QString smiley = QStringLiteral("\U0001F600");
        font.setName(QString(30, QLatin1Char('A')) + smiley);
        QCOMPARE(font.name(), QString(30, QLatin1Char('A')));
        font.setName(QString(29, QLatin1Char('A')) + smiley + smiley);
        QCOMPARE(font.name(), QString(29, QLatin1Char('A')) + smiley);
    }

    void sizeAndHeightConvert_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("points");
        // Points are height * 72 / dpi, rounded to the nearest: 35 px gives 26.25, so 26, while 17
        // px gives 12.75, so 13, which plain truncation would make 12.
        QTest::newRow("35 px") << 35 << 96 << 26;
        QTest::newRow("19 px") << 19 << 96 << 14;
        QTest::newRow("17 px") << 17 << 96 << 13;
        QTest::newRow("13 px") << 13 << 96 << 10;
        QTest::newRow("8 px") << 8 << 96 << 6;
        QTest::newRow("negative") << -16 << 96 << -12;
        QTest::newRow("120 dpi") << 20 << 120 << 12;
    }

    void sizeAndHeightConvert()
    {
        QFETCH(int, height);
        QFETCH(int, dpi);
        QFETCH(int, points);
        core::FontValue font(QStringLiteral("Arial"), height);
        QCOMPARE(font.size(dpi), points);
    }

    void everyStepSizeRoundTripsAt96Dpi()
    {
        core::FontValue font;
        for (int s = 1; s <= 127; ++s) {
            font.setSize(s, 96);
            QCOMPARE(font.size(96), s);
        }
        font.setSize(12, 96);
        QCOMPARE(font.height(), 16);
    }

    void hostileHeightsStillGiveADrawableFont()
    {
        core::FontValue font;
        font.setSize(4464, 96);
        QVERIFY(font.toQFont().pixelSize() <= 400);
        font.setHeight(0);
        QVERIFY(font.toQFont().pixelSize() > 0);
        font.setHeight(-20);
        QCOMPARE(font.toQFont().pixelSize(), 20);
    }

    // A chosen font is shaped where it is drawn, though the captions around it are not: a
    // widget's font takes what it leaves open from its parent's, a form's font laid out unshaped.
    void aChosenFontIsShapedUnderCaptionsThatAreNot()
    {
        QFont captions(QStringLiteral("Liberation Sans")); // as form::designFont makes it
        captions.setStyleStrategy(QFont::PreferNoShaping);
        const QFont drawn = core::FontValue(QStringLiteral("DejaVu Sans"), 12).toQFont().resolve(captions);
        QCOMPARE(drawn.styleStrategy(), QFont::PreferDefault);
        QCOMPARE(drawn.family(), QStringLiteral("DejaVu Sans"));
    }

    // A face that is not installed is named by its substitute; an installed one keeps its name.
    void aMissingFaceIsNamedByItsSubstitute()
    {
        int argc = 1;
        char name[] = "test_font_value";
        char *argv[] = {name, nullptr};
        const QGuiApplication app(argc, argv);
        QFont::insertSubstitution(QStringLiteral("No Such Face"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"));
        QCOMPARE(core::FontValue(QStringLiteral("No Such Face"), 12).toQFont().family().toLower(), u"dejavu sans");
        QCOMPARE(core::FontValue(QStringLiteral("Liberation Sans"), 12).toQFont().family(), u"Liberation Sans");
    }
};

QTEST_APPLESS_MAIN(TestFontValue)
#include "test_font_value.moc"
