// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporting/commands.h"

#include <QTest>

// Checks the exact bytes of the bracketed text commands. The two font builders must agree on every
// row, both for short input and where the result is cut at 255 bytes. Qt Test runs a slot once per
// row of its _data twin, so column names and types must match the QFETCH lines.
class TestCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontCommands_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("plain") << "Symbol"
                               << "12" << QByteArray("[Font \"Symbol\",12]");
        QTest::newRow("letters in the size") << "Symbol"
                                             << "1x2 pt" << QByteArray("[Font \"Symbol\",1x2 pt]");
        QTest::newRow("nothing trimmed or escaped") << " A \"B\" "
                                                    << " 12 " << QByteArray("[Font \" A \"B\" \", 12 ]");
        QTest::newRow("empty pieces") << ""
                                      << "" << QByteArray("[Font \"\",]");
        // The accented e becomes the single byte E9 and the euro sign 80; UTF-8 would take two and
        // three bytes.
        QTest::newRow("Windows-1252 bytes")
            << QStringLiteral("Caf\u00e9 \u20ac") << "9" << QByteArray("[Font \"Caf\xe9 \x80\",9]");
    }

    void fontCommands()
    {
        QFETCH(QString, name);
        QFETCH(QString, size);
        QFETCH(QByteArray, expected);
        QCOMPARE(exporting::exportFontCommand(name, size), expected);
        QCOMPARE(exporting::baseFontCommand(name, size), expected);
    }

    void pasteCommandIsFixed() { QCOMPARE(exporting::pasteCommand(), QByteArray("[EditPaste]")); }

    void cutAt255_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QByteArray>("expected");

        const QString sizeText(300, u'7');
        // The text before the size takes 7 + 6 + 2 = 15 bytes, which leaves room for 240 of the
        // 300 sevens and none for the closing bracket.
        QTest::newRow("size piece cut") << "Symbol" << sizeText << ("[Font \"Symbol\"," + QByteArray(255 - 15, '7'));
        // "[Font \"" is 7 characters: a 248-character name fills the text exactly, and the
        // closing quote, the comma, the size and the bracket add nothing.
        const QString fullName(248, u'n');
        QTest::newRow("later pieces add nothing") << fullName << "12" << ("[Font \"" + QByteArray(248, 'n'));
        // 7 + 246 + 2 = 255: the quote and comma still fit, the size and bracket do not.
        QTest::newRow("one short of full") << QString(246, u'n') << "12" << ("[Font \"" + QByteArray(246, 'n') + "\",");
    }

    void cutAt255()
    {
        QFETCH(QString, name);
        QFETCH(QString, size);
        QFETCH(QByteArray, expected);
        const QByteArray command = exporting::exportFontCommand(name, size);
        QCOMPARE(command.size(), 255);
        QCOMPARE(command, expected);
        QCOMPARE(exporting::baseFontCommand(name, size), expected);
    }
};

QTEST_APPLESS_MAIN(TestCommands)
#include "test_commands.moc"
