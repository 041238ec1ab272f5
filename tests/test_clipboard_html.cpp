// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's HTML flavour: the export font survives, and no name or phrase escapes its place.
#include "exporting/clipboard_html.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, calling the test once per row that slot adds. Renaming one of a pair without the other
// breaks the link.
class TestClipboardHtml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizeComesFromTheBoxWhenItIsANumber_data()
    {
        // Column names and types have to match the QFETCH lines of the test, and sizes need a
        // decimal point, since an int streamed into a double column is a type mismatch.
        QTest::addColumn<QString>("box");
        QTest::addColumn<double>("fallback");
        QTest::addColumn<double>("expected");
        QTest::newRow("whole") << "14" << 12.0 << 14.0;
        QTest::newRow("half point, blanks") << " 10.5 " << 12.0 << 10.5;
        // The whole box has to parse: the leading 1 is not taken as a size, so the fallback of 12
        // comes back.
        QTest::newRow("letters") << "1x2 pt" << 12.0 << 12.0;
        QTest::newRow("empty") << "" << 9.0 << 9.0;
        QTest::newRow("zero") << "0" << 12.0 << 12.0;
        QTest::newRow("negative") << "-3" << 12.0 << 12.0;
        // This one does parse as a number, so the fallback shows that sizes also have an upper
        // bound.
        QTest::newRow("huge") << "1e9" << 12.0 << 12.0;
        QTest::newRow("not a number") << "nan" << 12.0 << 12.0;
        // The fallback is held to the same rule as the box. With neither usable the answer is 0,
        // which phrase() takes as "state no size".
        QTest::newRow("no usable size at all") << "x" << -4.0 << 0.0;
    }

    void sizeComesFromTheBoxWhenItIsANumber()
    {
        QFETCH(QString, box);
        QFETCH(double, fallback);
        QFETCH(double, expected);
        QCOMPARE(exporting::clipboard_html::pointSize(box, fallback), expected);
    }

    void plainCase()
    {
        QCOMPARE(
            exporting::clipboard_html::phrase(QStringLiteral("Symbol"), 12, QStringLiteral("abgd")),
            QStringLiteral("<meta charset=\"utf-8\"><span lang=\"zxx\" style=\"font-family:'Symbol';font-size:12pt;"
                           "white-space:pre-wrap\">abgd</span>"));
        // A size of 0 leaves the declaration out altogether; writing 0pt would ask the reader for
        // invisible text.
        QVERIFY(!exporting::clipboard_html::phrase(QStringLiteral("Symbol"), 0, QStringLiteral("a"))
                     .contains(u"font-size"));
    }

    // What a receiving program makes of the HTML: read back by Qt's own HTML importer, the
    // text and the size come out as they went in, and the family as one name, without the
    // characters a CSS string cannot hold alike in every reader.
    void readsBackAsItWentIn_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readFamily");
        QTest::newRow("markup in the phrase") << "Symbol"
                                              << "a<b>&amp;\"c\" 'd' </span><script>"
                                              << "Symbol";
        // The quote comes back intact, so it must be escaped for the attribute instead of dropped
        // like the single quote in the next row.
        QTest::newRow("double quote ends the attribute") << "Evil\" onmouseover=\"x"
                                                         << "a"
                                                         << "Evil\" onmouseover=\"x";
        // Only the single quotes go. The semicolons and colons are harmless once they stay inside
        // the quoted CSS string.
        QTest::newRow("single quote ends the CSS string") << "Evil';color:red;font-family:'Arial"
                                                          << "a"
                                                          << "Evil;color:red;font-family:Arial";
        QTest::newRow("semicolon and backslashes") << "A;B\\C\\\\ \\27"
                                                   << "a"
                                                   << "A;BC 27";
        QTest::newRow("line break in the name") << "A\nB}"
                                                << "a"
                                                << "AB}";
        // The name holds the five characters of an entity, which must return as five characters
        // and not as a lone ampersand.
        QTest::newRow("angle brackets and ampersand") << "<b>&amp;"
                                                      << "a"
                                                      << "<b>&amp;";
        QTest::newRow("runs of blanks and a line break") << "Symbol"
                                                         << "a  b\nc"
                                                         << "Symbol";
        QTest::newRow("Windows-1252 characters") << "Caf\u00e9"
                                                 << "\u00e9\u20ac\u2122"
                                                 << "Caf\u00e9";
    }

    void readsBackAsItWentIn()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(QString, readFamily);
        // The count below starts from three: the meta tag and the opening and closing span. In the
        // first row the phrase has three angle brackets of its own, so unescaped text would give
        // six.
        const QString html = exporting::clipboard_html::phrase(family, 10.5, text);

        // The markup is the declaration and one span around the text, with a <br> per line break.
        QCOMPARE(html.count(u'<'), 3 + text.count(u'\n'));

        QTextDocument document;
        document.setHtml(html);
        QString plain = document.toPlainText();
        // A <br> becomes a line separator inside a block, and blanks may come back as no-break
        // ones; both are mapped to what the rows hold before comparing.
        plain.replace(QChar::LineSeparator, u'\n');
        plain.replace(QChar::Nbsp, u' ');
        QCOMPARE(plain, text);
        int fragments = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it, ++fragments) {
                const QTextCharFormat format = it.fragment().charFormat();
                // The complete list is compared, so a name split in two or an added fallback
                // family fails as well.
                QCOMPARE(format.fontFamilies().toStringList(), QStringList{readFamily});
                QCOMPARE(format.fontPointSize(), 10.5);
                // A colour can only come from the name breaking out of its string, as "color:red"
                // in the single quote row would.
                QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
            }
        }
        // With no fragments the checks inside the loops would never run, and the format would go
        // untested.
        QVERIFY(fragments > 0);
    }
};

// This main sets up a QCoreApplication, so the test needs no display. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestClipboardHtml)
#include "test_clipboard_html.moc"
