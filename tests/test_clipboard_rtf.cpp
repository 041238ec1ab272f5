// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's RTF flavour: the export font and size, and every character escaped as RTF needs.
#include "exporting/clipboard_rtf.h"

#include <QTest>

namespace {

// sizeAndText: "\fsN text", or " text" without a size. The face and size go to every kind of
// script, in no language.
QByteArray document(const QByteArray &charset, const QByteArray &family, const QByteArray &sizeAndText)
{
    // Stays empty when no size is given, and then both size words are left out below.
    QByteArray size;
    // Drops only the first blank, so "  a" stands for the text " a".
    QByteArray text = sizeAndText.mid(1);
    if (sizeAndText.startsWith(R"(\fs)")) {
        // Takes the digits between the control word and the first blank: in "\fs22 abc 12" the
        // blank is at index 5, giving "22" and the text "abc 12". A size without a blank after it
        // is not supported.
        size = sizeAndText.mid(3, sizeAndText.indexOf(' ') - 3);
        text = sizeAndText.mid(sizeAndText.indexOf(' ') + 1);
    }
    const QByteArray afs = size.isEmpty() ? QByteArray() : R"(\afs)" + size;
    const QByteArray fs = size.isEmpty() ? QByteArray() : R"(\fs)" + size;
    return R"({\rtf1\ansi\ansicpg1252\uc1\deff0{\fonttbl{\f0\fnil\fcharset)" + charset + ' ' + family
        + R"(;}}\dbch\af0\langfe255\rtlch\af0)" + afs + R"(\alang255\ltrch\f0)" + fs + R"(\lang255\noproof )" + text
        + '}';
}

} // namespace

// Each row gives the input of one phrase and the full RTF expected for it, with the fixed wrapper
// written once in document().
class TestClipboardRtf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void phraseIsEscaped_data()
    {
        QTest::addColumn<QString>("family");
        // Selects charset 2 in the font table instead of 0, and the form in which characters are
        // written.
        QTest::addColumn<bool>("symbol");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");

        const QString dejavu = QStringLiteral("DejaVu Sans");
        QTest::newRow("plain") << dejavu << false << 11.0 << "abc 12"
                               << document("0", "DejaVu Sans", R"(\fs22 abc 12)");
        // RTF counts in half points, so 10.5 becomes 21. The phrase starts with a digit, which
        // would be read as a number belonging to the control word before it if the blank were
        // missing.
        QTest::newRow("half points, digits after the size")
            << dejavu << false << 10.5 << "7" << document("0", "DejaVu Sans", R"(\fs21 7)");
        QTest::newRow("no size") << dejavu << false << 0.0 << " a" << document("0", "DejaVu Sans", "  a");
        // A size too large to use is left out, not clamped to some maximum.
        QTest::newRow("size beyond any word processor's")
            << dejavu << false << 1e300 << "a" << document("0", "DejaVu Sans", " a");
        // An unescaped closing brace would end the document group early, and \par would act as a
        // control word.
        QTest::newRow("groups and backslashes")
            << dejavu << false << 12.0 << R"(a\b{c}}\par)" << document("0", "DejaVu Sans", R"(\fs24 a\\b\{c\}\}\\par)");
        QTest::newRow("Windows-1252 bytes") << dejavu << false << 12.0 << "caf\u00e9 \u20ac\u2122\u00ff"
                                            << document("0", "DejaVu Sans", R"(\fs24 caf\'e9 \'80\'99\'ff)");
        QTest::newRow("no byte: Unicode, surrogates negative")
            << dejavu << false << 12.0 << "\u05d0\U0001F600"
            << document("0", "DejaVu Sans", R"(\fs24 \u1488?\u-10179?\u-8704?)");
        // A carriage return with its line feed counts as one break, while a lone one of either, or
        // a paragraph separator, also gives one \line.
        QTest::newRow("tabs and line breaks")
            << dejavu << false << 12.0 << "a\tb\nc\r\nd\re\u2029f"
            << document("0", "DejaVu Sans", R"(\fs24 a\tab b\line c\line d\line e\line f)");
        // The length is explicit because the text contains a null, which would otherwise end it.
        // The literal is split so that the c is not read as another hex digit of \x81.
        QTest::newRow("other controls left out") << dejavu << false << 12.0
                                                 << QString::fromUtf16(u"a\0b\x1b[31m\x7f\x81"
                                                                       "c",
                                                                       11)
                                                 << document("0", "DejaVu Sans", R"(\fs24 ab[31mc)");
        // A semicolon ends a font table entry, so inside the name it is written as its byte, 3b.
        // The line break is dropped.
        QTest::newRow("family: semicolon, groups, bytes, controls")
            << "A;B{x}\\\u00e9\n\u05d0" << false << 12.0 << "a"
            << document("0", R"(A\'3bB\{x\}\\\'e9\u1488?)", R"(\fs24 a)");
        // A symbol face: the character as shown, then its byte for readers that take the symbol charset.
        QTest::newRow("symbol face") << "Standard Symbols PS" << true << 20.0 << "ab\u00b5\\ ;\u20ac"
                                     << document("2", "Standard Symbols PS",
                                                 R"(\fs40 \u97 a\u98 b\u181 \'b5\u92 \\\u32  \u59 ;\u8364 \'80)");
        // The alpha has no Windows-1252 byte and falls back to a question mark. For z, the blank
        // ends the number 122 and the letter after it is the fallback.
        QTest::newRow("symbol face: no byte, controls, breaks")
            << "S" << true << 12.0 << "\u03b1\x01\tz\n"
            << document("2", "S", R"(\fs24 \u945?\tab \u122 z\line )");
    }

    void phraseIsEscaped()
    {
        QFETCH(QString, family);
        QFETCH(bool, symbol);
        QFETCH(double, size);
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);

        // The result is compared byte for byte, so a change in the order of control words in
        // phrase() has to be repeated in document().
        const QByteArray rtf = exporting::clipboard_rtf::phrase(family, symbol, size, text);
        QCOMPARE(rtf, expected);
        // Printable ASCII only: no reader's code page or control handling comes into play.
        for (const char c : rtf)
            QVERIFY2(c >= 0x20 && c < 0x7F, rtf.constData());
    }
};

QTEST_GUILESS_MAIN(TestClipboardRtf)
#include "test_clipboard_rtf.moc"
