// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns from the keyboard window and the Preferences dialog through Qt's
// accessibility interfaces.
#include "board/design.h"
#include "board/glyphet_window.h"
#include "board/key_map.h"
#include "board/phrase_display.h"
#include "board/window_frame.h"
#include "form/accessible_text.h"
#include "form/design.h"
#include "form/form_style.h"
#include "preferences/preferences_dialog.h"
#include "support/fakes.h"
#include "text/cp1252.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

namespace {

QString spoken(QWidget *widget, QAccessible::Text what)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(what) : QStringLiteral("<no interface>");
}

// The tool tip a key shows when the pointer rests on it: written when first asked for.
QString toolTipShown(QWidget *key)
{
    QHelpEvent rest(QEvent::ToolTip, QPoint(4, 4), key->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(key, &rest);
    QToolTip::hideText();
    return key->toolTip();
}

QString character(char c)
{
    return text::cp1252::toUnicode(QByteArray(1, c));
}

// Every push button, radio button, check box and text box of the window, and the size control
// with its two arrows; not the keys a layout brings, hidden without one.
QList<QWidget *> controls(QWidget *window)
{
    QList<QWidget *> result;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().startsWith(u"qt_") || w->isHidden())
            continue; // Qt's own, such as the menu bar's overflow button
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w)
            || w->objectName() == u"SelectSizeSpinButton")
            result << w;
    }
    return result;
}

// Whether a row of the widget as drawn holds two purple pixels side by side: the focus frame's
// edge, which no caption of these controls is drawn in.
bool showsFocusFrame(QWidget *widget)
{
    const QImage drawn = widget->grab().toImage();
    const QRgb purple = QColor::fromRgb(form::Purple).rgb();
    const int y = drawn.height() / 2;
    for (int x = 0; x + 1 < drawn.width(); ++x) {
        if (drawn.pixel(x, y) == purple && drawn.pixel(x + 1, y) == purple)
            return true;
    }
    return false;
}

// The keyboard window shown and active, as a keyboard user meets it.
struct ShownBoard {
    ShownBoard()
    {
        window.setLowerCase();
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the keyboard window did not become active");
    }
    QWidget *focus() const { return QApplication::focusWidget(); }

    WindowStandIns standIns;
    board::TGlyphet window{standIns.dialogs(), standIns.options};
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setStyle(new form::FormStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        // As the program's start-up does.
        QAccessible::installFactory(board::keyboardWindowInterface);
        QAccessible::installFactory(board::PhraseDisplay::accessibleInterface);
    }

    // Alt with the underlined letter chooses each command of the menu bar.
    void menuCommandsHaveMnemonics_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("command");
        QTest::newRow("Preferences") << Qt::Key_P << QStringLiteral("Preferences1");
        QTest::newRow("Link") << Qt::Key_L << QStringLiteral("Link");
        QTest::newRow("Characters") << Qt::Key_C << QStringLiteral("Characters");
        QTest::newRow("Help") << Qt::Key_H << QStringLiteral("Help");
        QTest::newRow("About") << Qt::Key_A << QStringLiteral("About1");
    }
    void menuCommandsHaveMnemonics()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, command);
        ShownBoard board;
        QSignalSpy chosen(board.window.findChild<QAction *>(command), &QAction::triggered);
        QTest::keyClick(board.focus(), key, Qt::AltModifier);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(board.window.displayText(), QString()); // typed nothing
    }

    void theLayoutMenuOpensOnAltY()
    {
        ShownBoard board;
        QMenu *layouts = board.window.findChild<QAction *>(QStringLiteral("Layout"))->menu();
        QTest::keyClick(board.focus(), Qt::Key_Y, Qt::AltModifier);
        QTRY_VERIFY(layouts->isVisible());
        QTest::keyClick(layouts, Qt::Key_Escape);
        QTRY_VERIFY(!layouts->isVisible());
    }

    // F10 takes the keyboard to the menu bar, whose item under it is highlighted; the arrows move
    // along it, Return chooses, and Escape or F10 again goes back to where the focus was.
    void f10GoesToTheMenuBar()
    {
        ShownBoard board;
        QMenuBar *bar = board.window.menuBar();
        QWidget *key = board.window.key(1);
        QCOMPARE(board.focus(), key);
        QTest::keyClick(key, Qt::Key_F10);
        QCOMPARE(board.focus(), bar);
        QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("Preferences1"));
        QTest::keyClick(bar, Qt::Key_Right);
        QAction *link = bar->activeAction();
        QCOMPARE(link->objectName(), QStringLiteral("Link"));

        // The item with the keyboard is drawn highlighted, the others are not.
        const QImage drawn = bar->grab().toImage();
        const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
        const auto highlighted = [&](QAction *item) {
            const QRect place = bar->actionGeometry(item);
            return drawn.pixel(place.left() + 3, place.center().y()) == highlight;
        };
        QVERIFY(highlighted(link));
        QVERIFY(!highlighted(bar->actions().constFirst()));

        QTest::keyClick(bar, Qt::Key_Escape);
        QCOMPARE(board.focus(), key);
        QTest::keyClick(key, Qt::Key_F10);
        QCOMPARE(board.focus(), bar);
        QTest::keyClick(bar, Qt::Key_F10);
        QCOMPARE(board.focus(), key);

        QSignalSpy chosen(board.window.findChild<QAction *>(QStringLiteral("About1")), &QAction::triggered);
        QTest::keyClick(key, Qt::Key_F10);
        QTest::keyClick(bar, Qt::Key_Left);
        QTest::keyClick(bar, Qt::Key_Return);
        QCOMPARE(chosen.size(), 1);
    }

    // The focused key, button or check box carries a frame of two pixels in the designs' purple,
    // from the window's first showing on (no Tab pressed yet); Ok has it as Preferences opens.
    void theFocusIsFramed()
    {
        {
            WindowStandIns standIns;
            preferences::TPreferences preferences(standIns.dialogs(), standIns.settings);
            QPushButton *ok = preferences.findChild<QPushButton *>(QStringLiteral("OkButton"));
            QVERIFY(!showsFocusFrame(ok));
            preferences.show();
            QVERIFY(QTest::qWaitForWindowActive(&preferences));
            QCOMPARE(QApplication::focusWidget(), ok);
            QVERIFY(showsFocusFrame(ok));
        }
        ShownBoard board;
        QWidget *key = board.window.key(30);
        auto *rightToLeft = board.window.findChild<QCheckBox *>(QStringLiteral("RightToLeftCheckBox"));
        QVERIFY(showsFocusFrame(board.window.key(1)));
        QVERIFY(!showsFocusFrame(key));
        QVERIFY(!showsFocusFrame(rightToLeft));
        key->setFocus(Qt::MouseFocusReason);
        QVERIFY(showsFocusFrame(key));
        QVERIFY(!showsFocusFrame(board.window.key(1)));
        rightToLeft->setFocus(Qt::MouseFocusReason);
        QVERIFY(showsFocusFrame(rightToLeft));
    }

    void everyControlHasANameAndADescription()
    {
        WindowStandIns standIns;
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        preferences::TPreferences preferences(standIns.dialogs(), standIns.settings);
        QList<QWidget *> all = controls(&window) + controls(&preferences);
        QCOMPARE(controls(&window).size(), 58 + 4 + 2 + 1 + 1 + 1 + 1 + 2);
        QCOMPARE(controls(&preferences).size(), 9); // with Export Unicode characters and Paste below
        for (QWidget *w : all) {
            const QString name = spoken(w, QAccessible::Name);
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(w->objectName()));
            QCOMPARE(name, name.trimmed()); // no padding of the captions read out
            QVERIFY2(!spoken(w, QAccessible::Description).isEmpty(), qPrintable(w->objectName()));
        }
        // Both are windows to a screen reader, with the keyboard window's title.
        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(&window);
        QCOMPARE(board->role(), QAccessible::Window);
        QCOMPARE(board->text(QAccessible::Name), window.windowTitle());
        QCOMPARE(QAccessible::queryAccessibleInterface(&preferences)->role(), QAccessible::Dialog);
        // The two size boxes of the dialog are told apart.
        QCOMPARE(spoken(preferences.findChild<QLineEdit *>(QStringLiteral("BaseFontSizeEditBox")), QAccessible::Name),
                 QStringLiteral("Word processor font size"));
        QCOMPARE(spoken(preferences.findChild<QLineEdit *>(QStringLiteral("ExportFontSizeEditBox")), QAccessible::Name),
                 QStringLiteral("Export font size"));
    }

    // Each character key says the character it inserts in the case shown, and follows the case
    // whichever way it changes: the radio buttons or the right mouse button.
    void characterKeysSpeakTheCaseShown()
    {
        WindowStandIns standIns;
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        const auto check = [&window](bool upper) {
            for (const board::CharacterKey &k : board::key_map::characterKeys()) {
                const QString c = character(upper ? k.upper : k.lower);
                QCOMPARE(spoken(window.key(k.number), QAccessible::Name), c);
                QCOMPARE(spoken(window.key(k.number), QAccessible::Description), QStringLiteral("Inserts ") + c);
            }
        };
        check(true); // the design shows upper case
        window.setLowerCase();
        check(false);
        QCOMPARE(spoken(window.key(30), QAccessible::Name), QStringLiteral("a"));

        window.findChild<QRadioButton *>(QStringLiteral("Upper"))->click();
        check(true);
        QCOMPARE(spoken(window.key(30), QAccessible::Name), QStringLiteral("A"));
        window.RightMouseButtonClick(window.key(30), Qt::RightButton);
        check(false);
    }

    // A key whose glyph is another character says both and shows it in its tool tip, following
    // the case and the keyboard font; the font's map is built after UpdateKeyboard, not in it.
    void characterKeysSayTheCharacterTheirGlyphIs()
    {
        WindowStandIns standIns;
        standIns.options.font = core::FontValue(QStringLiteral("Standard Symbols PS"), 16);
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        window.setLowerCase();
        window.FormActivate();
        QVERIFY(!window.keyGlyphs());
        QCOMPARE(spoken(window.key(30), QAccessible::Name), QStringLiteral("a"));
        QTRY_VERIFY(window.keyGlyphs());

        QCOMPARE(spoken(window.key(30), QAccessible::Name), QStringLiteral("α, Greek small letter alpha"));
        QCOMPARE(spoken(window.key(30), QAccessible::Description), QStringLiteral("Inserts a"));
        QVERIFY(window.key(30)->toolTip().isEmpty()); // not asked for yet
        QCOMPARE(toolTipShown(window.key(30)),
                 QStringLiteral("α U+03B1 GREEK SMALL LETTER ALPHA\nInserts a (byte 0x61)"));
        QCOMPARE(spoken(window.key(2), QAccessible::Name), QStringLiteral("1")); // drawn as itself

        window.RightMouseButtonClick(window.key(30), Qt::RightButton);
        QCOMPARE(spoken(window.key(17), QAccessible::Name), QStringLiteral("Ω, Greek capital letter omega"));
        QCOMPARE(spoken(window.key(17), QAccessible::Description), QStringLiteral("Inserts W"));
        QVERIFY(toolTipShown(window.key(17)).startsWith(QStringLiteral("Ω U+03A9 GREEK CAPITAL LETTER OMEGA\n")));

        // A size step keeps the map; a text face says the keys' own characters again.
        window.SelectSizeSpinButtonUpClick();
        QVERIFY(window.keyGlyphs());
        window.setKeyboardFont(core::FontValue(QStringLiteral("DejaVu Sans"), 0));
        window.UpdateKeyboard();
        QCOMPARE(spoken(window.key(17), QAccessible::Name), QStringLiteral("W")); // not yet read: the byte's own
        QTRY_VERIFY(window.keyGlyphs());
        QCOMPARE(spoken(window.key(17), QAccessible::Name), QStringLiteral("W"));
        QVERIFY(toolTipShown(window.key(17)).startsWith(QStringLiteral("W U+0057 LATIN CAPITAL LETTER W\n")));
    }

    // The phrase is read as the characters a reader sees: a symbol face's glyphs, a layout's
    // characters.
    void thePhraseIsReadAsItIsSeen()
    {
        WindowStandIns standIns;
        standIns.options.font = core::FontValue(QStringLiteral("Standard Symbols PS"), 16);
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        window.FormActivate();
        QTRY_VERIFY(window.keyGlyphs());
        window.setPhrase("logoV");
        QAccessibleInterface *display = QAccessible::queryAccessibleInterface(window.display());
        QCOMPARE(display->text(QAccessible::Value), QStringLiteral("λογος"));
        QAccessibleTextInterface *text = display->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("λογος"));

        window.setLayout(QStringLiteral("gr"));
        QCOMPARE(window.layoutPhrase(), QStringLiteral("λογος"));
        QCOMPARE(display->text(QAccessible::Value), QStringLiteral("λογος"));
    }

    // The one stretch that differs, placed where the phrase grows when it could stand at either end.
    void textChangesAreOneStretch_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("inserted");
        const auto row = [](const char *name, const char *before, const char *after, bool atStart, int position,
                            const char *removed, const char *inserted) {
            QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(after) << atStart << position
                                << QString::fromUtf8(removed) << QString::fromUtf8(inserted);
        };
        row("same", "ab", "ab", false, 2, "", "");
        row("typed at the end", "aa", "aaa", false, 2, "", "a");
        row("typed at the start", "aa", "aaa", true, 0, "", "a");
        row("replaced", "abcd", "aXYd", false, 1, "bc", "XY");
        row("emptied", "abc", "", false, 0, "abc", "");
        const QString clef = QString::fromUcs4(U"\U0001D11E");
        const QString other = QString::fromUcs4(U"\U0001D11F");
        QTest::newRow("a pair kept whole") << clef << other << false << 0 << clef << other;
    }
    void textChangesAreOneStretch()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, atStart);
        QFETCH(int, position);
        QFETCH(QString, removed);
        QFETCH(QString, inserted);
        const form::TextChange change = form::textChange(before, after, atStart);
        QCOMPARE(int(change.position), position);
        QCOMPARE(change.removed, removed);
        QCOMPARE(change.inserted, inserted);
    }

    void fixedKeysSayWhatTheyDo()
    {
        WindowStandIns standIns;
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        for (const board::design::Key &design : board::design::keys()) {
            QWidget *key = window.key(design.number);
            switch (design.kind) {
            case board::design::KeyKind::Inert:
                QCOMPARE(spoken(key, QAccessible::Name), QString::fromLatin1(design.caption));
                QCOMPARE(spoken(key, QAccessible::Description), QStringLiteral("Does nothing"));
                QVERIFY(QAccessible::queryAccessibleInterface(key)->state().disabled);
                break;
            case board::design::KeyKind::Back:
                QCOMPARE(spoken(key, QAccessible::Name), QStringLiteral("back"));
                break;
            case board::design::KeyKind::Space:
                QCOMPARE(spoken(key, QAccessible::Name), QStringLiteral("space"));
                QCOMPARE(spoken(key, QAccessible::Description), QStringLiteral("Inserts a space"));
                break;
            case board::design::KeyKind::Character:
                break;
            }
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
