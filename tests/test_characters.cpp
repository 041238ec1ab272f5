// SPDX-License-Identifier: GPL-3.0-or-later
// The Characters window: its search, what a cell adds, the recent row, the font it follows.
#include "characters/character_model.h"
#include "characters/characters_window.h"

#include <QApplication>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using characters::CharacterModel;

namespace {

QFont font(const QString &family)
{
    QFont f(family);
    f.setPixelSize(16);
    return f;
}

// A shown window on one face, in bytes mode with the face's glyph map (or none) or in
// characters mode.
struct Shown {
    CharactersWindow window;
    QLineEdit *search = nullptr;
    QListView *grid = nullptr;
    QSignalSpy bytes{&window, &CharactersWindow::byteChosen};
    QSignalSpy characters{&window, &CharactersWindow::characterChosen};

    Shown(const QString &family, bool characterMode, bool withMap = true) { open(family, characterMode, withMap); }

    void open(const QString &family, bool characterMode, bool withMap)
    {
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(font(family));
        window.setKeyboardFont(font(family), withMap ? &map : nullptr);
        if (characterMode)
            window.showCharacters();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        search = window.findChild<QLineEdit *>(QStringLiteral("CharactersSearch"));
        grid = window.findChild<QListView *>(QStringLiteral("CharactersGrid"));
    }

    // The cells shown, as drawn: a byte as its own character, or the character.
    QStringList cells() const
    {
        QStringList shown;
        const QAbstractItemModel *model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    }

    // What the last choice added, a byte as its character (the bytes checked here are Latin-1's).
    QString lastAdded()
    {
        QString last;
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

class TestCharacters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSearchFindsAGlyphByWhatItIs_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("characterMode");
        QTest::addColumn<bool>("withMap");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("found"); // a byte as the Latin-1 character of its value
        QTest::addColumn<int>("count");     // cells shown, -1 for any
        QTest::addColumn<bool>("first");    // Return adds it
        const QString symbols = QStringLiteral("Standard Symbols PS");
        const QString dejavu = QStringLiteral("DejaVu Sans");
        QTest::newRow("a word of the name") << symbols << false << true << "summation"
                                            << "\u00E5" << 1 << true;
        QTest::newRow("in any case") << symbols << false << true << "SumMation"
                                     << "\u00E5" << 1 << true;
        QTest::newRow("a name's word on a Latin byte") << symbols << false << true << "alpha"
                                                       << "a" << 2 << false;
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
        QTest::newRow("no map: the byte") << symbols << false << false << "0xE5"
                                          << "\u00E5" << 1 << true;
        QTest::newRow("no map: no names") << symbols << false << false << "summation" << QString() << 0 << false;
        QTest::newRow("nothing") << symbols << false << true << "nosuchword" << QString() << 0 << false;
        QTest::newRow("a Greek letter by name") << dejavu << true << true << "greek small lamda"
                                                << "λ" << -1 << true;
        QTest::newRow("a Hebrew letter by name") << dejavu << true << true << "hebrew alef"
                                                 << "א" << -1 << true;
        QTest::newRow("a Hebrew letter by code point") << dejavu << true << true << "U+05E9"
                                                       << "ש" << 1 << true;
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
        QCOMPARE(QApplication::focusWidget(), shown.search);
        shown.search->setText(query);
        const QStringList cells = shown.cells();
        if (!found.isEmpty())
            QVERIFY2(cells.contains(found), qPrintable(cells.join(u' ')));
        if (count >= 0)
            QCOMPARE(cells.size(), count);
        QTest::keyClick(shown.search, Qt::Key_Return);
        const QString added = shown.lastAdded();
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
        shown.search->setText(QStringLiteral("0xE5"));
        const QModelIndex sum = shown.grid->model()->index(0, 0);
        QCOMPARE(sum.data(Qt::AccessibleTextRole).toString(), QStringLiteral("∑, N-ary summation"));
        QCOMPARE(sum.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Inserts å"));
        QCOMPARE(sum.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("∑ U+2211 N-ARY SUMMATION\nInserts å (byte 0xE5)"));
        QCOMPARE(shown.grid->currentIndex(), sum);
        QCOMPARE(shown.window.findChild<QLabel *>(QStringLiteral("CharactersDetails"))->text(),
                 QStringLiteral("∑   N-ary summation   U+2211   byte 0xE5"));
    }

    void aClickTheSpaceBarOrReturnOnACellAddsIt()
    {
        Shown shown(QStringLiteral("Standard Symbols PS"), false);
        const QModelIndex alpha = shown.grid->model()->index('a' - 0x20, 0);
        QTest::mouseClick(shown.grid->viewport(), Qt::LeftButton, {}, shown.grid->visualRect(alpha).center());
        QCOMPARE(shown.lastAdded(), QStringLiteral("a"));
        // The click made it the current cell.
        shown.grid->setFocus();
        QCOMPARE(shown.grid->currentIndex().data().toString(), QStringLiteral("a"));
        QTest::keyClick(shown.grid, Qt::Key_Space);
        QCOMPARE(shown.lastAdded(), QStringLiteral("a"));
        QTest::keyClick(shown.grid, Qt::Key_Right);
        QTest::keyClick(shown.grid, Qt::Key_Return);
        QCOMPARE(shown.lastAdded(), QStringLiteral("b"));
        // The byte 0x7F draws nothing and adds nothing; the recent row stands before it now.
        const QModelIndex del = shown.grid->model()->index(CharacterModel::RecentSlots + 0x7F - 0x20, 0);
        QCOMPARE(del.data(CharacterModel::InertRole).toBool(), true);
        QTest::mouseClick(shown.grid->viewport(), Qt::LeftButton, {}, shown.grid->visualRect(del).center());
        QCOMPARE(shown.lastAdded(), QString());
    }

    void theCharactersAddedLastComeFirst()
    {
        Shown shown(QStringLiteral("Standard Symbols PS"), false);
        auto *label = shown.window.findChild<QLabel *>(QStringLiteral("CharactersRecent"));
        QVERIFY(!label->isVisible());
        for (const char *query : {"summation", "0x61", "summation"}) {
            shown.search->setText(QString::fromUtf8(query));
            QTest::keyClick(shown.search, Qt::Key_Return);
        }
        shown.search->clear();
        const QStringList cells = shown.cells();
        QCOMPARE(cells.mid(0, 2), (QStringList{QStringLiteral("å"), QStringLiteral("a")}));
        // The rest of the row is blank, so the bytes keep their columns.
        QCOMPARE(cells.mid(2, CharacterModel::RecentSlots - 2),
                 QStringList(CharacterModel::RecentSlots - 2, QString()));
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
        QCOMPARE(cells->index(0, 0).data(Qt::FontRole).value<QFont>().family(), QStringLiteral("DejaVu Sans"));
        const QFont symbols = font(QStringLiteral("Standard Symbols PS"));
        // The map comes later than the font.
        shown.window.setKeyboardFont(symbols, nullptr);
        const QFont drawn = cells->index(0, 0).data(Qt::FontRole).value<QFont>();
        QCOMPARE(drawn.family(), symbols.family());
        QCOMPARE(drawn.pixelSize(), CharacterModel::CellPixels);
        shown.search->setText(QStringLiteral("alpha"));
        QCOMPARE(shown.cells(), QStringList());
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(symbols);
        shown.window.setKeyboardFont(symbols, &map);
        QCOMPARE(shown.cells(), (QStringList{QStringLiteral("A"), QStringLiteral("a")}));
    }

    void charactersComeByBlock()
    {
        Shown shown(QStringLiteral("DejaVu Sans"), true);
        auto *block = shown.window.findChild<QComboBox *>(QStringLiteral("CharactersBlock"));
        QVERIFY(block->isVisible());
        QCOMPARE(block->itemText(0), QStringLiteral("All blocks"));
        QCOMPARE(block->itemText(1), QStringLiteral("Basic Latin"));
        block->setCurrentIndex(block->findText(QStringLiteral("Hebrew")));
        const QStringList hebrew = shown.cells();
        QVERIFY(hebrew.contains(QStringLiteral("א")));
        QVERIFY(!hebrew.contains(QStringLiteral("λ")));
        shown.search->setText(QStringLiteral("alef"));
        QCOMPARE(shown.cells(), QStringList{QStringLiteral("א")});
        shown.window.showBytes();
        QVERIFY(!block->isVisible());
        QCOMPARE(shown.cells(), QStringList());
    }

    void theSearchsClearButtonIsNamed()
    {
        Shown shown(QStringLiteral("Standard Symbols PS"), false);
        shown.search->setText(QStringLiteral("sum"));
        const QList<QToolButton *> buttons = shown.search->findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(buttons.first())->text(QAccessible::Name),
                 QStringLiteral("Clear the search"));
    }

    void escapeClosesTheWindow()
    {
        Shown shown(QStringLiteral("DejaVu Sans"), false);
        QTest::keyClick(shown.search, Qt::Key_Escape);
        QVERIFY(!shown.window.isVisible());
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        QCOMPARE(QApplication::focusWidget(), shown.search);
        shown.grid->setFocus();
        QTest::keyClick(shown.grid, Qt::Key_Escape);
        QVERIFY(!shown.window.isVisible());
    }
};

QTEST_MAIN(TestCharacters)
#include "test_characters.moc"
