// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_rules.h"

#include <QTest>

using settings::ini_rules::findValue;
using settings::ini_rules::parseNumber;
using settings::ini_rules::withValue;

using OptionalNumber = std::optional<qint32>;
using OptionalText = std::optional<QString>;
// Table-driven checks of the rules in settings::ini_rules for reading and editing INI text held as
// bytes. Most tests are pairs: a _data slot fills a table, and the slot with the same name minus
// the suffix runs once per row, fetching its columns by name. The optionals travel through those
// tables as QVariant, so their types are registered as metatypes here. Some functions also check
// one another: text from numberText is read back by parseNumber, and an edit by withValue is read
// back by findValue.
Q_DECLARE_METATYPE(OptionalNumber)
Q_DECLARE_METATYPE(OptionalText)

class TestIniRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesNumbers_data()
    {
        // The column names and types must match the QFETCH lines in parsesNumbers, because Qt
        // looks a column up by name at run time and aborts on a mismatch.
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalNumber>("expected");
        // An empty optional means the text was refused, which keeps a refusal distinct from a
        // parsed 0.
        const OptionalNumber none;
        QTest::newRow("decimal") << "12" << OptionalNumber(12);
        QTest::newRow("0x prefix") << "0x10" << OptionalNumber(16);
        QTest::newRow("0X prefix") << "0X10" << OptionalNumber(16);
        QTest::newRow("dollar prefix") << "$10" << OptionalNumber(16);
        // Ten times 16 plus 15 gives 175.
        QTest::newRow("hex digits in either case") << "$aF" << OptionalNumber(175);
        QTest::newRow("leading blank") << " 12" << OptionalNumber(12);
        QTest::newRow("leading tab") << "\t12" << OptionalNumber(12);
        // Blanks are tolerated in front only. A trailing blank or letter refuses the whole text
        // instead of yielding the digits before it.
        QTest::newRow("trailing blank") << "12 " << none;
        QTest::newRow("trailing letters") << "12abc" << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("only a blank") << " " << none;
        QTest::newRow("plus sign") << "+7" << OptionalNumber(7);
        QTest::newRow("minus sign") << "-7" << OptionalNumber(-7);
        QTest::newRow("sign alone") << "-" << none;
        QTest::newRow("two signs") << "+-1" << none;
        QTest::newRow("leading zeros") << "0012" << OptionalNumber(12);
        // The parser keeps the full 32-bit value. Narrowing is left to the caller, as
        // callersKeepTheLow16Bits shows.
        QTest::newRow("above 16 bits") << "70000" << OptionalNumber(70000);
        // The magnitude 2147483648 is one more than a qint32 can hold, so the sign has to be taken
        // into account before the range is judged.
        QTest::newRow("lowest") << "-2147483648" << OptionalNumber(std::numeric_limits<qint32>::min());
        QTest::newRow("highest") << "2147483647" << OptionalNumber(std::numeric_limits<qint32>::max());
        QTest::newRow("above range") << "2147483648" << none;
        QTest::newRow("below range") << "-2147483649" << none;
        // This number does not fit in 64 bits either, so a wider accumulator that wrapped round
        // could not pass for a range check.
        QTest::newRow("twenty digits") << "99999999999999999999" << none;
        // Hex digits give a 32-bit pattern, not a magnitude: all bits set reads as -1, while the
        // same value written in decimal would be out of range.
        QTest::newRow("top bit pattern") << "$FFFFFFFF" << OptionalNumber(-1);
        QTest::newRow("0x top bit pattern") << "0x80000000" << OptionalNumber(std::numeric_limits<qint32>::min());
        // The limit is on the value, not on the digit count: nine digits pass here because the
        // first ones are zeros, and the next row fails because its value is 2^32.
        QTest::newRow("hex with zeros beyond 32 bits") << "$000000010" << OptionalNumber(16);
        QTest::newRow("hex beyond 32 bits") << "$100000000" << none;
        QTest::newRow("negated hex") << "-$10" << OptionalNumber(-16);
        // The pattern is turned into a signed number first and negated afterwards: $FFFFFFFF is
        // -1, so the result is 1.
        QTest::newRow("negated top bit pattern") << "-$FFFFFFFF" << OptionalNumber(1);
        QTest::newRow("dollar alone") << "$" << none;
        QTest::newRow("0x alone") << "0x" << none;
        QTest::newRow("blank inside hex") << "0x 10" << none;
        // The two hex prefixes differ. A sign may stand before $, but 0x counts only as the first
        // two characters, so a leading blank or sign makes the text invalid.
        QTest::newRow("0x only at the very start") << " 0x10" << none;
        QTest::newRow("sign before 0x") << "-0x10" << none;
        QTest::newRow("sign after 0x") << "0x-10" << none;
        QTest::newRow("hex letters without prefix") << "1F" << none;
        // These are digits to Unicode, and QChar::isDigit accepts them, but the parser takes only
        // the ASCII ones.
        QTest::newRow("full-width digits") << "\uFF11\uFF12" << none;
    }
    void parsesNumbers()
    {
        QFETCH(QString, text);
        QFETCH(OptionalNumber, expected);
        QCOMPARE(parseNumber(text), expected);
    }

    // 70000 - 65536 = 4464. The cast drops the upper half of the parsed number, so a parser that
    // clamped or refused values above 16 bits would break this result.
    void callersKeepTheLow16Bits() { QCOMPARE(static_cast<qint16>(*parseNumber(u"70000")), qint16(4464)); }

    void writesPlainForms()
    {
        QCOMPARE(settings::ini_rules::numberText(12), QStringLiteral("12"));
        QCOMPARE(settings::ini_rules::numberText(0), QStringLiteral("0"));
        QCOMPARE(settings::ini_rules::numberText(-5), QStringLiteral("-5"));
        QCOMPARE(settings::ini_rules::numberText(std::numeric_limits<qint32>::min()), QStringLiteral("-2147483648"));
        QCOMPARE(settings::ini_rules::flagText(true), QStringLiteral("1"));
        QCOMPARE(settings::ini_rules::flagText(false), QStringLiteral("0"));
        // Written numbers must parse back to themselves, including both ends of the range.
        for (qint32 n : {0, 1, -1, 12, 4464, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()})
            QCOMPARE(parseNumber(settings::ini_rules::numberText(n)), OptionalNumber(n));
    }

    // Parseable means valid UTF-8 without NUL bytes. The rows built in the loop put a four-byte
    // character across offset 16384, with three, two or one of its bytes before it, so a check
    // that works in pieces must carry an unfinished character over to the next piece.
    void tellsTextFromJunk_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("parseable");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("ascii") << QByteArray("[A]\nk=v\n") << true;
        QTest::newRow("greek") << QByteArray("k=\xCE\xB1\xCE\xB2") << true;
        QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFk=v") << true;
        // The length is given explicitly because the constructor would otherwise stop at the NUL
        // and the row would test plain "k=v".
        QTest::newRow("NUL") << QByteArray("k=v\0w", 5) << false;
        QTest::newRow("windows-1252") << QByteArray("k=Caf\xE9") << false;
        QTest::newRow("lone continuation") << QByteArray("\x80") << false;
        // Two bytes are used for a character that fits in one. UTF-8 forbids such longer spellings
        // even though the bits could be decoded.
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << false;
        // This would decode to U+110000, the first value past the end of Unicode.
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("cut short") << QByteArray("k=\xE2\x82") << false;
        // Long input is checked in pieces: characters that straddle their ends, and junk past them.
        for (int before : {16381, 16382, 16383})
            QTest::addRow("character from byte %d", before) << QByteArray(before, 'a') + "\xF0\x9F\x98\x80" << true;
        QTest::newRow("junk far in") << QByteArray(40000, 'a') + "\xE9" << false;
        // A char is appended, not a string literal: "\0" as a C string would add nothing.
        QTest::newRow("NUL far in") << QByteArray(40000, 'a') + '\0' << false;
    }
    void tellsTextFromJunk()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, parseable);
        QCOMPARE(settings::ini_rules::isParseable(bytes), parseable);
    }

    // The expected optional separates a key that is missing (none) from one that is present with
    // nothing after its equals sign (an empty string).
    void findsValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<OptionalText>("expected");
        const OptionalText none;
        QTest::newRow("plain") << QByteArray("[A]\nk=v\n") << "A"
                               << "k" << OptionalText("v");
        QTest::newRow("any letter case") << QByteArray("[basefont]\nFONT=v\n") << "BaseFont"
                                         << "Font" << OptionalText("v");
        // The file holds a capital alpha and a small beta while the query has the opposite cases,
        // so names must be decoded from UTF-8 and compared without case beyond ASCII.
        QTest::newRow("non-latin names") << QByteArray("[\xCE\x91]\n\xCE\xB2=v\n") << "\u03B1"
                                         << "\u0392" << OptionalText("v");
        QTest::newRow("value kept as stored") << QByteArray("[A]\nk= 12 \n") << "A"
                                              << "k" << OptionalText(" 12 ");
        // Blanks are trimmed from section and key names, but what follows the equals sign belongs
        // to the value, hence " v".
        QTest::newRow("blanks around names") << QByteArray("  [ A ]  \n  k\t= v\n") << "A"
                                             << "k" << OptionalText(" v");
        // The first equals sign splits the line; later ones are part of the value.
        QTest::newRow("equals inside the value") << QByteArray("[A]\nk=a=b\n") << "A"
                                                 << "k" << OptionalText("a=b");
        QTest::newRow("empty value") << QByteArray("[A]\nk=\n") << "A"
                                     << "k" << OptionalText("");
        QTest::newRow("CRLF") << QByteArray("[A]\r\nk=v\r\n") << "A"
                              << "k" << OptionalText("v");
        QTest::newRow("no final line end") << QByteArray("[A]\nk=v") << "A"
                                           << "k" << OptionalText("v");
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[A]\nk=v\n") << "A"
                                         << "k" << OptionalText("v");
        QTest::newRow("text after the bracket") << QByteArray("[A] ; note\nk=v\n") << "A"
                                                << "k" << OptionalText("v");
        QTest::newRow("missing key") << QByteArray("[A]\nj=v\n") << "A"
                                     << "k" << none;
        QTest::newRow("missing section") << QByteArray("[B]\nk=v\n") << "A"
                                         << "k" << none;
        QTest::newRow("key of another section") << QByteArray("[A]\n[B]\nk=v\n") << "A"
                                                << "k" << none;
        QTest::newRow("key before any section") << QByteArray("k=v\n[A]\n") << "A"
                                                << "k" << none;
        QTest::newRow("semicolon comment") << QByteArray("[A]\n;k=v\n") << "A"
                                           << "k" << none;
        QTest::newRow("hash comment") << QByteArray("[A]\n  #k=v\n") << "A"
                                      << "k" << none;
        // A bare "k" is not a key with an empty value. It is passed over and the search goes on to
        // the next line.
        QTest::newRow("line without equals") << QByteArray("[A]\nk\nk=v\n") << "A"
                                             << "k" << OptionalText("v");
        QTest::newRow("first of two keys") << QByteArray("[A]\nk=1\nk=2\n") << "A"
                                           << "k" << OptionalText("1");
        QTest::newRow("first of two sections") << QByteArray("[A]\nk=1\n[A]\nk=2\n") << "A"
                                               << "k" << OptionalText("1");
        // The search does not end with the first matching section: [A] lacks the key, [B] is
        // skipped, and [a] matches again without regard to case.
        QTest::newRow("key in a repeated section") << QByteArray("[A]\nj=1\n[B]\nk=0\n[a]\nk=2\n") << "A"
                                                   << "k" << OptionalText("2");
        // Without a closing bracket, the rest of the line serves as the section name.
        QTest::newRow("unclosed section line") << QByteArray("[A\nk=v\n") << "A"
                                               << "k" << OptionalText("v");
        QTest::newRow("empty section name") << QByteArray("[]\nk=v\n") << "A"
                                            << "k" << none;
    }
    void findsValues()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(OptionalText, expected);
        QCOMPARE(findValue(file, section, key), expected);
    }

    // Whole files are compared byte for byte, so a changed comment, blank, duplicate or line end
    // fails the row.
    void editsKeepEverythingElse_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QByteArray>("expected");
        // Every row sets key "k" to "new".
        QTest::newRow("new file") << QByteArray() << "S" << QByteArray("[S]\nk=new\n");
        QTest::newRow("byte order mark only")
            << QByteArray("\xEF\xBB\xBF") << "S" << QByteArray("\xEF\xBB\xBF[S]\nk=new\n");
        // A semicolon after a value does not start a comment, so the text behind it is replaced
        // along with the old value.
        QTest::newRow("replace, keeping comments and other keys")
            << QByteArray("; top\n[A]\nj=1\nk=old ; not a comment\nstray line\n[B]\nk=2\n") << "A"
            << QByteArray("; top\n[A]\nj=1\nk=new\nstray line\n[B]\nk=2\n");
        QTest::newRow("replace keeps the stored spelling")
            << QByteArray("[a]\n K =old\n") << "A" << QByteArray("[a]\n K =new\n");
        // The edit must hit the same duplicate that findValue returns; changing a later one would
        // leave the old value in force.
        QTest::newRow("replace the first duplicate")
            << QByteArray("[A]\nk=1\nk=2\n[A]\nk=3\n") << "A" << QByteArray("[A]\nk=new\nk=2\n[A]\nk=3\n");
        QTest::newRow("replace in a repeated section")
            << QByteArray("[A]\nj=1\n[A]\nk=3\n") << "A" << QByteArray("[A]\nj=1\n[A]\nk=new\n");
        // The key goes straight after j=1, not at the end of the section, so the comment and blank
        // line above [B] stay with [B].
        QTest::newRow("add after the section's last key") << QByteArray("[A]\nj=1\n; about B\n\n[B]\nk=2\n") << "A"
                                                          << QByteArray("[A]\nj=1\nk=new\n; about B\n\n[B]\nk=2\n");
        QTest::newRow("add to a section without keys")
            << QByteArray("[A]\n; c\n[B]\n") << "A" << QByteArray("[A]\nk=new\n; c\n[B]\n");
        QTest::newRow("add to the last line") << QByteArray("[A]\nj=1") << "A" << QByteArray("[A]\nj=1\nk=new\n");
        // The unfinished last line is ended first, then a blank line sets the new section apart.
        // The next row already has that blank line and gets no second one.
        QTest::newRow("add section after the last line")
            << QByteArray("[A]\nj=1") << "B" << QByteArray("[A]\nj=1\n\n[B]\nk=new\n");
        QTest::newRow("add section after a blank line")
            << QByteArray("[A]\nj=1\n\n") << "B" << QByteArray("[A]\nj=1\n\n[B]\nk=new\n");
        QTest::newRow("add after a last line ending in CR")
            << QByteArray("[A]\r\nj=1\r") << "A" << QByteArray("[A]\r\nj=1\r\nk=new\r\n");
        // The final CR is completed to CRLF, while the added lines use LF like the first line of
        // the file: "j=1\r\n", then "\n", then "[B]\n".
        QTest::newRow("add section after a last line ending in CR")
            << QByteArray("[A]\nj=1\r") << "B" << QByteArray("[A]\nj=1\r\n\n[B]\nk=new\n");
        QTest::newRow("CRLF replace") << QByteArray("[A]\r\nk=1\r\n") << "A" << QByteArray("[A]\r\nk=new\r\n");
        QTest::newRow("CRLF add section")
            << QByteArray("[A]\r\nj=1\r\n") << "B" << QByteArray("[A]\r\nj=1\r\n\r\n[B]\r\nk=new\r\n");
        QTest::newRow("CRLF add key") << QByteArray("[A]\r\nj=1\r\n") << "A" << QByteArray("[A]\r\nj=1\r\nk=new\r\n");
    }
    void editsKeepEverythingElse()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QByteArray, expected);
        const QByteArray edited = withValue(file, section, u"k", u"new");
        QCOMPARE(edited, expected);
        // Reading the edited file back shows that withValue wrote to the line findValue looks at.
        QCOMPARE(findValue(edited, section, u"k"), OptionalText("new"));
    }

    // A triple is storable if it can be written as lines of the file and read back unchanged. The
    // refused rows each break one of the reading rules checked above.
    void refusesWhatCannotBeOneLine_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("storable");
        // Values need no quoting or escaping, since they run from the first equals sign to the
        // line end with blanks kept.
        QTest::newRow("ordinary") << "BaseFont"
                                  << "Font"
                                  << " a=b;[c]\"\\@ " << true;
        QTest::newRow("empty value") << "A"
                                     << "k"
                                     << "" << true;
        QTest::newRow("line feed in value") << "A"
                                            << "k"
                                            << "a\nb" << false;
        QTest::newRow("carriage return in value") << "A"
                                                  << "k"
                                                  << "a\rb" << false;
        // The string is built from a QChar because a literal would end at the NUL. Once written,
        // that byte would make isParseable refuse the whole file.
        QTest::newRow("NUL in value") << "A"
                                      << "k" << QString(QChar(0)) << false;
        // Text after the bracket is ignored on reading, so "[A]]" would come back as section A.
        QTest::newRow("bracket in section") << "A]"
                                            << "k"
                                            << "v" << false;
        QTest::newRow("blank around section") << " A"
                                              << "k"
                                              << "v" << false;
        // The line would be "k==v", which reads as key k with the value "=v".
        QTest::newRow("equals in key") << "A"
                                       << "k="
                                       << "v" << false;
        QTest::newRow("empty key") << "A"
                                   << ""
                                   << "v" << false;
        QTest::newRow("key like a comment") << "A"
                                            << ";k"
                                            << "v" << false;
        // "[k=v" would be taken for an unclosed section line, and the keys below it would change
        // section.
        QTest::newRow("key like a section") << "A"
                                            << "[k"
                                            << "v" << false;
    }
    void refusesWhatCannotBeOneLine()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, storable);
        QCOMPARE(settings::ini_rules::isStorable(section, key, value), storable);
    }
};

// The rules work on plain strings and bytes, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestIniRules)
#include "test_ini_rules.moc"
