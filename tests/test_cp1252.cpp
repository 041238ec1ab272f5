// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/cp1252.h"

#include <QTest>

// Checks the conversion between Windows-1252 bytes and Unicode in both directions, for single
// characters and whole strings, including characters that have no byte.
class TestCp1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Bytes the code page leaves unassigned, such as 81, must also get a character of their own,
    // or they would not come back.
    void everyByteSurvivesARoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = text::cp1252::toUnicode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text::cp1252::fromUnicode(text), all);
    }

    void mapsTheHighControlRange()
    {
        // 80 to 9F differ from Latin-1; A6 keeps its value.
        QCOMPARE(text::cp1252::toUnicode('\x80'), QChar(0x20AC));
        QCOMPARE(text::cp1252::toUnicode('\xA6'), QChar(0x00A6));
        QCOMPARE(text::cp1252::fromUnicode(QChar(0x2122)), std::optional<char>('\x99'));
    }

    void charactersWithoutAByteAreLeftOut()
    {
        QCOMPARE(text::cp1252::fromUnicode(QChar(0x03B1)), std::nullopt);
        QCOMPARE(text::cp1252::fromUnicode(QStringLiteral("a\u03B1b")), QByteArray("ab"));
        QVERIFY(!text::cp1252::fits(QStringLiteral("a\u03B1b")));
        QVERIFY(text::cp1252::fits(QStringLiteral("a\u20ACb")));
    }
};

QTEST_APPLESS_MAIN(TestCp1252)
#include "test_cp1252.moc"
