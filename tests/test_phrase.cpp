// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/key_map.h"
#include "phrase/editing.h"

#include <QTest>

class TestPhrase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertAndRemove_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("ops"); // a letter inserts it, '<' removes one
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("left to right") << QByteArray() << QByteArray("abc") << false << QByteArray("abc");
        QTest::newRow("right to left") << QByteArray() << QByteArray("abc") << true << QByteArray("cba");
        QTest::newRow("back, ltr") << QByteArray("abc") << QByteArray("<") << false << QByteArray("ab");
        QTest::newRow("back, rtl") << QByteArray("cba") << QByteArray("<") << true << QByteArray("ba");
        QTest::newRow("no reorder on switch") << QByteArray("abc") << QByteArray("d<") << true << QByteArray("abc");
        QTest::newRow("back on empty") << QByteArray() << QByteArray("<<") << false << QByteArray();
        QTest::newRow("full, append drops") << QByteArray(255, 'x') << QByteArray("y") << false << QByteArray(255, 'x');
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
                const CharacterKey *key = key_map::find(row.first + i);
                QVERIFY2(key, qPrintable(QStringLiteral("BitBtn%1").arg(row.first + i)));
                QCOMPARE(key->upper, row.upper[i]);
                QCOMPARE(key->lower, row.lower[i]);
                ++count;
            }
        }
        QCOMPARE(count, 47);
        QCOMPARE(int(key_map::characterKeys().size()), 47);
        for (int inert : {14, 15, 29, 41, 42, 53, 54, 55, 56, 57, 58})
            QVERIFY(!key_map::find(inert));
    }

    void captions_data()
    {
        QTest::addColumn<char>("character");
        QTest::addColumn<QString>("caption");
        QTest::newRow("letter") << 'q' << QStringLiteral("  q  ");
        QTest::newRow("ampersand doubled") << '&' << QStringLiteral("  &&  ");
        QTest::newRow("broken bar") << '\xA6' << QStringLiteral("  \u00A6  ");
        QTest::newRow("backslash") << '\\' << QStringLiteral("  \\  ");
    }

    void captions()
    {
        QFETCH(char, character);
        QFETCH(QString, caption);
        QCOMPARE(key_map::caption(character), caption);
    }
};

QTEST_APPLESS_MAIN(TestPhrase)
#include "test_phrase.moc"
