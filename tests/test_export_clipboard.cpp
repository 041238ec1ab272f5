// SPDX-License-Identifier: GPL-3.0-or-later
// What Export leaves on the clipboard: the display's text as it stands, and the same phrase as
// HTML and as RTF in the export font.
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "support/fakes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

class TestExportClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        form::font_faces::installSubstitutes();
        // Dead keys compose by en_US.UTF-8's table, whatever the user's locale ("'" for a lone acute).
        qputenv("LC_ALL", "en_US.UTF-8");
    }

    void exportOffersTextHtmlAndRtf_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("sizeBox");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QByteArray>("rtfText");
        QTest::newRow("size from the box") << "a<b> & \"c\" 'd'"
                                           << "14"
                                           << "14pt" << QByteArray("\\fs28\\lang255\\noproof a<b> & \"c\" 'd'}");
        QTest::newRow("letters in the box: the export font's size")
            << "abgd"
            << "2x"
            << "9pt" << QByteArray("\\fs18\\lang255\\noproof abgd}");
        QTest::newRow("lines and blanks kept")
            << "one  two\nthree "
            << "10.5"
            << "10.5pt" << QByteArray("\\fs21\\lang255\\noproof one  two\\line three }");
    }

    void exportOffersTextHtmlAndRtf()
    {
        QFETCH(QString, display);
        QFETCH(QString, sizeBox);
        QFETCH(QString, size);
        QFETCH(QByteArray, rtfText);

        // The name holds a quote, which would end the quoted CSS name, and a semicolon, which
        // would end the entry in the RTF font table.
        const QString displayAfter = exportFrom(QStringLiteral("Sym'bol;x"), sizeBox, display);

        // The clipboard owns this object and may replace it at the next change, so it is fetched
        // after the export and not kept.
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QCOMPARE(mime->text(), display);
        QVERIFY(mime->hasHtml());
        const QString html = mime->html();
        // The keyboard font's typeface, as the link's export-font command has it.
        QVERIFY2(html.contains(QStringLiteral("font-family:'Symbol;x';font-size:") + size), qPrintable(html));
        QTextDocument document;
        document.setHtml(html);
        // Reading the HTML back shows what a receiving program would get: "<b>" must still be text
        // and the blanks must all be there. Line separators and no-break spaces count as the
        // newline and blank they stand for.
        QCOMPARE(document.toPlainText().replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' '), display);
        const QByteArray rtf = mime->data(QStringLiteral("text/rtf"));
        // HTML leaves the quote out of the name; RTF keeps it and writes the semicolon as \'3b,
        // its code in hex. The expected text ends in the brace that closes the RTF, so nothing may
        // follow the phrase.
        QVERIFY2(rtf.contains("\\fcharset0 Sym'bol\\'3bx;}") && rtf.endsWith(rtfText), rtf.constData());
        QCOMPARE(displayAfter, QString());
    }

    // The RTF marks the face that is drawn as symbol-encoded, also where it stands in for a name.
    void rtfMarksSymbolFaces_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QByteArray>("charset");
        QTest::newRow("symbol face") << "Standard Symbols PS" << QByteArray("\\fcharset2 ");
        // The charset follows the face that is drawn, while the name written beside it stays
        // "Symbol".
        QTest::newRow("drawn in a symbol face") << "Symbol" << QByteArray("\\fcharset2 ");
        QTest::newRow("text face") << "DejaVu Sans" << QByteArray("\\fcharset0 ");
    }

    void rtfMarksSymbolFaces()
    {
        QFETCH(QString, face);
        QFETCH(QByteArray, charset);
        exportFrom(face, QStringLiteral("12"), QStringLiteral("ab"));
        const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
        // Charset, name and semicolon are matched as one piece, so the mark must belong to this
        // very font entry, as in "\fcharset2 Symbol;".
        QVERIFY2(rtf.contains(charset + face.toLatin1() + ';'), rtf.constData());
    }

    // With the option on, every flavour holds the characters the export font draws.
    void exportUnicodeGivesTheCharactersOfTheGlyphs_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QByteArray>("phrase");
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<QString>("exported");
        QTest::addColumn<QByteArray>("rtfText");
        const QString symbols = QStringLiteral("Standard Symbols PS");
        const QByteArray greek = QByteArrayLiteral("logoV kai \xA5");
        // On, the RTF holds characters, no longer the bytes of a symbol face.
        QTest::newRow("on")
            << symbols << greek << true << QStringLiteral(u"λογος και ∞ жα")
            << QByteArray(
                   R"(\fcharset0 Standard Symbols PS;}}\dbch\af0\langfe255\rtlch\af0\afs40\alang255\ltrch\f0\fs40\lang255\noproof \u955?\u959?\u947?\u959?\u962? )"
                   R"(\u954?\u945?\u953? \u8734? \u1078?\u945?})");
        QTest::newRow("off")
            << symbols << greek << false << QStringLiteral(u"logoV kai ¥ жα")
            << QByteArray(
                   R"(\fcharset2 Standard Symbols PS;}}\dbch\af0\langfe255\rtlch\af0\afs40\alang255\ltrch\f0\fs40\lang255\noproof )"
                   R"(\u108 l\u111 o\u103 g\u111 o\u86 V\u32  \u107 k\u97 a\u105 i\u32  )"
                   R"(\u165 \'a5\u32  \u1078?\u945?})");
        // A text face names its superscripts after the digits; its charmap says what they are.
        QTest::newRow("superscripts")
            << QStringLiteral("LM Roman 10") << QByteArrayLiteral("x\xB2+y\xB3\xB9") << true
            << QStringLiteral(u"x²+y³¹ жα")
            << QByteArray(
                   R"(\fcharset0 LM Roman 10;}}\dbch\af0\langfe255\rtlch\af0\afs40\alang255\ltrch\f0\fs40\lang255\noproof x\'b2+y\'b3\'b9 \u1078?\u945?})");
    }

    void exportUnicodeGivesTheCharactersOfTheGlyphs()
    {
        QFETCH(QString, family);
        QFETCH(QByteArray, phrase);
        QFETCH(bool, unicode);
        QFETCH(QString, exported);
        QFETCH(QByteArray, rtfText);

        WindowStandIns standIns;
        standIns.options.unicode = unicode;
        standIns.options.font = core::FontValue(family, 0);
        standIns.options.font.setSize(20);
        standIns.options.boxes = {QStringLiteral("Base"), QStringLiteral("12"), QStringLiteral("20")};
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        window.FormActivate();
        window.setPhrase(phrase);
        // Typed into the display directly: no byte, so no glyph to read.
        window.display()->moveCursor(QTextCursor::End);
        window.display()->insertPlainText(QStringLiteral(u" жα"));
        window.findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();

        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QCOMPARE(mime->text(), exported);
        QTextDocument document;
        document.setHtml(mime->html());
        QCOMPARE(document.toPlainText(), exported);
        QVERIFY(mime->html().contains(QStringLiteral("font-family:'%1'").arg(family)));
        const QByteArray rtf = mime->data(QStringLiteral("text/rtf"));
        QVERIFY2(rtf.endsWith(rtfText), rtf.constData());
        QCOMPARE(window.display()->toPlainText(), QString());
    }

    // With a layout the phrase goes out composed (NFC), without a dead key still waiting; in the
    // font's own, a character the face draws at no byte goes out as itself.
    void exportSendsComposedCharacters()
    {
        WindowStandIns standIns;
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        window.FormActivate();
        auto *send = window.findChild<QPushButton *>(QStringLiteral("SendPhrase"));
        window.setLowerCase();
        window.setLayout(QStringLiteral("gr"));
        window.insertCharacter(QStringLiteral(u"Vie\u0302\u0301t"));
        window.key(39)->click(); // the tonos, waiting
        QVERIFY(window.key(39)->isDown());
        QCOMPARE(window.display()->pendingAccent(), QStringLiteral("'"));
        send->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(u"Vi\u1EBFt"));
        QVERIFY(!window.key(39)->isDown());
        QCOMPARE(window.display()->pendingAccent(), QString());

        window.setLayout(QString());
        window.insertCharacter(QStringLiteral(u"\u2211"));
        window.insertByte('x');
        send->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(u"\u2211x"));
    }

private:
    // Exports the display's text with the keyboard font's name `face`; what the display holds then.
    static QString exportFrom(const QString &face, const QString &sizeBox, const QString &display)
    {
        WindowStandIns standIns;
        standIns.options.boxes = {QStringLiteral("Base"), QStringLiteral("12"), sizeBox};
        standIns.options.font = core::FontValue(QStringLiteral("Symbol"), 0);
        standIns.options.font.setSize(9);
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        window.setKeyboardFont(core::FontValue(face, 0));
        window.display()->setPlainText(display);
        window.findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();
        return window.display()->toPlainText();
    }
};

QTEST_MAIN(TestExportClipboard)
#include "test_export_clipboard.moc"
