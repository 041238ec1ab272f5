// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/statement.h"

#include <QTest>

using Kind = writer::Statement::Kind;

// Two tables mark out the accepted language from both sides: one lists statements that must be
// read, with their values, the other near misses that must be refused. Several rows are pairs
// around one limit, so a change to the parser should keep both halves in view.
class TestWriterStatement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatTheLinkSends_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("points");

        // The length is given because a QByteArray made from a bare literal stops at the first
        // zero. 33 is 31 characters, the zero written here and the literal's own.
        QTest::newRow("export font") << QByteArray("[Font \"Standard Symbols PS\",24]\0", 33) << "Standard Symbols PS"
                                     << 24.0;
        QTest::newRow("no zero byte") << QByteArray("[Font \"Arial\",12]") << "Arial" << 12.0;
        // 17 characters, the zero and four bytes of junk make 22.
        QTest::newRow("bytes after the zero are not the command")
            << QByteArray("[Font \"Arial\",12]\0junk", 22) << "Arial" << 12.0;
        QTest::newRow("half points") << QByteArray("[Font \"Arial\",10.5]") << "Arial" << 10.5;
        QTest::newRow("blanks around the size") << QByteArray("[Font \"Arial\", 12 ]") << "Arial" << 12.0;
        // The name runs to the closing quote, so a comma or bracket inside does not end it, and
        // its outer blanks are kept.
        QTest::newRow("blanks and commas in the name")
            << QByteArray("[Font \" Odd, Name ]\",9]") << " Odd, Name ]" << 9.0;
        // Byte 0x80 tells the encodings apart: it is the euro sign in Windows-1252 but a control
        // character in Latin-1.
        QTest::newRow("Windows-1252 name")
            << QByteArray("[Font \"Caf\xE9 \x80\",12]") << QString::fromUtf8("Café €") << 12.0;
        // Both limits are included; 0 and 1000 are refused in the other table.
        QTest::newRow("smallest") << QByteArray("[Font \"x\",1]") << "x" << 1.0;
        QTest::newRow("largest") << QByteArray("[Font \"x\",999]") << "x" << 999.0;
    }

    void readsWhatTheLinkSends()
    {
        QFETCH(QByteArray, data);
        const writer::Statement s = writer::Statement::parse(data);
        QCOMPARE(s.kind(), Kind::Font);
        QFETCH(QString, name);
        QCOMPARE(s.fontName(), name);
        QFETCH(double, points);
        QCOMPARE(s.points(), points);
        QVERIFY(s.error().isEmpty());
    }

    void readsEditPaste()
    {
        // Eleven characters and the zero byte.
        QCOMPARE(writer::Statement::parse(QByteArray("[EditPaste]\0", 12)).kind(), Kind::EditPaste);
    }

    void refusesEverythingElse_data()
    {
        QTest::addColumn<QByteArray>("data");

        const QByteArray longName(260, 'a');
        // The opening takes 7 bytes, so the cut leaves 248 letters of the name and no closing
        // quote.
        QTest::newRow("cut at 255") << ("[Font \"" + longName + "\",12]").first(255);
        // What is left of the size is a valid number, and the missing bracket alone gives the cut
        // away. Without that check a 12 would be read as 1.
        QTest::newRow("cut inside the size") << QByteArray("[Font \"Arial\",1");
        QTest::newRow("quote inside the name") << QByteArray("[Font \"Ari\"al\",12]");
        QTest::newRow("empty name") << QByteArray("[Font \"\",12]");
        QTest::newRow("blank name") << QByteArray("[Font \"  \",12]");
        QTest::newRow("name with a newline") << QByteArray("[Font \"Ari\nal\",12]");
        QTest::newRow("letters in the size") << QByteArray("[Font \"Arial\",12pt]");
        QTest::newRow("only letters") << QByteArray("[Font \"Arial\",large]");
        QTest::newRow("empty size") << QByteArray("[Font \"Arial\",]");
        QTest::newRow("negative size") << QByteArray("[Font \"Arial\",-12]");
        QTest::newRow("zero size") << QByteArray("[Font \"Arial\",0]");
        QTest::newRow("too large") << QByteArray("[Font \"Arial\",1000]");
        // Its value, 100, would be in range: the notation is what is refused.
        QTest::newRow("exponent") << QByteArray("[Font \"Arial\",1e2]");
        QTest::newRow("three decimals") << QByteArray("[Font \"Arial\",10.125]");
        QTest::newRow("bare point") << QByteArray("[Font \"Arial\",12.]");
        // Spaces are allowed around the size, a tab is not.
        QTest::newRow("tab before the size") << QByteArray("[Font \"Arial\",\t12]");
        QTest::newRow("no size") << QByteArray("[Font \"Arial\"]");
        QTest::newRow("second statement") << QByteArray("[Font \"Arial\",12][EditPaste]");
        QTest::newRow("second paste") << QByteArray("[EditPaste][EditPaste]");
        // Even one blank after the bracket counts, while bytes behind a zero are ignored.
        QTest::newRow("trailing junk") << QByteArray("[EditPaste] ");
        QTest::newRow("statement after the size") << QByteArray("[Font \"Arial\",12: FileClose]");
        QTest::newRow("unquoted name") << QByteArray("[Font Arial,12]");
        QTest::newRow("other case") << QByteArray("[font \"Arial\",12]");
        QTest::newRow("no brackets") << QByteArray("EditPaste");
        QTest::newRow("other statement") << QByteArray("[FileClose]");
        QTest::newRow("macro") << QByteArray("[ToolsMacro .Name = \"AutoExec\", .Run]");
        // A lone zero byte, which leaves an empty command in front of it.
        QTest::newRow("empty") << QByteArray("\0", 1);
    }

    void refusesEverythingElse()
    {
        QFETCH(QByteArray, data);
        // A refusal has to carry a reason and no font name, even where the name itself was well
        // formed, as in the rows with a bad size.
        const writer::Statement s = writer::Statement::parse(data);
        QCOMPARE(s.kind(), Kind::Refused);
        QVERIFY(!s.error().isEmpty());
        QVERIFY(s.fontName().isEmpty());
    }
};

// Parsing needs no application object or event loop, so none is created.
QTEST_APPLESS_MAIN(TestWriterStatement)
#include "test_writer_statement.moc"
