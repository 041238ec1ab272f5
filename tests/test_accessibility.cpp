// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns from the keyboard window and the Preferences dialog through Qt's
// accessibility interfaces.
#include "board/glyphet_window.h"
#include "board/key_map.h"
#include "board/layout.h"
#include "board/phrase_display.h"
#include "preferences/preferences_dialog.h"
#include "support/fakes.h"
#include "text/cp1252.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
    return cp1252::toUnicode(QByteArray(1, c));
}

// Every push button, radio button, check box and text box of the window, and the size control
// with its two arrows.
QList<QWidget *> controls(QWidget *window)
{
    QList<QWidget *> result;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().startsWith(u"qt_"))
            continue; // Qt's own, such as the menu bar's overflow button
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w)
            || w->objectName() == u"SelectSizeSpinButton")
            result << w;
    }
    return result;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // As the program's start-up does.
        QAccessible::installFactory(TGlyphet::accessibleInterface);
        QAccessible::installFactory(PhraseDisplay::accessibleInterface);
    }

    void everyControlHasANameAndADescription()
    {
        WindowStandIns standIns;
        TGlyphet window(standIns.dialogs(), standIns.options);
        TPreferences preferences(standIns.dialogs(), standIns.settings);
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
        TGlyphet window(standIns.dialogs(), standIns.options);
        const auto check = [&window](bool upper) {
            for (const CharacterKey &k : key_map::characterKeys()) {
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
        standIns.options.font = FontValue(QStringLiteral("Standard Symbols PS"), 16);
        TGlyphet window(standIns.dialogs(), standIns.options);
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
        window.setKeyboardFont(FontValue(QStringLiteral("DejaVu Sans"), 0));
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
        standIns.options.font = FontValue(QStringLiteral("Standard Symbols PS"), 16);
        TGlyphet window(standIns.dialogs(), standIns.options);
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

    void fixedKeysSayWhatTheyDo()
    {
        WindowStandIns standIns;
        TGlyphet window(standIns.dialogs(), standIns.options);
        for (const layout::Key &design : layout::keys()) {
            QWidget *key = window.key(design.number);
            switch (design.kind) {
            case layout::KeyKind::Inert:
                QCOMPARE(spoken(key, QAccessible::Name), QString::fromLatin1(design.caption));
                QCOMPARE(spoken(key, QAccessible::Description), QStringLiteral("Does nothing"));
                QVERIFY(QAccessible::queryAccessibleInterface(key)->state().disabled);
                break;
            case layout::KeyKind::Back:
                QCOMPARE(spoken(key, QAccessible::Name), QStringLiteral("back"));
                break;
            case layout::KeyKind::Space:
                QCOMPARE(spoken(key, QAccessible::Name), QStringLiteral("space"));
                QCOMPARE(spoken(key, QAccessible::Description), QStringLiteral("Inserts a space"));
                break;
            case layout::KeyKind::Character:
                break;
            }
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
