// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_chooser/font_catalog.h"
#include "font_chooser/font_chooser.h"
#include "font_chooser/font_chooser_dialog.h"
#include "form/font_faces.h"
#include "support/modal_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

// Lets failed comparisons of font values print both sides.
char *toString(const core::FontValue &font)
{
    // An invalid colour is spelled out as window text, because QColor::name() would give #000000
    // for it and make it look like an explicit black.
    const QString text = QStringLiteral("%1, %2 px, pitch %3, bold %4, italic %5, underline %6, strike-out %7, %8")
                             .arg(font.name())
                             .arg(font.height())
                             .arg(int(font.pitch()))
                             .arg(font.bold())
                             .arg(font.italic())
                             .arg(font.underline())
                             .arg(font.strikeOut())
                             .arg(font.color().isValid() ? font.color().name() : QStringLiteral("window text"));
    // Qt Test releases the returned text with delete[], which is what qstrdup's allocation needs.
    return qstrdup(qPrintable(text));
}

namespace {

// Colours are found and compared by value, so red has to equal the data of its entry in the colour
// combo exactly for pickColor to find it.
const QColor red(0xFF, 0, 0);
const QColor maroon(0x80, 0, 0);

// Finds a control by object name at any depth below the dialog. T may be a base class such as
// QAbstractItemView, so the tests need not know which list widget is used. A missing control ends
// the whole run through qFatal, so callers use the result without a null check.
template<typename T>
T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Gives an empty string when no row is selected, which the tests use to state that a typed value
// or a missing family has no row of its own.
QString selectedText(QWidget *dialog, const char *list)
{
    const QModelIndexList rows = child<QAbstractItemView>(dialog, list)->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? QString() : rows.first().data().toString();
}

// The row of the list that shows the text; invalid when the list does not show it.
QModelIndex rowOf(QWidget *dialog, const char *list, const QString &text)
{
    QAbstractItemModel *rows = child<QAbstractItemView>(dialog, list)->model();
    // The search starts at row 0 and stops at the first hit. MatchExactly compares the whole text
    // including case, so "DejaVu Sans" does not find "DejaVu Sans Mono".
    const QModelIndexList found = rows->match(rows->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    return found.isEmpty() ? QModelIndex() : found.first();
}

// Chooses a row through the view's current index, as moving through the list would. A text that is
// not listed stops the run, since otherwise the test would carry on without the choice it meant to
// make.
void pick(QWidget *dialog, const char *list, const QString &text)
{
    const QModelIndex row = rowOf(dialog, list, text);
    if (!row.isValid())
        qFatal("no item %s", qPrintable(text));
    child<QAbstractItemView>(dialog, list)->setCurrentIndex(row);
}

// Chooses by position, for styles whose names vary with the family: rows run plain, italic, bold,
// bold italic, so row 3 is the bold italic one whatever it is called.
void pickRow(QWidget *dialog, const char *list, int row)
{
    auto *view = child<QAbstractItemView>(dialog, list);
    view->setCurrentIndex(view->model()->index(row, 0));
}

// Replaces the text with real key events, so the line edit emits textEdited as it does for a user;
// setText would not. The dialog sees each intermediate text, one character at a time. An empty
// text just leaves the field cleared.
void retype(QWidget *dialog, const char *edit, const QString &text)
{
    auto *box = child<QLineEdit>(dialog, edit);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void pickColor(QWidget *dialog, const QColor &color)
{
    auto *combo = child<QComboBox>(dialog, "colorCombo");
    // findData gives -1 for a colour without an entry, which would leave the combo with no current
    // item. Setting the index in code emits currentIndexChanged but not activated.
    combo->setCurrentIndex(combo->findData(color));
}

bool okEnabled(QWidget *dialog)
{
    return child<QPushButton>(dialog, "okButton")->isEnabled();
}

// Runs `act` on the chooser once its modal loop runs, and closes it afterwards whatever `act` did.
void whenShown(const std::function<void(QDialog *)> &act)
{
    // The function is captured by value because callers pass a lambda, which becomes a temporary
    // std::function that is gone by the time the dialog opens. Call this before choose(), which
    // does not return until its dialog is finished.
    onModalDialog([act](QDialog &dialog) { act(&dialog); });
}

} // namespace

// Exercises the font catalogue, the chooser dialog and the fitting of captions to a width. Some
// tests build the dialog themselves and read its controls or chosenFont() directly. Others go
// through DialogFontChooser::choose(), which blocks, so their clicks and keys are queued with
// whenShown beforehand and the result is read from the font passed in. Controls are reached by
// object name, so renaming one in the dialog stops the run.
class TestFontChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests; a QSKIP here skips them all, so missing faces do not show
    // up as failures.
    void initTestCase()
    {
        form::font_faces::installSubstitutes();
        for (const char *family : {"Liberation Sans", "DejaVu Serif", "Standard Symbols PS", "URW Bookman"}) {
            // The catalogue answers an empty string for a family it does not have.
            if (font_chooser::FontCatalog().find(QString::fromLatin1(family)).isEmpty())
                QSKIP("the faces of scripts/packages.txt are not installed");
        }
    }

    void catalogueListsEachFamilyOnceWithoutFoundry()
    {
        const font_chooser::FontCatalog catalog;
        const QStringList families = catalog.families();
        QCOMPARE(families.count(QStringLiteral("Standard Symbols PS")), 1);
        // No listed family may still carry a foundry in brackets.
        QCOMPARE(families.filter(QStringLiteral("[")), QStringList());
        // Lookup ignores both case and the bracketed foundry, and answers with the catalogue's own
        // spelling.
        QCOMPARE(catalog.find(QStringLiteral("standard symbols ps [URW ]")), QStringLiteral("Standard Symbols PS"));
        // A family that merely has a substitute does not count as installed.
        QCOMPARE(catalog.find(QStringLiteral("System")), QString());
        QCOMPARE(font_chooser::FontCatalog::withoutFoundry(QStringLiteral("Nimbus Sans [urw]")),
                 QStringLiteral("Nimbus Sans"));
    }

    void catalogueStylesFollowTheWeight()
    {
        const font_chooser::FontCatalog catalog;
        // Light (300) is the plain style and Demi (600) counts as bold.
        const QList<font_chooser::FontStyle> bookman = catalog.styles(QStringLiteral("URW Bookman"));
        // The order is fixed as plain, italic, bold, bold italic, whatever the face calls them;
        // pickRow relies on it.
        QCOMPARE(bookman.size(), 4);
        QCOMPARE(bookman[0], (font_chooser::FontStyle{QStringLiteral("Light"), false, false}));
        QCOMPARE(bookman[1], (font_chooser::FontStyle{QStringLiteral("Light Italic"), false, true}));
        QCOMPARE(bookman[2], (font_chooser::FontStyle{QStringLiteral("Demi"), true, false}));
        QCOMPARE(bookman[3], (font_chooser::FontStyle{QStringLiteral("Demi Italic"), true, true}));
        // A face with one style still offers the four a font value can hold.
        const QList<font_chooser::FontStyle> symbol = catalog.styles(QStringLiteral("Standard Symbols PS"));
        QCOMPARE(symbol.size(), 4);
        QCOMPARE(symbol[0].name, QStringLiteral("Regular"));
        QVERIFY(symbol[3].bold && symbol[3].italic);
        // A family that is not installed takes the styles of the face drawn in its place.
        QCOMPARE(catalog.styles(QStringLiteral("System")),
                 catalog.styles(form::font_faces::standIn(QStringLiteral("System"))));
    }

    void opensOnTheFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<QColor>("color");
        // Empty when the family has no row in the list; the family field is then expected to show
        // the name as given.
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("colorName");

        QTest::newRow("plain") << "Liberation Sans" << false << false << false << false << QColor() << "Liberation Sans"
                               << "Regular"
                               << "Automatic";
        QTest::newRow("bold italic, effects, red")
            << "DejaVu Serif" << true << true << true << true << red << "DejaVu Serif"
            << "Bold Italic"
            << "Red";
        QTest::newRow("name in another case")
            << "standard symbols ps" << false << false << false << true << maroon << "Standard Symbols PS"
            << "Regular"
            << "Maroon";
        QTest::newRow("not installed") << "System" << true << false << true << false << QColor() << QString() << "Bold"
                                       << "Automatic";
    }

    void opensOnTheFont()
    {
        QFETCH(QString, name);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(bool, strikeOut);
        QFETCH(QColor, color);
        QFETCH(QString, listed);
        QFETCH(QString, style);
        QFETCH(QString, colorName);

        // All rows use 19 pixels, which at 96 dpi is 19 * 72 / 96 = 14.25 points and so shows as
        // size 14.
        core::FontValue font(name, 19, color);
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        font.setStrikeOut(strikeOut);
        font_chooser::FontChooserDialog dialog(font);

        QCOMPARE(child<QLineEdit>(&dialog, "familyEdit")->text(), listed.isEmpty() ? name : listed);
        QCOMPARE(selectedText(&dialog, "familyList"), listed);
        QCOMPARE(selectedText(&dialog, "styleList"), style);
        QCOMPARE(child<QLineEdit>(&dialog, "sizeEdit")->text(), QStringLiteral("14"));
        QCOMPARE(selectedText(&dialog, "sizeList"), QStringLiteral("14"));
        QCOMPARE(child<QCheckBox>(&dialog, "underlineCheck")->isChecked(), underline);
        QCOMPARE(child<QCheckBox>(&dialog, "strikeOutCheck")->isChecked(), strikeOut);
        QCOMPARE(child<QComboBox>(&dialog, "colorCombo")->currentText(), colorName);
        // OK is available from the start, even for a family that is not installed, as long as the
        // user has not edited the name.
        QVERIFY(okEnabled(&dialog));

        const auto *sample = child<QLabel>(&dialog, "sample");
        QCOMPARE(sample->text(), QStringLiteral("AaBbYyZz"));
        // Drawn in the face the name gives (a face not installed: its substitute).
        QCOMPARE(QFontInfo(sample->font()).family(), QFontInfo(QFont(name)).family());
        QCOMPARE(sample->font().bold(), bold);
        QCOMPARE(sample->font().underline(), underline);
    }

    // The pitch has no control used here, so it must travel from the font passed in to the font
    // chosen.
    void okGivesTheChoiceAndKeepsThePitch()
    {
        core::FontValue font(QStringLiteral("Liberation Sans"), 16);
        font.setPitch(core::FontValue::Pitch::Fixed);
        font.setStrikeOut(true);
        font_chooser::FontChooserDialog dialog(font);
        dialog.show();
        // The window has to be on screen before mouse clicks are sent to its check boxes.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // The family goes first because the style list depends on it; "Bold Italic" is then looked
        // up among the styles of the new family.
        pick(&dialog, "familyList", QStringLiteral("DejaVu Serif"));
        QCOMPARE(child<QLineEdit>(&dialog, "familyEdit")->text(), QStringLiteral("DejaVu Serif"));
        pick(&dialog, "styleList", QStringLiteral("Bold Italic"));
        pick(&dialog, "sizeList", QStringLiteral("20"));
        QCOMPARE(child<QLineEdit>(&dialog, "sizeEdit")->text(), QStringLiteral("20"));
        QTest::mouseClick(child<QCheckBox>(&dialog, "underlineCheck"), Qt::LeftButton);
        // The font opened with strike-out set, so this click clears it, and the expected font
        // below has none.
        QTest::mouseClick(child<QCheckBox>(&dialog, "strikeOutCheck"), Qt::LeftButton);
        pickColor(&dialog, red);
        QCOMPARE(child<QLabel>(&dialog, "sample")->palette().color(QPalette::WindowText), red);

        // 20 * 96 / 72 is 26.67, which rounds to 27 pixels.
        core::FontValue expected(QStringLiteral("DejaVu Serif"), 27, red); // 20 points at 96 dpi
        expected.setPitch(core::FontValue::Pitch::Fixed);
        expected.setBold(true);
        expected.setItalic(true);
        expected.setUnderline(true);
        QCOMPARE(dialog.chosenFont(), expected);
    }

    // On a change of family the style is carried over by its bold and italic flags, not by its
    // name: "Demi" in one family becomes "Bold" in the next.
    void styleFollowsTheFamily()
    {
        core::FontValue font(QStringLiteral("URW Bookman"), 16);
        font.setBold(true);
        font_chooser::FontChooserDialog dialog(font);
        QCOMPARE(selectedText(&dialog, "styleList"), QStringLiteral("Demi"));
        pick(&dialog, "familyList", QStringLiteral("Liberation Serif"));
        QCOMPARE(selectedText(&dialog, "styleList"), QStringLiteral("Bold"));
        pickRow(&dialog, "styleList", 1);
        QCOMPARE(child<QLineEdit>(&dialog, "styleEdit")->text(), QStringLiteral("Italic"));
        QVERIFY(!dialog.chosenFont().bold());
        QVERIFY(dialog.chosenFont().italic());
    }

    // Each row holds something the controls cannot show exactly or might normalise, so a dialog
    // that simply wrote its fields back would alter the font.
    void okWithoutChangeKeepsTheFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("height");
        QTest::addColumn<QColor>("color");
        QTest::newRow("not installed") << "System" << 16 << QColor();
        QTest::newRow("name in another case") << "liberation sans" << 16 << maroon;
        // 2 pixels is 1.5 points. Whole sizes miss it on both sides: 1 point gives 1 pixel and 2
        // points give 3.
        QTest::newRow("height between two sizes") << "Liberation Sans" << 2 << QColor();
        QTest::newRow("negative height") << "DejaVu Serif" << -20 << QColor();
        QTest::newRow("colour of no name") << "Liberation Sans" << 16 << QColor(1, 2, 3);
    }

    void okWithoutChangeKeepsTheFont()
    {
        QFETCH(QString, name);
        QFETCH(int, height);
        QFETCH(QColor, color);
        core::FontValue font(name, height, color);
        font.setItalic(true);
        font.setPitch(core::FontValue::Pitch::Variable);
        // choose() writes into the font it is given, so the comparison needs a copy taken
        // beforehand.
        const core::FontValue before = font;

        whenShown([](QDialog *dialog) { QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton); });
        QVERIFY(font_chooser::DialogFontChooser().choose(nullptr, font));
        QCOMPARE(font, before);
    }

    void cancelAndClosingLeaveTheFont_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("closing") << 2;
    }

    void cancelAndClosingLeaveTheFont()
    {
        QFETCH(int, how);
        core::FontValue font(QStringLiteral("Liberation Sans"), 16);
        const core::FontValue before = font;

        // Every kind of control is changed first, so that there is something to discard when the
        // dialog is dismissed.
        whenShown([how](QDialog *dialog) {
            pick(dialog, "familyList", QStringLiteral("DejaVu Serif"));
            pickRow(dialog, "styleList", 3);
            retype(dialog, "sizeEdit", QStringLiteral("40"));
            QTest::mouseClick(child<QCheckBox>(dialog, "underlineCheck"), Qt::LeftButton);
            pickColor(dialog, red);
            // Escape is sent to the family list rather than to the dialog, so the key also has to
            // make its way up from a focused child.
            if (how == 0)
                QTest::mouseClick(child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(child<QAbstractItemView>(dialog, "familyList"), Qt::Key_Escape);
            else
                dialog->close();
        });
        QVERIFY(!font_chooser::DialogFontChooser().choose(nullptr, font));
        QCOMPARE(font, before);
    }

    void typedFamilyAndSizeWithEnter()
    {
        core::FontValue font(QStringLiteral("Liberation Sans"), 16);
        // A failing comparison in here returns from the lambda only. The dialog is closed
        // afterwards all the same, so choose() comes back and the test can end.
        whenShown([](QDialog *dialog) {
            auto *familyEdit = child<QLineEdit>(dialog, "familyEdit");
            retype(dialog, "familyEdit", QStringLiteral("dejavu sans"));
            // The list narrows to the families holding the text and picks the one named.
            QCOMPARE(selectedText(dialog, "familyList"), QStringLiteral("DejaVu Sans"));
            // The typed spelling stays as it is while the list selects the matching family.
            QCOMPARE(familyEdit->text(), QStringLiteral("dejavu sans"));
            // rowOf searches the model, so this shows that the family has left the list rather
            // than merely lost its selection.
            QVERIFY(!rowOf(dialog, "familyList", QStringLiteral("Liberation Sans")).isValid());
            QVERIFY(rowOf(dialog, "familyList", QStringLiteral("DejaVu Sans Mono")).isValid());

            // A name that is not installed cannot be confirmed; the arrow keys pick from the list.
            QTest::keyClicks(familyEdit, QStringLiteral(" Bogus"));
            QVERIFY(!okEnabled(dialog));
            retype(dialog, "familyEdit", QStringLiteral("dejavu sans m"));
            // Part of a family name is not enough, even when it narrows the list to a real family.
            QVERIFY(!okEnabled(dialog));
            // Down pressed in the text field moves the choice in the list, and the field takes the
            // list's spelling.
            QTest::keyClick(familyEdit, Qt::Key_Down);
            QCOMPARE(familyEdit->text(), QStringLiteral("DejaVu Sans Mono"));
            QVERIFY(okEnabled(dialog));

            // Any whole size may be typed; an empty or zero size cannot be confirmed.
            retype(dialog, "sizeEdit", QString());
            QVERIFY(!okEnabled(dialog));
            QTest::keyClicks(child<QLineEdit>(dialog, "sizeEdit"), QStringLiteral("0"));
            QVERIFY(!okEnabled(dialog));
            retype(dialog, "sizeEdit", QStringLiteral("300"));
            QVERIFY(okEnabled(dialog));
            // A size outside the list is accepted but leaves no row selected.
            QCOMPARE(selectedText(dialog, "sizeList"), QString());
            QTest::keyClick(child<QLineEdit>(dialog, "sizeEdit"), Qt::Key_Return);
        });
        QVERIFY(font_chooser::DialogFontChooser().choose(nullptr, font));
        QCOMPARE(font.name(), QStringLiteral("DejaVu Sans Mono"));
        // 300 points at 96 dpi is 300 * 96 / 72 = 400 pixels.
        QCOMPARE(font.height(), 400);
    }

    // A caption shrinks to the largest size at which it fits, however far that is from its own.
    void fittedGivesTheLargestSizeThatFits_data()
    {
        QTest::addColumn<int>("width");
        const QFontMetrics full(captionFont());
        const int wide = full.horizontalAdvance(caption());
        QTest::newRow("fits as it is") << wide;
        QTest::newRow("a pixel too wide") << wide - 1;
        QTest::newRow("two thirds") << wide * 2 / 3;
        // Too narrow even for 9 pixels, the lower limit, so the smallest size is expected although
        // the caption overflows.
        QTest::newRow("narrower than the smallest size") << 10;
        // At each size's own width and a pixel under the next size's, where measuring stops.
        const auto advance = [](int pixels) {
            QFont f = captionFont();
            f.setPixelSize(pixels);
            return QFontMetrics(f).horizontalAdvance(caption());
        };
        // Covers 10 to 18 pixels with two rows each; the last "just under" row is one pixel short
        // of the full 19 pixel caption.
        for (int pixels = 10; pixels < 19; ++pixels) {
            QTest::addRow("%d px exactly", pixels) << advance(pixels);
            QTest::addRow("just under %d px", pixels + 1) << advance(pixels + 1) - 1;
        }
    }
    void fittedGivesTheLargestSizeThatFits()
    {
        QFETCH(int, width);
        const auto advance = [](int pixels) {
            QFont f = captionFont();
            f.setPixelSize(pixels);
            return QFontMetrics(f).horizontalAdvance(caption());
        };
        // The expected size is found by brute force, counting down from 19 one pixel at a time and
        // measuring each size. It stops at the first that fits, or at 9 whether that fits or not.
        int expected = captionFont().pixelSize();
        while (expected > 9 && advance(expected) > width)
            --expected;
        const QFont fitted = form::font_faces::fitted(captionFont(), caption(), width);
        QCOMPARE(fitted.pixelSize(), expected);
        // Only the size may change; the weight is kept, as the widths were measured in bold.
        QVERIFY(fitted.bold());
    }

private:
    // Shared by the data and the test so that both measure the same text in the same font.
    static QString caption() { return QStringLiteral("Change Word Processor Font"); }
    static QFont captionFont()
    {
        QFont f(QStringLiteral("Liberation Sans"));
        // Set in pixels because the search starts from pixelSize(), which is -1 for a font sized
        // in points.
        f.setPixelSize(19);
        f.setBold(true);
        return f;
    }
};

// Creates the QApplication that the widgets and font metrics in these tests need.
QTEST_MAIN(TestFontChooser)
#include "test_font_chooser.moc"
