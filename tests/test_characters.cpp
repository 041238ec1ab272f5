// SPDX-License-Identifier: GPL-3.0-or-later
// The Characters window: its search, what a cell adds, the recent row, the font it follows.
#include "characters/cell_delegate.h"
#include "characters/character_model.h"
#include "characters/characters_window.h"
#include "characters/window_place.h"
#include "glyphs/face_characters.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using characters::CharacterModel;

namespace {

// Drives a real Characters window the way a user would, typing in its search box, clicking and
// pressing keys in its grid, and then reads back the cells, the labels and the signals it sent.
// Shown opens that window on a chosen face and finds its widgets by object name, and the tests in
// TestCharacters build on it. Two tests go below the window: one paints a cell with the delegate
// into an image, one asks window_place for a rectangle. The process shares one temporary state
// directory, which must be set before a window opens, because windows keep their place there.
QFont font(const QString &family)
{
    QFont f(family);
    f.setPixelSize(16);
    return f;
}

// A shown window on one face, in bytes mode with the face's glyph map (or none) or in
// characters mode.
struct Shown {
    // Declared before the spies because they connect to it while they are being constructed.
    // Members are destroyed in reverse order, so the spies go before the window they watch.
    characters::CharactersWindow window;
    QLineEdit *search = nullptr;
    QListView *grid = nullptr;
    QSignalSpy bytes{&window, &characters::CharactersWindow::byteChosen};
    QSignalSpy characters{&window, &characters::CharactersWindow::characterChosen};

    Shown(const QString &family, bool characterMode, bool withMap = true) { open(family, characterMode, withMap); }

    // The window gets its font, map and mode before it is shown, so the tests start from a settled
    // state. The two pointers are set last, after the check that the window is active, because a
    // failed check leaves the function early.
    void open(const QString &family, bool characterMode, bool withMap)
    {
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(font(family));
        // A null map stands for a font whose glyphs have not been read yet: bytes can still be
        // found by value, but not by name.
        window.setKeyboardFont(font(family), withMap ? &map : nullptr);
        if (characterMode)
            window.showCharacters();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Widgets are looked up by object name. A name changed in the window gives a null pointer
        // here, not a compile error.
        search = window.findChild<QLineEdit *>(QStringLiteral("CharactersSearch"));
        grid = window.findChild<QListView *>(QStringLiteral("CharactersGrid"));
    }

    // Gives null when the window has no label of that name, so the name must match the window's
    // own spelling exactly.
    QLabel *label(const char *name) const { return window.findChild<QLabel *>(QLatin1String(name)); }

    // The cells shown, as drawn: a byte as its own character, or the character.
    QStringList cells() const
    {
        // Read from the model, not the screen, so cells scrolled out of view are included, as are
        // blank ones, which give an empty string.
        QStringList shown;
        const QAbstractItemModel *model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    }

    // What the last choice added, a byte as its character (the bytes checked here are Latin-1's).
    QString lastAdded()
    {
        // A byte takes precedence over a character if both were sent. Both spies are then emptied,
        // so the next call reports only what was added after this one. With nothing added the
        // result is a null string, which compares equal to an empty one.
        QString last;
        // The cast to uchar matters where char is signed: 0xE5 would otherwise be -27, and it must
        // become 229, the code of å.
        if (!bytes.isEmpty())
            last = QChar(uchar(bytes.takeLast().at(0).value<char>()));
        else if (!characters.isEmpty())
            last = characters.takeLast().at(0).toString();
        bytes.clear();
        characters.clear();
        return last;
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name without the ending, which then runs once per row.
class TestCharacters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_state.isValid());
        // Has to come before the first window is opened. Otherwise the tests would read and
        // overwrite the place saved in the user's own state directory.
        qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
        // Adding a font gives -1 on failure, so an id of 0 or more means the family can be used by
        // name, as one row of theBestMatchComesFirst_data() does.
        QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(GLYPHET_TEST_FONTS "/GlyphetTestEncoded.otf")) >= 0);
    }

    void theSearchFindsAGlyphByWhatItIs_data()
    {
        // These columns are fetched by name in the test below, so a name and its type must agree
        // in both places.
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("characterMode");
        QTest::addColumn<bool>("withMap");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("found"); // a byte as the Latin-1 character of its value
        QTest::addColumn<int>("count");     // cells shown, -1 for any
        QTest::addColumn<bool>("first");    // Return adds it
        const QString symbols = QStringLiteral("Standard Symbols PS");
        const QString dejavu = QStringLiteral("DejaVu Sans");
        // In the symbol face the byte 0xE5 draws ∑, and 0xE5 is å in Latin-1. That is why a search
        // for the sum sign is expected to find å in the rows that follow.
        QTest::newRow("a word of the name") << symbols << false << true << "summation"
                                            << "\u00E5" << 1 << true;
        QTest::newRow("in any case") << symbols << false << true << "SumMation"
                                     << "\u00E5" << 1 << true;
        // Two cells match, the small and the capital alpha. This row does not say which is first,
        // so the test only asks that Return adds whatever cell leads.
        QTest::newRow("a name's word on a Latin byte") << symbols << false << true << "alpha"
                                                       << "a" << 2 << false;
        // A word may be cut short: "rightw" is the start of "rightwards". Several arrows can
        // match, so the count is left open.
        QTest::newRow("a word's start") << symbols << false << true << "rightw"
                                        << "\u00AE" << -1 << true;
        QTest::newRow("the byte") << symbols << false << true << "0xE5"
                                  << "\u00E5" << 1 << true;
        QTest::newRow("the byte, lower case") << symbols << false << true << "0xe5"
                                              << "\u00E5" << 1 << true;
        QTest::newRow("the code point") << symbols << false << true << "U+2211"
                                        << "\u00E5" << 1 << true;
        QTest::newRow("the code point's digits") << symbols << false << true << "2211"
                                                 << "\u00E5" << 1 << true;
        QTest::newRow("the character") << symbols << false << true << "∑"
                                       << "\u00E5" << 1 << true;
        QTest::newRow("the character, padded") << symbols << false << true << " ∑ "
                                               << "\u00E5" << 1 << true;
        // The byte's value needs no glyph map, so this search works before one arrives, while the
        // next row shows that names do not.
        QTest::newRow("no map: the byte") << symbols << false << false << "0xE5"
                                          << "\u00E5" << 1 << true;
        QTest::newRow("no map: no names") << symbols << false << false << "summation" << QString() << 0 << false;
        QTest::newRow("nothing") << symbols << false << true << "nosuchword" << QString() << 0 << false;
        // Unicode spells this letter "lamda" in its names, without a b, and the query has to
        // follow that spelling.
        QTest::newRow("a Greek letter by name") << dejavu << true << true << "greek small lamda"
                                                << "λ" << -1 << true;
        QTest::newRow("a Hebrew letter by name") << dejavu << true << true << "hebrew alef"
                                                 << "א" << -1 << true;
        QTest::newRow("a Hebrew letter by code point") << dejavu << true << true << "U+05E9"
                                                       << "ש" << 1 << true;
        // The digits are hexadecimal even with no prefix and in lower case: 05e9 is U+05E9, the
        // letter shin.
        QTest::newRow("by digits") << dejavu << true << true << "05e9"
                                   << "ש" << 1 << true;
        QTest::newRow("by 0x") << dejavu << true << true << "0x3BB"
                               << "λ" << 1 << true;
        QTest::newRow("by the character") << dejavu << true << true << "λ"
                                          << "λ" << 1 << true;
        // Typed in decomposed form, o and a combining tonos.
        QTest::newRow("composed first") << dejavu << true << true << "\u03BF\u0301"
                                        << "\u03CC" << 1 << true;
    }

    void theSearchFindsAGlyphByWhatItIs()
    {
        QFETCH(QString, family);
        QFETCH(bool, characterMode);
        QFETCH(bool, withMap);
        QFETCH(QString, query);
        QFETCH(QString, found);
        QFETCH(int, count);
        QFETCH(bool, first);
        Shown shown(family, characterMode, withMap);
        // The box has the focus as soon as the window opens, so a user can type at once.
        QCOMPARE(QApplication::focusWidget(), shown.search);
        shown.search->setText(query);
        const QStringList cells = shown.cells();
        // An empty expectation means that no cell should match; the count of 0 in those rows then
        // does the checking.
        if (!found.isEmpty())
            QVERIFY2(cells.contains(found), qPrintable(cells.join(u' ')));
        if (count >= 0)
            QCOMPARE(cells.size(), count);
        // Return in the box adds a cell without the grid being entered. What was added is read
        // from the signals, so it is checked against the cells listed before the key press.
        QTest::keyClick(shown.search, Qt::Key_Return);
        const QString added = shown.lastAdded();
        // Three outcomes: the row names the first cell, so that one is added; nothing matched, so
        // nothing is added; or the row leaves the order open, and the first cell listed is the one
        // added.
        if (first)
            QCOMPARE(added, found);
        else if (cells.isEmpty())
            QCOMPARE(added, QString());
        else
            QCOMPARE(added, cells.first());
    }

    // A cell says what a key says of the same byte, and the line below the grid says it all.
    void aCellIsDescribedAsAKeyIs()
    {
        Shown shown(QStringLiteral("Standard Symbols PS"), false);
        // Searching for the byte leaves one cell, so row 0 is certain to be the sum sign.
        shown.search->setText(QStringLiteral("0xE5"));
        const QModelIndex sum = shown.grid->model()->index(0, 0);
        QCOMPARE(sum.data(Qt::AccessibleTextRole).toString(), QStringLiteral("∑, N-ary summation"));
        QCOMPARE(sum.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Inserts å"));
        // The tooltip tells what the cell draws and what it inserts apart, since they differ here:
        // the glyph is ∑, the inserted byte is å.
        QCOMPARE(sum.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("∑ U+2211 N-ARY SUMMATION\nInserts å (byte 0xE5)"));
        // The match becomes the current cell without a click or a key, and the details line below
        // describes the current cell.
        QCOMPARE(shown.grid->currentIndex(), sum);
        QCOMPARE(shown.window.findChild<QLabel *>(QStringLiteral("CharactersDetails"))->text(),
                 QStringLiteral("∑   N-ary summation   U+2211   byte 0xE5"));
    }

    void aClickTheSpaceBarOrReturnOnACellAddsIt()
    {
        Shown shown(QStringLiteral("Standard Symbols PS"), false);
        // With nothing added yet there is no recent row, and row 0 is the byte 0x20. So 'a', 0x61,
        // is at row 0x41, or 65.
        const QModelIndex alpha = shown.grid->model()->index('a' - 0x20, 0);
        QTest::mouseClick(shown.grid->viewport(), Qt::LeftButton, {}, shown.grid->visualRect(alpha).center());
        QCOMPARE(shown.lastAdded(), QStringLiteral("a"));
        // The click made it the current cell.
        shown.grid->setFocus();
        // Asked for by its text and not its row, since the click has added a character and the
        // recent row now pushes the bytes down.
        QCOMPARE(shown.grid->currentIndex().data().toString(), QStringLiteral("a"));
        QTest::keyClick(shown.grid, Qt::Key_Space);
        QCOMPARE(shown.lastAdded(), QStringLiteral("a"));
        // One step right goes from 0x61 to 0x62, so Return must add b. This also shows that adding
        // with the space bar did not move the current cell.
        QTest::keyClick(shown.grid, Qt::Key_Right);
        QTest::keyClick(shown.grid, Qt::Key_Return);
        QCOMPARE(shown.lastAdded(), QStringLiteral("b"));
        // The byte 0x7F draws nothing and adds nothing; the recent row stands before it now.
        const QModelIndex del = shown.grid->model()->index(CharacterModel::RecentSlots + 0x7F - 0x20, 0);
        // The row used for it is RecentSlots plus 95, as 0x7F - 0x20 is 95. The inert flag is
        // checked first, so that the silent click below is known to have landed on the right cell.
        QCOMPARE(del.data(CharacterModel::InertRole).toBool(), true);
        QTest::mouseClick(shown.grid->viewport(), Qt::LeftButton, {}, shown.grid->visualRect(del).center());
        QCOMPARE(shown.lastAdded(), QString());
    }

    void theCharactersAddedLastComeFirst()
    {
        Shown shown(QStringLiteral("Standard Symbols PS"), false);
        auto *label = shown.window.findChild<QLabel *>(QStringLiteral("CharactersRecent"));
        // A new window starts with no recent characters, whatever earlier tests have added in
        // theirs.
        QVERIFY(!label->isVisible());
        // The sum sign is added twice with an a in between. A repeat moves to the front and takes
        // no second slot, so å, a, å leaves the row as å, a.
        for (const char *query : {"summation", "0x61", "summation"}) {
            shown.search->setText(QString::fromUtf8(query));
            QTest::keyClick(shown.search, Qt::Key_Return);
        }
        // The recent row is not shown during a search, so the box must be emptied before the cells
        // are read.
        shown.search->clear();
        const QStringList cells = shown.cells();
        QCOMPARE(cells.mid(0, 2), (QStringList{QStringLiteral("å"), QStringLiteral("a")}));
        // The rest of the row is blank, so the bytes keep their columns.
        QCOMPARE(cells.mid(2, CharacterModel::RecentSlots - 2),
                 QStringList(CharacterModel::RecentSlots - 2, QString()));
        // The bytes start right after the full row of slots, with 0x20, the space.
        QCOMPARE(cells.at(CharacterModel::RecentSlots), QStringLiteral(" "));
        QVERIFY(label->isVisible());
        // A search shows only the matches.
        shown.search->setText(QStringLiteral("summation"));
        QCOMPARE(shown.cells(), QStringList{QStringLiteral("å")});
        QVERIFY(!label->isVisible());
    }

    void theGridFollowsTheKeyboardFont()
    {
        Shown shown(QStringLiteral("DejaVu Sans"), false);
        const QAbstractItemModel *cells = shown.grid->model();
        // The font role is what the cells are drawn with, so it shows which face the grid follows
        // without looking at pixels.
        QCOMPARE(cells->index(0, 0).data(Qt::FontRole).value<QFont>().family(), QStringLiteral("DejaVu Sans"));
        const QFont symbols = font(QStringLiteral("Standard Symbols PS"));
        // The map comes later than the font.
        shown.window.setKeyboardFont(symbols, nullptr);
        const QFont drawn = cells->index(0, 0).data(Qt::FontRole).value<QFont>();
        QCOMPARE(drawn.family(), symbols.family());
        // The query stays in the box while the map is missing. It finds nothing now, and must find
        // its matches once the map is set, with no further typing.
        shown.search->setText(QStringLiteral("alpha"));
        QCOMPARE(shown.cells(), QStringList());
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(symbols);
        shown.window.setKeyboardFont(symbols, &map);
        // The shorter name first: "Greek small letter alpha".
        QCOMPARE(shown.cells(), (QStringList{QStringLiteral("a"), QStringLiteral("A")}));
    }

    void charactersComeByBlock()
    {
        Shown shown(QStringLiteral("DejaVu Sans"), true);
        auto *block = shown.window.findChild<QComboBox *>(QStringLiteral("CharactersBlock"));
        QVERIFY(block->isVisible());
        QCOMPARE(block->itemText(0), QStringLiteral("All blocks"));
        QCOMPARE(block->itemText(1), QStringLiteral("Basic Latin"));
        // The item is found by its text, since its position depends on which blocks come before it
        // in the list.
        block->setCurrentIndex(block->findText(QStringLiteral("Hebrew")));
        const QStringList hebrew = shown.cells();
        QVERIFY(hebrew.contains(QStringLiteral("א")));
        QVERIFY(!hebrew.contains(QStringLiteral("λ")));
        shown.search->setText(QStringLiteral("alef"));
        // The block and the search apply together: the alef symbol ℵ has the same word in its name
        // but belongs to another block, so it is not listed.
        QCOMPARE(shown.cells(), QStringList{QStringLiteral("א")});
        // The font's own layout on a Unicode face: its characters still, until a font-encoded one.
        shown.window.showBytes();
        QVERIFY(block->isVisible());
        QCOMPARE(shown.cells(), QStringList{QStringLiteral("א")});
        const QFont symbols = font(QStringLiteral("Standard Symbols PS"));
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(symbols);
        // Now the face is one with its own encoding, so the block chooser goes and the cells
        // become bytes. The query "alef" is still in the box and is matched against the new face,
        // where it finds the byte 0xC0, shown as À.
        shown.window.setKeyboardFont(symbols, &map);
        QVERIFY(!block->isVisible());
        QCOMPARE(shown.cells(), QStringList{QStringLiteral("À")}); // ℵ, alef symbol
    }

    // What comes first, and so what Return adds: the character that is what was typed, then
    // names that begin with the words, then names that hold them, shorter before longer.
    void theBestMatchComesFirst_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("first"); // a byte as the Latin-1 character of its value
        QTest::addColumn<QString>("later"); // shown after the first; empty for none to check
        const QString dejavu = QStringLiteral("DejaVu Sans");
        const QString symbols = QStringLiteral("Standard Symbols PS");
        // Both names hold the word, N-ARY SUMMATION and DOUBLE-STRUCK N-ARY SUMMATION, and the
        // shorter one leads.
        QTest::newRow("named exactly, before a longer name") << dejavu << "summation"
                                                             << "∑"
                                                             << "⅀";
        QTest::newRow("two words") << dejavu << "for all"
                                   << "∀"
                                   << "";
        QTest::newRow("a hyphenated name") << dejavu << "double-struck capital r"
                                           << "ℝ"
                                           << "";
        // The names GREEK SMALL LETTER ALPHA and LATIN SMALL LETTER ALPHA are equally long, and ɑ,
        // U+0251, has the lower code point. Neither length nor code order would put α first, so
        // the script's main block has to count.
        QTest::newRow("a script's main block first") << dejavu << "alpha"
                                                     << "α"
                                                     << "ɑ";
        QTest::newRow("then the longer names") << dejavu << "alpha"
                                               << "α"
                                               << "⍺";
        // EURO SIGN and EURO-CURRENCY SIGN both begin with the word, so the shorter one must win.
        QTest::newRow("a name that begins so") << dejavu << "euro"
                                               << "€"
                                               << "₠";
        QTest::newRow("named exactly with its hyphen") << dejavu << "less-than sign"
                                                       << "<"
                                                       << "";
        QTest::newRow("or without it") << dejavu << "less than sign"
                                       << "<"
                                       << "";
        QTest::newRow("hyphen-minus") << dejavu << "hyphen-minus"
                                      << "-"
                                      << "";
        QTest::newRow("no-break space") << dejavu << "no-break space"
                                        << "\u00A0"
                                        << "";
        // The words may come in any order, too: the name is EURO SIGN.
        QTest::newRow("a repeated word counts once") << dejavu << "sign euro euro"
                                                     << "€"
                                                     << "";
        // Four digits could also be a word to look for in names, but they are read as U+2211
        // first.
        QTest::newRow("a code point before names") << dejavu << "2211"
                                                   << "∑"
                                                   << "";
        QTest::newRow("U+") << dejavu << "U+00E9"
                            << "é"
                            << "";
        // NFC makes the ohm sign omega: each finds its own cell first.
        QTest::newRow("a character NFC changes") << dejavu << "\u2126"
                                                 << "\u2126"
                                                 << "";
        QTest::newRow("the character it becomes") << dejavu << "\u03A9"
                                                  << "\u03A9"
                                                  << "";
        // The letter typed is itself a cell and comes first. After it come names with a word that
        // starts with a, such as the one of α.
        QTest::newRow("one letter: itself, then names") << dejavu << "a"
                                                        << "a"
                                                        << "α";
        QTest::newRow("symbol face, by name") << symbols << "summation"
                                              << "\u00E5"
                                              << "";
        QTest::newRow("symbol face, the Greek letter first") << symbols << "alpha"
                                                             << "a"
                                                             << "A";
        QTest::newRow("symbol face, by code point") << symbols << "U+2211"
                                                    << "\u00E5"
                                                    << "";
        QTest::newRow("symbol face, by character") << symbols << "∑"
                                                   << "\u00E5"
                                                   << "";
        QTest::newRow("symbol face, by byte") << symbols << "0xE5"
                                              << "\u00E5"
                                              << "";
        // Its 's' draws one glyph for four characters.
        QTest::newRow("a cell of several characters") << "Glyphet Test Encoded"
                                                      << "abcd"
                                                      << "s"
                                                      << "";
    }

    void theBestMatchComesFirst()
    {
        QFETCH(QString, family);
        QFETCH(QString, query);
        QFETCH(QString, first);
        QFETCH(QString, later);
        // The font's own layout is used for each row. A Unicode face then lists characters and a
        // font-encoded one lists bytes, and lastAdded() takes either, so one test serves both.
        Shown shown(family, false);
        shown.search->setText(query);
        const QStringList cells = shown.cells();
        QVERIFY2(!cells.isEmpty(), "no match");
        QCOMPARE(cells.first(), first);
        // The position must be above 0, which rules out two things at once: -1, not listed at all,
        // and 0, listed first.
        if (!later.isEmpty())
            QVERIFY2(cells.indexOf(later) > 0, qPrintable(cells.mid(0, 12).join(u' ')));
        QTest::keyClick(shown.search, Qt::Key_Return);
        QCOMPARE(shown.lastAdded(), first);
    }

    // A long paste is searched for as far as the box keeps it: each word once.
    void aVeryLongQuery()
    {
        Shown shown(QStringLiteral("DejaVu Sans"), false);
        // Six letters and spaces 6000 times are 36000 characters, of which the box keeps 1000: 166
        // whole repeats, 996 characters, and then "lamd". The cut word is still the start of
        // "lamda", so λ matches.
        shown.search->setText(QStringLiteral("lamda ").repeated(6000));
        QCOMPARE(shown.search->text().size(), 1000);
        // value(0) gives an empty string if the list is empty, so a search without matches fails
        // the comparison instead of stopping the program.
        QCOMPARE(shown.cells().value(0), QStringLiteral("λ"));
        QString words;
        // These words are all different, so counting repeats once does not shorten the query. The
        // loop stops at greek133 with 1006 characters, and the box cuts that to 1000. No name has
        // such words, so the list must come out empty.
        for (int i = 0; words.size() < 1000; ++i)
            words += QStringLiteral("greek%1 ").arg(i);
        shown.search->setText(words);
        QCOMPARE(shown.cells(), QStringList());
    }

    void theSearchsClearButtonIsNamed()
    {
        Shown shown(QStringLiteral("Standard Symbols PS"), false);
        shown.search->setText(QStringLiteral("sum"));
        const QList<QToolButton *> buttons = shown.search->findChildren<QToolButton *>();
        // The one tool button in the box is its clear button. Another action added to the box as a
        // button would make this count fail.
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(buttons.first())->text(QAccessible::Name),
                 QStringLiteral("Clear the search"));
    }

    // The font's own layout on a Unicode face: every character it draws, added as a character.
    void aUnicodeFaceShowsEveryCharacterInItsOwnLayout()
    {
        Shown shown(QStringLiteral("DejaVu Sans"), false);
        const QList<char32_t> face = glyphs::faceCharacters(font(QStringLiteral("DejaVu Sans")));
        // A low count would mean that another font was used in place of DejaVu Sans, and the
        // comparison below would then prove little.
        QVERIFY(face.size() > 5000);
        // Nothing has been added yet, so there are no recent slots in the count and it must equal
        // the face's own.
        QCOMPARE(shown.grid->model()->rowCount(), face.size());
        QVERIFY(shown.window.findChild<QComboBox *>(QStringLiteral("CharactersBlock"))->isVisible());
        shown.search->setText(QStringLiteral("summation"));
        QTest::keyClick(shown.search, Qt::Key_Return);
        // Both counts are taken before lastAdded(), which empties the spies.
        QCOMPARE(shown.bytes.size(), 0);
        QCOMPARE(shown.characters.size(), 1);
        QCOMPARE(shown.lastAdded(), QStringLiteral("∑"));
        // A font-encoded face keeps its 224 bytes.
        Shown symbols(QStringLiteral("Standard Symbols PS"), false);
        QCOMPARE(symbols.grid->model()->rowCount(), 256 - 0x20);
    }

    void noMatchIsSaid_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("query");
        QTest::newRow("words") << "DejaVu Sans"
                               << "xyz";
        // The byte 0xE9 has a cell on this face, but the cell draws another character. A code
        // point is matched against what is drawn, not against the Latin-1 character of the byte,
        // so nothing is found.
        QTest::newRow("a code point the face lacks") << "Standard Symbols PS"
                                                     << "U+00E9";
    }

    void noMatchIsSaid()
    {
        QFETCH(QString, family);
        QFETCH(QString, query);
        Shown shown(family, false);
        auto *details = shown.label("CharactersDetails");
        QVERIFY(!details->text().isEmpty()); // the first cell, before any search
        shown.search->setText(query);
        // Both values go in with a single call of arg(), so a percent sign in one of them is not
        // taken as a place to fill. For the first row this gives: No character of DejaVu Sans
        // matches "xyz".
        const QString said = QStringLiteral("No character of %1 matches \"%2\"").arg(family, query);
        QCOMPARE(details->text(), said);
        QVERIFY(shown.label("CharactersNoMatch")->isVisible());
        QCOMPARE(shown.label("CharactersNoMatch")->text(), said);
        // The grid carries the message as well, so that a screen reader can tell why it is empty.
        // It must go again when the search is cleared.
        QCOMPARE(shown.grid->accessibleDescription(), said);
        shown.search->clear();
        QVERIFY(!shown.label("CharactersNoMatch")->isVisible());
        QVERIFY(shown.grid->accessibleDescription().isEmpty());
        QVERIFY(!details->text().isEmpty());
    }

    // A symbol face's byte goes out as the byte unless Export Unicode characters is on: the line
    // under the details says so, and turns the option.
    void whatExportSendsIsSaid()
    {
        Shown shown(QStringLiteral("Standard Symbols PS"), false);
        QSignalSpy chosen(&shown.window, &characters::CharactersWindow::exportUnicodeChosen);
        auto *line = shown.label("CharactersExport");
        shown.search->setText(QStringLiteral("summation"));
        QVERIFY(line->isVisible());
        QVERIFY2(line->text().contains(QStringLiteral(
                     "Export sends å, which this face draws as ∑; with Export Unicode characters on, ∑")),
                 qPrintable(line->text()));
        // Sending the label's signal stands in for a click on the link, and spares the test from
        // finding where the link is drawn.
        Q_EMIT line->linkActivated(QStringLiteral("#export-unicode"));
        QCOMPARE(chosen.size(), 1);
        // The signal carries the state asked for, the opposite of the present one. The test then
        // sets that state itself, as the receiver of the signal would.
        QCOMPARE(chosen.takeFirst().at(0).toBool(), true);
        shown.window.setExportUnicode(true);
        QVERIFY2(line->text().contains(QStringLiteral("Export sends ∑;")), qPrintable(line->text()));
        Q_EMIT line->linkActivated(QStringLiteral("#export-unicode"));
        // The first signal was taken out above, so the first one left is from the second click.
        // With the option on, the link asks for off.
        QCOMPARE(chosen.takeFirst().at(0).toBool(), false);
        // A byte that draws its own character says nothing of Export.
        shown.search->setText(QStringLiteral("0x31"));
        QVERIFY(!line->isVisible());
    }

    void copyPutsOnlyTheCharacterOnTheClipboard()
    {
        Shown shown(QStringLiteral("Standard Symbols PS"), false);
        shown.search->setText(QStringLiteral("summation"));
        // Emptied first, so that text left there by something else cannot pass for the copy.
        QApplication::clipboard()->clear();
        QTest::mouseClick(shown.window.findChild<QPushButton *>(QStringLiteral("CharactersCopy")), Qt::LeftButton);
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        // The plain text is the character drawn, ∑, and not å, the byte that adding the cell would
        // send. The HTML form also names the font.
        QCOMPARE(copied->text(), QStringLiteral("∑"));
        QVERIFY2(copied->html().contains(QStringLiteral("Standard Symbols PS")), qPrintable(copied->html()));
        QVERIFY(copied->html().contains(QStringLiteral("∑")));
        QCOMPARE(shown.lastAdded(), QString()); // the phrase is left alone
    }

    // Cells at least 32 pixels, larger for large keys, growing with the window; the keys move
    // the current cell, which stays in view.
    void theGridIsACodeChart()
    {
        Shown shown(QStringLiteral("DejaVu Sans"), false);
        const int cell = shown.grid->gridSize().width();
        QVERIFY(cell >= 32);
        QCOMPARE(shown.grid->gridSize().height(), cell);
        // The added 160 pixels are shared by 16 columns, 10 each. The check asks for 9, which
        // leaves a pixel for rounding.
        shown.window.resize(shown.window.width() + 16 * 10, shown.window.height());
        // Waits, because the window system may apply the new size only later.
        QTRY_VERIFY(shown.grid->gridSize().width() >= cell + 9);
        QFont large = font(QStringLiteral("DejaVu Sans"));
        large.setPixelSize(40);
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(large);
        shown.window.setKeyboardFont(large, &map);
        // Keys of 40 pixels need more than the least cell size, and the larger cell must be there
        // at once, without a resize.
        QVERIFY(shown.grid->gridSize().width() >= 64);

        shown.grid->setFocus();
        const QAbstractItemModel *cells = shown.grid->model();
        QTest::keyClick(shown.grid, Qt::Key_End);
        QCOMPARE(shown.grid->currentIndex().row(), cells->rowCount() - 1);
        // Part of the cell in view is enough here; theCurrentCellIsAlwaysInView() asks for the
        // whole of it.
        QVERIFY(shown.grid->viewport()->rect().intersects(shown.grid->visualRect(shown.grid->currentIndex())));
        QTest::keyClick(shown.grid, Qt::Key_Home);
        QCOMPARE(shown.grid->currentIndex().row(), 0);
        QTest::keyClick(shown.grid, Qt::Key_PageDown);
        // A page is at least one full row of 16, so from row 0 the current cell must reach index
        // 16 or beyond.
        QVERIFY(shown.grid->currentIndex().row() >= 16);
        QVERIFY(shown.grid->viewport()->rect().intersects(shown.grid->visualRect(shown.grid->currentIndex())));
        QTest::keyClick(shown.grid, Qt::Key_Right);
        // Read before Return, as adding a character can change the cells.
        const QString current = shown.grid->currentIndex().data().toString();
        QTest::keyClick(shown.grid, Qt::Key_Return);
        QCOMPARE(shown.lastAdded(), current);
    }

    // A glyph taller or wider than its cell is made smaller, not clipped, and centred.
    void aGlyphFitsItsCell_data()
    {
        QTest::addColumn<QString>("glyph");
        QTest::newRow("a letter") << "W";
        QTest::newRow("a bracket piece taller than the line") << "\u23A1";
        QTest::newRow("a sign wider than the cell") << "\u2031"; // per ten thousand
    }

    void aGlyphFitsItsCell()
    {
        QFETCH(QString, glyph);
        constexpr int side = 32;
        QStandardItemModel model;
        auto *item = new QStandardItem(glyph);
        // The delegate is tested without the window or its model: one item with a text and a font
        // role is what it gets to paint.
        item->setData(font(QStringLiteral("DejaVu Sans")), Qt::FontRole);
        model.appendRow(item);
        characters::CellDelegate delegate;
        delegate.setCellSize(side);
        QImage image(side, side, QImage::Format_RGB32);
        // A new image has undefined pixels, so it must be filled before anything can be measured
        // against its background.
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, side, side);
        option.palette.setColor(QPalette::Text, Qt::black);
        option.palette.setColor(QPalette::Mid, Qt::white); // the rules out of the way
        {
            // The inner scope ends the painter before the pixels are read, so the drawing is
            // complete by then.
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0, 0));
        }
        // The smallest rectangle around the dark pixels. It starts empty, and joining an empty
        // rectangle with a pixel gives just that pixel.
        QRect ink;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Gray runs from 0, black, to 255, white. The limit of 160 leaves out the pale
                // pixels that smoothing puts at the edge of a glyph.
                if (qGray(image.pixel(x, y)) < 160)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!ink.isEmpty());
        // Pixels 1 to 30 of 0 to 31 may hold ink, so one row or column on each side must stay
        // clear. Ink on the border would suggest a clipped glyph.
        QVERIFY2(
            QRect(1, 1, side - 2, side - 2).contains(ink),
            qPrintable(
                QStringLiteral("ink at %1,%2, %3 by %4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
        // Compares the margins left and right. Ink from 5 to 25 has 5 free pixels on the left and
        // 31 - 25 = 6 on the right, a difference of 1, which passes.
        QVERIFY(std::abs(ink.left() - (side - 1 - ink.right())) <= 2);
    }

    // From the keyboard alone: search, enter the grid, add, back to the box, clear it, enter the
    // grid again: the current cell is one in view.
    void theCurrentCellIsAlwaysInView()
    {
        Shown shown(QStringLiteral("DejaVu Sans"), false);
        QTest::keyClicks(shown.search, QStringLiteral("summation"));
        // Down leaves the box for the grid, where Return then adds the match.
        QTest::keyClick(shown.search, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), shown.grid);
        QTest::keyClick(shown.grid, Qt::Key_Return);
        QCOMPARE(shown.lastAdded(), QStringLiteral("∑"));
        // Back past the block chooser.
        QTest::keyClick(shown.grid, Qt::Key_Tab, Qt::ShiftModifier);
        // Sent to whichever widget has the focus after the first step back, since that is the
        // chooser and not the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), shown.search);
        QTest::keyClick(shown.search, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(shown.search, Qt::Key_Backspace);
        QTest::keyClick(shown.search, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), shown.grid);
        const QModelIndex current = shown.grid->currentIndex();
        QVERIFY(current.isValid());
        // The list has grown from the few matches to the whole face, and the current cell must be
        // wholly visible in it, or the user would be moving a cell out of sight.
        QVERIFY(shown.grid->viewport()->rect().contains(shown.grid->visualRect(current)));
        // The last cell, added: the recent row comes, the grid is laid out anew, and the cell
        // stays the current one, in view.
        QTest::keyClick(shown.grid, Qt::Key_End);
        // Remembered by its text before it is added, because its row number can change when the
        // grid is laid out again.
        const QString last = shown.grid->currentIndex().data().toString();
        QTest::keyClick(shown.grid, Qt::Key_Return);
        QCOMPARE(shown.lastAdded(), last);
        QCOMPARE(shown.grid->currentIndex().data().toString(), last);
        QVERIFY(shown.grid->viewport()->rect().contains(shown.grid->visualRect(shown.grid->currentIndex())));
    }

    void theWindowOpensBesideTheKeyboard_data()
    {
        QTest::addColumn<QRect>("keyboard");
        QTest::addColumn<QRect>("placed");
        // On a screen of 1920 by 1080, a window of 600 by 500 that can be 540 by 260.
        QTest::newRow("room to the right") << QRect(100, 100, 800, 400) << QRect(908, 100, 600, 500);
        // On the right it would end at 1800 + 8 + 600 = 2408, past 1920, so it goes left, at 1000
        // - 8 - 600 = 392.
        QTest::newRow("room to the left only") << QRect(1000, 100, 800, 400) << QRect(392, 100, 600, 500);
        // Level with the keyboard it would end at 900 + 500 = 1400, so it is moved up to 1080 -
        // 500 = 580.
        QTest::newRow("kept on the screen") << QRect(100, 900, 800, 100) << QRect(908, 580, 600, 500);
        QTest::newRow("below a wide keyboard") << QRect(0, 0, 1600, 300) << QRect(0, 308, 600, 500);
        // The keyboard ends at the bottom edge, so the window goes above it, at 520 - 8 - 500 =
        // 12.
        QTest::newRow("above a wide keyboard") << QRect(0, 520, 1600, 560) << QRect(0, 12, 600, 500);
        // From 1358 there are 562 pixels left, less than 600 but more than the least width of 540,
        // so the window is narrowed and stays at the side. The left has only 392.
        QTest::newRow("narrower at the side") << QRect(400, 0, 950, 1080) << QRect(1358, 0, 562, 500);
        // Below, 1080 - 708 = 372 pixels remain, which is above the least height of 260, so the
        // height shrinks and the width stays.
        QTest::newRow("shorter below") << QRect(0, 0, 1700, 700) << QRect(0, 708, 600, 372);
        // A keyboard over the whole screen: the window stays on the screen, below and short.
        QTest::newRow("no room anywhere") << QRect(0, 0, 1920, 1080) << QRect(0, 820, 600, 260);
    }

    void theWindowOpensBesideTheKeyboard()
    {
        QFETCH(QRect, keyboard);
        QFETCH(QRect, placed);
        const QRect screen(0, 0, 1920, 1080);
        // The sizes are the wanted one and then the least one. With no room at all the least
        // height is used at the bottom edge, 1080 - 260 = 820, and the window overlaps the
        // keyboard.
        const QRect at = characters::window_place::beside(keyboard, QSize(600, 500), QSize(540, 260), screen);
        QCOMPARE(at, placed);
        QVERIFY(screen.contains(at));
    }

    // Where the user leaves it, it opens again, in $XDG_STATE_HOME/glyphet.
    void theWindowRemembersItsPlace()
    {
        QVERIFY(characters::window_place::stateFile().startsWith(m_state.path() + QStringLiteral("/glyphet/")));
        {
            Shown shown(QStringLiteral("DejaVu Sans"), false);
            QCOMPARE(QAccessible::queryAccessibleInterface(&shown.window)->role(), QAccessible::Dialog);
            QCOMPARE(QAccessible::queryAccessibleInterface(&shown.window)->text(QAccessible::Name),
                     QStringLiteral("Characters"));
            const QList<QToolButton *> clear = shown.search->findChildren<QToolButton *>();
            QVERIFY(!clear.isEmpty());
            QCOMPARE(clear.first()->accessibleName(), QStringLiteral("Clear the search"));
            shown.window.resize(shown.window.size() + QSize(40, 30));
            shown.window.move(40, 50);
            // A move may take effect only after a while, so the position is waited for before
            // closing; otherwise the old place could be the one saved.
            QTRY_COMPARE(shown.window.frameGeometry().topLeft(), QPoint(40, 50));
            shown.window.close();
        }
        // Read after the first window is closed and destroyed, so it comes from what was stored
        // and not from a live window.
        const std::optional<QRect> saved = characters::window_place::saved();
        QVERIFY(saved);
        QCOMPARE(saved->topLeft(), QPoint(40, 50));
        characters::CharactersWindow again;
        again.setKeyboardFont(font(QStringLiteral("DejaVu Sans")), nullptr);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        // The saved rectangle mixes two measures: its corner is that of the frame, with the title
        // bar, while its size is that of the window without the frame. Both must be restored in
        // the same way, or the window would shift or grow each time.
        QCOMPARE(again.size(), saved->size());
        QTRY_COMPARE(again.frameGeometry().topLeft(), QPoint(40, 50));
        // Beside the keyboard when what was saved is no longer on a screen.
        characters::window_place::save(QRect(QPoint(-5000, -5000), saved->size()));
        QWidget keyboard;
        // A small keyboard near the corner, so that there should be room beside it and the two
        // frames need not overlap.
        keyboard.setGeometry(20, 40, 300, 200);
        keyboard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
        characters::CharactersWindow beside(&keyboard);
        beside.show();
        QVERIFY(QTest::qWaitForWindowExposed(&beside));
        QTRY_VERIFY(!beside.frameGeometry().intersects(keyboard.frameGeometry()));
    }

    void escapeClosesTheWindow()
    {
        Shown shown(QStringLiteral("DejaVu Sans"), false);
        // The window is only hidden, not destroyed, so the same object can be filled and shown
        // again below.
        QTest::keyClick(shown.search, Qt::Key_Escape);
        QVERIFY(!shown.window.isVisible());
        shown.search->setText(QStringLiteral("summation"));
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        QCOMPARE(QApplication::focusWidget(), shown.search);
        // Shown again, the old query is selected: typing replaces it.
        QTRY_COMPARE(shown.search->selectedText(), QStringLiteral("summation"));
        shown.grid->setFocus();
        // Escape must work from the grid as well, not just from the box.
        QTest::keyClick(shown.grid, Qt::Key_Escape);
        QVERIFY(!shown.window.isVisible());
    }

private:
    // Made together with the test object, so it exists before initTestCase() uses its path. The
    // directory and what the windows saved in it are removed when the object is destroyed.
    QTemporaryDir m_state;
};

// Provides main(), with a QApplication that the widgets and the clipboard need. The moc output is
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestCharacters)
#include "test_characters.moc"
