// SPDX-License-Identifier: GPL-3.0-or-later
// The Characters window: its search, what a cell adds, the recent row, the font it follows.
#include "characters/character_model.h"
#include "characters/characters_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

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
        QTest::newRow("a word of the name") << symbols << false << true << "summation" << "\u00E5" << 1 << true;
        QTest::newRow("in any case") << symbols << false << true << "SumMation" << "\u00E5" << 1 << true;
        QTest::newRow("a name's word on a Latin byte") << symbols << false << true << "alpha" << "a" << 2 << false;
        QTest::newRow("a word's start") << symbols << false << true << "rightw" << "\u00AE" << -1 << true;
        QTest::newRow("the byte") << symbols << false << true << "0xE5" << "\u00E5" << 1 << true;
        QTest::newRow("the byte, lower case") << symbols << false << true << "0xe5" << "\u00E5" << 1 << true;
        QTest::newRow("the code point") << symbols << false << true << "U+2211" << "\u00E5" << 1 << true;
        QTest::newRow("the code point's digits") << symbols << false << true << "2211" << "\u00E5" << 1 << true;
        QTest::newRow("the character") << symbols << false << true << "∑" << "\u00E5" << 1 << true;
        QTest::newRow("the character, padded") << symbols << false << true << " ∑ " << "\u00E5" << 1 << true;
        QTest::newRow("no map: the byte") << symbols << false << false << "0xE5" << "\u00E5" << 1 << true;
        QTest::newRow("no map: no names") << symbols << false << false << "summation" << QString() << 0 << false;
        QTest::newRow("nothing") << symbols << false << true << "nosuchword" << QString() << 0 << false;
        QTest::newRow("a Greek letter by name") << dejavu << true << true << "greek small lamda" << "λ" << -1 << true;
        QTest::newRow("a Hebrew letter by name") << dejavu << true << true << "hebrew alef" << "א" << -1 << true;
        QTest::newRow("a Hebrew letter by code point") << dejavu << true << true << "U+05E9" << "ש" << 1 << true;
        QTest::newRow("by digits") << dejavu << true << true << "05e9" << "ש" << 1 << true;
        QTest::newRow("by 0x") << dejavu << true << true << "0x3BB" << "λ" << 1 << true;
        QTest::newRow("by the character") << dejavu << true << true << "λ" << "λ" << 1 << true;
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
};

QTEST_MAIN(TestCharacters)
#include "test_characters.moc"
