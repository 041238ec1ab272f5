// What Export leaves on the clipboard: the display's text as it stands, and the same phrase as
// HTML in the export font.
#include "board/glyphet_window.h"
#include "platform/font_faces.h"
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
    void initTestCase() { font_faces::installSubstitutes(); }

    void exportOffersTextAndHtml_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("sizeBox");
        QTest::addColumn<QString>("size");
        QTest::newRow("size from the box") << "a<b> & \"c\" 'd'" << "14" << "14pt";
        QTest::newRow("letters in the box: the export font's size") << "abgd" << "2x" << "9pt";
        QTest::newRow("lines and blanks kept") << "one  two\nthree " << "10.5" << "10.5pt";
    }

    void exportOffersTextAndHtml()
    {
        QFETCH(QString, display);
        QFETCH(QString, sizeBox);
        QFETCH(QString, size);

        WindowStandIns standIns;
        standIns.options.boxes = {QStringLiteral("Base"), QStringLiteral("12"), sizeBox};
        standIns.options.font = FontValue(QStringLiteral("Symbol"), 0);
        standIns.options.font.setSize(9);
        TGlyphet window(standIns.dialogs(), standIns.options);
        window.keyboardFont().setName(QStringLiteral("Sym'bol;x"));
        window.display()->setPlainText(display);

        window.findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();

        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QCOMPARE(mime->text(), display);
        QVERIFY(mime->hasHtml());
        const QString html = mime->html();
        // The keyboard font's typeface, as the link's export-font command has it.
        QVERIFY2(html.contains(QStringLiteral("font-family:'Symbol;x';font-size:") + size), qPrintable(html));
        QTextDocument document;
        document.setHtml(html);
        QCOMPARE(document.toPlainText().replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' '), display);
        QCOMPARE(window.display()->toPlainText(), QString());
    }

    // With the option on, every flavour holds the characters the export font draws.
    void exportUnicodeGivesTheCharactersOfTheGlyphs_data()
    {
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<QString>("exported");
        QTest::newRow("on") << true << QStringLiteral(u"λογος και ∞ жα");
        QTest::newRow("off") << false << QStringLiteral(u"logoV kai ¥ жα");
    }

    void exportUnicodeGivesTheCharactersOfTheGlyphs()
    {
        QFETCH(bool, unicode);
        QFETCH(QString, exported);

        WindowStandIns standIns;
        standIns.options.unicode = unicode;
        standIns.options.font = FontValue(QStringLiteral("Standard Symbols PS"), 0);
        standIns.options.font.setSize(20);
        standIns.options.boxes = {QStringLiteral("Base"), QStringLiteral("12"), QStringLiteral("20")};
        TGlyphet window(standIns.dialogs(), standIns.options);
        window.FormActivate();
        window.setPhrase(QByteArrayLiteral("logoV kai \xA5"));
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
        QVERIFY(mime->html().contains(QStringLiteral("font-family:'Standard Symbols PS'")));
        QCOMPARE(window.display()->toPlainText(), QString());
    }
};

QTEST_MAIN(TestExportClipboard)
#include "test_export_clipboard.moc"
