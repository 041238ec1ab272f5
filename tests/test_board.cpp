// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/glyphet_window.h"
#include "board/spin_button.h"
#include "form/font_faces.h"
#include "phrase/editing.h"
#include "support/started_board.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

namespace {

struct Board : StartedBoard {
    QPushButton *key(int n) const { return window.key(n); }
    template<typename T = QWidget>
    T *control(const char *name) const
    {
        return window.findChild<T *>(QString::fromLatin1(name));
    }
    void rightPress(QWidget *on)
    {
        pressed = on;
        QTest::mousePress(on, Qt::RightButton, {}, on->rect().center());
    }
    // As the toolkit does, the release goes to the widget that took the press; where the
    // pointer is decides which key it is released on.
    void rightReleaseAt(QWidget *over)
    {
        const QPoint pos = pressed->mapFromGlobal(over->mapToGlobal(over->rect().center()));
        QTest::mouseRelease(pressed, Qt::RightButton, {}, pos);
    }
    QWidget *pressed = nullptr;
};

} // namespace

class TestBoard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        form::font_faces::installSubstitutes();
        // Dead keys compose by en_US.UTF-8's table, whatever the user's locale ("'" for a lone acute).
        qputenv("LC_ALL", "en_US.UTF-8");
    }

    void geometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(16, 83, 42, 41);
        QTest::newRow("BitBtn10") << "BitBtn10" << QRect(376, 83, 39, 41);
        QTest::newRow("BitBtn11") << "BitBtn11" << QRect(414, 83, 41, 41);
        QTest::newRow("BitBtn14") << "BitBtn14" << QRect(534, 83, 59, 41);
        QTest::newRow("BitBtn50") << "BitBtn50" << QRect(391, 203, 42, 41);
        QTest::newRow("BitBtn51") << "BitBtn51" << QRect(432, 203, 41, 41);
        QTest::newRow("BitBtn56") << "BitBtn56" << QRect(152, 243, 305, 41);
        QTest::newRow("SendPhrase") << "SendPhrase" << QRect(254, 26, 85, 42);
        QTest::newRow("Closebutton") << "Closebutton" << QRect(507, 26, 86, 42);
        QTest::newRow("OutputMemo1") << "OutputMemo1" << QRect(21, 292, 568, 55);
        QTest::newRow("Panel2") << "Panel2" << QRect(325, 355, 234, 30);
        QTest::newRow("SelectSizeSpinButton") << "SelectSizeSpinButton" << QRect(205, 3, 21, 23);
        QTest::newRow("Upper") << "Upper" << QRect(9, 6, 105, 17);
    }

    void geometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        Board b;
        QCOMPARE(b.window.findChild<QWidget *>(name)->geometry(), rect);
    }

    void rowsEndAtTheSameEdgeAndTheMenuStandsAbove()
    {
        Board b;
        for (int last : {14, 28, 41, 53, 58})
            QCOMPARE(b.key(last)->geometry().right() + 1, 593);
        QCOMPARE(b.window.centralWidget()->size(), QSize(611, 400));
        QVERIFY(b.window.menuBar()->geometry().bottom() < b.window.centralWidget()->geometry().top());
        QStringList menu;
        for (QAction *a : b.window.menuBar()->actions())
            menu << a->objectName() + QLatin1Char('=') + a->text();
        QCOMPARE(menu,
                 QStringList({"Preferences1=&Preferences", "Link=&Link", "Characters=&Characters", "Layout=La&yout",
                              "Help=&Help", "About1=&About"}));
    }

    void tabVisitsTheStopsInOrder()
    {
        Board b;
        QStringList expected;
        for (int n = 2; n <= 58; ++n) {
            if (n != 15 && n != 29 && n != 41 && n != 42 && !(n >= 53 && n <= 58 && n != 56))
                expected << QStringLiteral("BitBtn%1").arg(n);
        }
        expected << "Lower"
                 << "Clr"
                 << "RightToLeftCheckBox"
                 << "SelectSizeEditBox"
                 << "FontButton"
                 << "Closebutton"
                 << "SendPhrase"
                 << "OutputMemo1"
                 << "BitBtn1";
        b.key(1)->setFocus();
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
        QVERIFY(b.window.phrase().isEmpty()); // Tab is navigation, not a typed character
    }

    void inertKeysAreDisabledAndNeverFocused()
    {
        Board b;
        for (int n : {15, 29, 41, 42, 53, 54, 55, 57, 58}) {
            QVERIFY(!b.key(n)->isEnabled());
            QCOMPARE(b.key(n)->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(b.control<board::SpinButton>("SelectSizeSpinButton")->focusPolicy(), Qt::NoFocus);
    }

    void casesShowAndInsertTheirCharacters()
    {
        Board b;
        QCOMPARE(b.key(30)->text(), QStringLiteral("  a  "));
        QCOMPARE(b.key(8)->text(), QStringLiteral("  7  "));
        b.control<QRadioButton>("Upper")->click();
        QCOMPARE(b.key(8)->text(), QStringLiteral("  &&  "));
        QCOMPARE(b.key(28)->text(), QStringLiteral("  \u00A6  "));
        b.key(28)->click();
        b.control<QRadioButton>("Upper")->click(); // already checked: nothing changes
        QVERIFY(b.window.upperCase());
        b.control<QRadioButton>("Lower")->click();
        b.key(28)->click();
        QCOMPARE(b.window.phrase(), QByteArray("\xA6\\"));
        QCOMPARE(b.key(14)->text(), QStringLiteral("back"));
        QCOMPARE(b.key(56)->text(), QStringLiteral("space"));
    }

    void shiftWorksWhicheverControlHasTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("key") << "BitBtn20";
        QTest::newRow("radio button") << "Lower";
        QTest::newRow("phrase display") << "OutputMemo1";
    }

    void shiftWorksWhicheverControlHasTheFocus()
    {
        QFETCH(QString, focus);
        Board b;
        QWidget *target = b.window.findChild<QWidget *>(focus);
        target->setFocus();
        QTest::keyPress(target, Qt::Key_Shift);
        QVERIFY(b.window.upperCase());
        QCOMPARE(b.key(16)->text(), QStringLiteral("  Q  "));
        QTest::keyRelease(target, Qt::Key_Shift);
        QVERIFY(!b.window.upperCase());
        QCOMPARE(b.key(16)->text(), QStringLiteral("  q  "));

        // Shift's release always ends in lower case, also after choosing upper case.
        b.control<QRadioButton>("Upper")->click();
        QTest::keyPress(target, Qt::Key_Shift);
        QTest::keyRelease(target, Qt::Key_Shift);
        QVERIFY(!b.window.upperCase());
    }

    void rightButtonFlipsTheCase()
    {
        Board b;
        // Held on a key: the other case while held, the former one after release.
        b.rightPress(b.key(30));
        QCOMPARE(b.key(30)->text(), QStringLiteral("  A  "));
        b.rightReleaseAt(b.key(30));
        QCOMPARE(b.key(30)->text(), QStringLiteral("  a  "));
        QVERIFY(b.window.phrase().isEmpty());

        // A press on the back key released on a character key ends in the former case too.
        b.rightPress(b.key(14));
        QVERIFY(b.window.upperCase());
        b.rightReleaseAt(b.key(45));
        QVERIFY(!b.window.upperCase());

        // Released anywhere but on a character key, the flip stays.
        b.rightPress(b.key(56));
        b.rightReleaseAt(b.key(15));
        QVERIFY(b.window.upperCase());
        b.rightPress(b.key(30));
        b.rightReleaseAt(b.control("OutputMemo1"));
        QVERIFY(!b.window.upperCase());

        // Left and middle buttons never change the case.
        QTest::mouseClick(b.key(30), Qt::MiddleButton);
        QTest::mouseClick(b.key(30), Qt::LeftButton);
        QVERIFY(!b.window.upperCase());
        QCOMPARE(b.window.phrase(), QByteArray("a"));
    }

    void rightPressOnATextBoxOpensNoMenu_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("phrase display") << "OutputMemo1";
        QTest::newRow("size box") << "SelectSizeEditBox";
    }

    // A context menu would take the release, so the release on a character key flipped nothing.
    // The press and release go through the window, as the platform's do, so that the toolkit
    // asks for the menu.
    void rightPressOnATextBoxOpensNoMenu()
    {
        QFETCH(QString, name);
        Board b;
        QWindow *window = b.window.windowHandle();
        const auto centreOf = [&b](QWidget *w) { return b.window.mapFromGlobal(w->mapToGlobal(w->rect().center())); };
        QString menu;
        QTimer::singleShot(0, &b.window, [&menu] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                menu = QString::fromLatin1(popup->metaObject()->className());
                popup->close();
            }
        });
        QTest::mousePress(window, Qt::RightButton, {}, centreOf(b.control(name.toLatin1().constData())));
        QCoreApplication::processEvents();
        QTest::mouseRelease(window, Qt::RightButton, {}, centreOf(b.key(30)));
        QCOMPARE(menu, QString());
        QVERIFY(b.window.upperCase());
    }

    void rightPressWhileTheLeftButtonIsHeldIsJudgedWhereThePointerIs()
    {
        Board b;
        // The toolkit sends the right press to the key holding the left button, at the
        // pointer's position over another key.
        QTest::mousePress(b.key(30), Qt::LeftButton);
        const QPoint over31 = b.key(30)->mapFromGlobal(b.key(31)->mapToGlobal(b.key(31)->rect().center()));
        QTest::mousePress(b.key(30), Qt::RightButton, {}, over31);
        QVERIFY(b.window.upperCase());
        QTest::mouseRelease(b.key(30), Qt::RightButton, {}, over31);
        QVERIFY(!b.window.upperCase());
        QTest::mouseRelease(b.key(30), Qt::LeftButton, {}, over31);
        QVERIFY(!b.window.upperCase());
    }

    void leftClickWhileTheRightButtonIsHeldInsertsTheShownCase()
    {
        Board b;
        b.rightPress(b.key(30));
        b.key(31)->click();
        b.rightReleaseAt(b.key(30));
        QCOMPARE(b.window.phrase(), QByteArray("S"));
        QVERIFY(!b.window.upperCase());
    }

    // The display's design text is a caption, laid out unshaped like the others; the phrase that
    // replaces it at the first activation is shaped, as the word processor shapes it.
    void theDisplayShapesThePhraseNotItsDesignText()
    {
        WindowStandIns standIns;
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        auto *display = window.findChild<QTextEdit *>(QStringLiteral("OutputMemo1"));
        window.UpdateKeyboard();
        QCOMPARE(display->toPlainText(), QStringLiteral("OutputMemo1"));
        QVERIFY(display->font().styleStrategy() & QFont::PreferNoShaping);
        window.setLowerCase();
        window.FormActivate();
        window.key(30)->click();
        QCOMPARE(display->toPlainText(), QStringLiteral("a"));
        QVERIFY(!(display->font().styleStrategy() & QFont::PreferNoShaping));
    }

    void clicksComposeInEitherDirection()
    {
        Board b;
        auto *display = b.control<QTextEdit>("OutputMemo1");
        for (int n : {30, 47, 45})
            b.key(n)->click();
        QCOMPARE(b.window.phrase(), QByteArray("abc"));
        b.control<QCheckBox>("RightToLeftCheckBox")->click();
        QVERIFY(display->document()->defaultTextOption().alignment() & Qt::AlignRight);
        b.key(32)->click();
        QCOMPARE(b.window.phrase(), QByteArray("dabc"));
        b.key(14)->click();
        b.key(56)->click();
        QCOMPARE(b.window.phrase(), QByteArray(" abc"));
        QCOMPARE(display->toPlainText(), QStringLiteral(" abc"));
        b.control<QPushButton>("Clr")->click();
        QCOMPARE(display->toPlainText(), QString());
        b.key(14)->click();
        QVERIFY(b.window.phrase().isEmpty());
    }

    void typedKeys()
    {
        Board b;
        QWidget *focus = b.key(20);
        focus->setFocus();
        QTest::keyClicks(focus, "Ab");
        QCOMPARE(b.window.phrase(), QByteArray("Ab"));
        QTest::keyClick(focus, Qt::Key_Backspace);
        QCOMPARE(b.window.phrase(), QByteArray("A"));
        QVERIFY(!b.window.backspacePending());
        // Ctrl+H: a backspace character without the Backspace key.
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_H, QStringLiteral("\b"), Qt::ControlModifier);
        QCOMPARE(b.window.phrase(), QByteArray("A\x08"));

        // The space bar inserts one space and does not press the focused key.
        QTest::keyClick(focus, Qt::Key_Space);
        QCOMPARE(b.window.phrase(), QByteArray("A\x08 "));
        QVERIFY(!b.key(20)->isDown());

        // Enter presses the focused key and types nothing itself.
        b.key(30)->setFocus();
        QTest::keyClick(b.key(30), Qt::Key_Return);
        QCOMPARE(b.window.phrase(), QByteArray("A\x08 a"));

        // A character with no single byte is not inserted.
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_unknown, QStringLiteral("\u03B1"), {});
        QCOMPARE(b.window.phrase(), QByteArray("A\x08 a"));
    }

    // A character without a Windows-1252 byte is typed as the byte the keyboard font draws it
    // at, by the usual rules; one the font cannot draw is dropped with a beep.
    void typedCharactersWithoutAByteGoThroughTheKeyboardFont()
    {
        Board b;
        QWidget *focus = b.key(20);
        focus->setFocus();
        const auto type = [focus](const char *text) {
            QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_unknown, QString::fromUtf8(text), {});
        };
        b.window.setKeyboardFont(core::FontValue(QStringLiteral("Standard Symbols PS"), 0));
        b.window.UpdateKeyboard();
        QTRY_VERIFY(b.window.keyGlyphs());

        type("λΩ");
        QCOMPARE(b.window.phrase(), QByteArray("lW"));
        b.window.setRightToLeft(true);
        type("α");
        QCOMPARE(b.window.phrase(), QByteArray("alW"));
        QCOMPARE(b.standIns.boxes.beeps, 0);
        type("ж");
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("ж is not in Standard Symbols PS")); // says why
        type("\U0001F600"); // beyond the 16-bit characters
        QCOMPARE(b.window.phrase(), QByteArray("alW"));
        QCOMPARE(b.standIns.boxes.beeps, 2);

        // A text face draws no Greek, also before its map is built.
        b.window.setKeyboardFont(core::FontValue(QStringLiteral("DejaVu Sans"), 0));
        b.window.UpdateKeyboard();
        type("λ");
        QTRY_VERIFY(b.window.keyGlyphs());
        type("λ");
        QCOMPARE(b.window.phrase(), QByteArray("alW"));
        QCOMPARE(b.standIns.boxes.beeps, 4);
    }

    // With a layout the keys show its characters and the phrase holds characters: dead keys
    // compose, typed keys go by their place, right to left keeps the reading order.
    void layoutsPutTheirCharactersOnTheKeys()
    {
        Board b;
        b.window.setLayout(QStringLiteral("gr"));
        QCOMPARE(b.window.layoutName(), QStringLiteral("gr"));
        QCOMPARE(b.key(38)->text().trimmed(), QStringLiteral("λ"));
        QCOMPARE(b.key(39)->text().trimmed(), QStringLiteral("´")); // the tonos, a dead key
        b.key(38)->click();
        b.key(39)->click();
        b.key(24)->click(); // O after the tonos
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("λό"));
        b.key(39)->click();
        b.key(38)->click(); // no λ with tonos: the accent's spacing form, then λ
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("λό'λ"));
        QCOMPARE(b.standIns.boxes.beeps, 0);
        b.key(14)->click();
        b.key(14)->click();
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("λό"));
        b.key(39)->click();
        b.key(14)->click(); // takes the accent back, not the ό
        b.key(24)->click();
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("λόο"));
        b.key(14)->click();

        // Typed keys: by the scan code's place whatever they type on the desktop's layout, and
        // where there is no scan code, by where a US keyboard types the character.
        QWidget *focus = b.key(20);
        focus->setFocus();
        for (const QString &text : {QStringLiteral("l"), QStringLiteral("λ"), QStringLiteral("д")}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 46, 0, 0, text);
            QApplication::sendEvent(focus, &press);
        }
        QTest::keyClicks(focus, "G");
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("λόλλλΓ"));
        QCOMPARE(b.window.displayText(), b.window.layoutPhrase());

        // Hebrew right to left: stored and deleted in reading order, laid out right to left.
        b.key(14)->click();
        b.window.setLayout(QStringLiteral("il"));
        b.window.ClrClick();
        b.window.setRightToLeft(true);
        for (int key : {30, 37, 22, 24, 56, 30})
            b.key(key)->click();
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("שלום ש"));
        b.key(14)->click();
        QCOMPARE(b.window.displayText(), QStringLiteral("שלום "));
        QCOMPARE(b.window.display()->document()->defaultTextOption().textDirection(), Qt::RightToLeft);

        // Back to the font's own: the phrase becomes bytes where it can.
        b.window.ClrClick();
        b.window.setLayout(QStringLiteral("gr"));
        b.key(30)->click();
        b.window.setLayout(QString());
        QVERIFY(b.window.layoutPhrase().isEmpty());
        QCOMPARE(b.key(30)->text().trimmed(), QStringLiteral("a"));
    }

    // A layout that defines the key left of Z gets it, with an ISO keyboard's places: nothing
    // overlaps but the shared borders, the backslash key stands by Enter. The font's own gets the
    // design's 58 keys and inert keys back.
    void layoutsBringTheKeysTheyDefine()
    {
        Board b;
        const auto places = [&b] {
            QList<QRect> all;
            for (int n = 1; n <= 59; ++n)
                all << b.key(n)->geometry();
            return all;
        };
        const QList<QRect> design = places();
        QVERIFY(b.key(59)->isHidden());

        b.window.setLayout(QStringLiteral("gb"));
        QVERIFY(!b.key(59)->isHidden());
        QCOMPARE(b.key(59)->text().trimmed(), QStringLiteral("\\"));
        QCOMPARE(b.key(28)->text().trimmed(), QStringLiteral("#"));
        const auto beside = [&b](int left, int right) {
            const QRect l = b.key(left)->geometry();
            const QRect r = b.key(right)->geometry();
            return l.right() == r.left() && l.top() <= r.bottom() && r.top() <= l.bottom();
        };
        QVERIFY(beside(42, 59) && beside(59, 43)); // shift, the ISO key, Z
        QVERIFY(beside(40, 28) && beside(28, 41)); // ', #, Enter
        for (int n = 1; n <= 59; ++n) {
            for (int m = n + 1; m <= 59; ++m) {
                const QRect overlap = b.key(n)->geometry() & b.key(m)->geometry();
                QVERIFY2(overlap.isEmpty() || overlap.width() <= 2 || overlap.height() <= 2,
                         qPrintable(QStringLiteral("BitBtn%1 and BitBtn%2").arg(n).arg(m)));
            }
        }
        // Tab visits it after the key by Enter.
        b.key(28)->setFocus();
        QTest::keyClick(b.key(28), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), b.key(59));
        b.key(59)->click();
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("\\"));

        b.window.setLayout(QStringLiteral("us")); // its key left of Z adds nothing
        QVERIFY(b.key(59)->isHidden());
        QCOMPARE(places(), design);
        b.window.setLayout(QStringLiteral("de"));
        b.window.setLayout(QString());
        QCOMPARE(places(), design);
        QVERIFY(b.key(59)->isHidden());
        for (int n : {29, 57}) {
            QVERIFY(!b.key(n)->isEnabled());
            QVERIFY(!b.key(n)->isCheckable());
        }
        QCOMPARE(b.key(57)->text(), QStringLiteral("alt"));
    }

    // AltGr clicked latches, as the case does; held on the physical key, it gives the third
    // level while held. Caps Lock, on its key or typed, capitalises as the layout says.
    void altGrAndCapsLockReachTheirLevels()
    {
        Board b;
        b.window.setLayout(QStringLiteral("de"));
        QPushButton *altGr = b.key(57);
        QVERIFY(altGr->isEnabled());
        QCOMPARE(altGr->text(), QStringLiteral("alt gr"));
        altGr->click();
        QVERIFY(altGr->isChecked());
        QCOMPARE(b.key(16)->text().trimmed(), QStringLiteral("@"));
        b.key(16)->click();
        b.key(16)->click();
        b.window.UpperClick();
        b.control<QRadioButton>("Upper")->setChecked(true);
        QCOMPARE(b.key(18)->text().trimmed(), QStringLiteral("\u20AC")); // E: € at the third and fourth
        b.control<QRadioButton>("Lower")->setChecked(true);
        altGr->click();
        b.key(16)->click();
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("@@q"));

        // The physical AltGr, whatever the desktop calls it, and keys typed while it is held.
        QWidget *focus = b.key(20);
        focus->setFocus();
        const auto sendAltGr = [focus](QEvent::Type type) {
            QKeyEvent event(type, Qt::Key_AltGr, Qt::NoModifier, 108, 0xfe03, 0);
            QApplication::sendEvent(focus, &event);
        };
        sendAltGr(QEvent::KeyPress);
        QVERIFY(altGr->isChecked());
        QTest::keyClicks(focus, "q");
        sendAltGr(QEvent::KeyRelease);
        QVERIFY(!altGr->isChecked());
        QKeyEvent rightAlt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 108, 0xffea, 0);
        QApplication::sendEvent(focus, &rightAlt);
        QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::AltModifier, 24, 'q', 0, QStringLiteral("q"));
        QApplication::sendEvent(focus, &q);
        QKeyEvent rightAltUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 108, 0xffea, 0);
        QApplication::sendEvent(focus, &rightAltUp);
        QTest::keyClicks(focus, "q");
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("@@q@@q"));
        // Held and let go while latched, it stays latched until the next click.
        altGr->click();
        sendAltGr(QEvent::KeyPress);
        sendAltGr(QEvent::KeyRelease);
        QVERIFY(altGr->isChecked());
        altGr->click();
        QVERIFY(!altGr->isChecked());
        QCOMPARE(b.key(16)->text().trimmed(), QStringLiteral("q"));

        // Where the right Alt is no AltGr (us), Alt with a key stays a menu key.
        b.window.setLayout(QStringLiteral("us"));
        QApplication::sendEvent(focus, &rightAlt);
        QApplication::sendEvent(focus, &q);
        QApplication::sendEvent(focus, &rightAltUp);
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("@@q@@q"));

        // Caps Lock on Russian: letters only.
        b.window.ClrClick();
        b.window.setLayout(QStringLiteral("ru"));
        QVERIFY(!altGr->isEnabled());
        QPushButton *caps = b.key(29);
        caps->click();
        QVERIFY(caps->isChecked());
        b.key(30)->click();
        b.key(2)->click();
        QTest::keyClick(focus, Qt::Key_CapsLock);
        QVERIFY(!caps->isChecked());
        b.key(30)->click();
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("\u04241\u0444"));
    }

    // With a layout a key is spoken as its character and that character's name, a dead key as
    // its accent.
    void layoutKeysAreNamedByTheirCharacters()
    {
        Board b;
        b.window.setLayout(QStringLiteral("gr"));
        QCOMPARE(b.key(17)->accessibleName(), QStringLiteral("\u03C2, Greek small letter final sigma"));
        QCOMPARE(b.key(39)->accessibleName(), QStringLiteral("dead key: tonos"));
        QHelpEvent rest(QEvent::ToolTip, QPoint(4, 4), b.key(39)->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(b.key(39), &rest);
        QToolTip::hideText();
        QVERIFY2(b.key(39)->toolTip().contains(QStringLiteral("dead key: tonos")), qPrintable(b.key(39)->toolTip()));
        b.window.setLayout(QStringLiteral("il"));
        QCOMPARE(b.key(43)->accessibleName(), QStringLiteral("\u05D6, Hebrew letter zayin"));
    }

    // The layout in use is ticked in the menu and in All layouts, whose search finds any
    // installed layout, and the logo panel names it.
    void theLayoutInUseIsTickedAndNamed()
    {
        Board b;
        auto *menu = b.control<QMenu>("LayoutMenu");
        Q_EMIT menu->aboutToShow();
        const auto ticked = [menu] {
            QStringList ids;
            for (QAction *action : menu->actions()) {
                if (action->isChecked() && action->isVisible())
                    ids << action->data().toString();
            }
            return ids;
        };
        QWidget *logo = b.control("Panel1");
        QCOMPARE(ticked(), QStringList{QString()});
        QCOMPARE(logo->toolTip(), QStringLiteral("Layout: Font's own"));
        for (QAction *action : menu->actions()) {
            if (action->data().toString() == u"gr")
                action->trigger();
        }
        QCOMPARE(ticked(), QStringList{"gr"});
        QCOMPARE(logo->accessibleDescription(), QStringLiteral("Layout: Greek"));

        menu->findChild<QAction *>(QStringLiteral("AllLayouts"))->trigger();
        auto *chooser = b.window.findChild<QDialog *>(QStringLiteral("LayoutChooser"));
        QVERIFY(chooser && chooser->isVisible());
        auto *list = chooser->findChild<QListWidget *>(QStringLiteral("LayoutList"));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Greek"));
        QCOMPARE(list->currentItem()->checkState(), Qt::Checked);
        auto *search = chooser->findChild<QLineEdit *>(QStringLiteral("LayoutSearch"));
        QTest::keyClicks(search, QStringLiteral("zzzz"));
        QVERIFY(list->accessibleDescription().startsWith(u"No layout matches"));
        search->clear();
        QTest::keyClicks(search, QStringLiteral("germany"));
        QCOMPARE(list->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("de"));
        QTest::keyClick(search, Qt::Key_Down);
        const QString second = list->currentItem()->data(Qt::UserRole).toString();
        QVERIFY2(second.startsWith(u"de(") || second.startsWith(u"at") || second.startsWith(u"ch"), qPrintable(second));
        QTest::keyClick(search, Qt::Key_Up);
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(!chooser->isVisible());
        QCOMPARE(b.window.layoutName(), QStringLiteral("de"));
        QCOMPARE(ticked(), QStringList{"de"}); // below the short list
        QCOMPARE(logo->toolTip(), QStringLiteral("Layout: German"));

        // A layout set as the settings file does is named too.
        b.window.setLayout(QStringLiteral("fr"));
        QCOMPARE(logo->toolTip(), QStringLiteral("Layout: French"));
        QCOMPARE(ticked(), QStringList{"fr"});
    }

    // Keys addressed to the menu bar are the toolkit's: they choose menu commands, never type.
    void menuBarKeysTypeNothing()
    {
        Board b;
        QSignalSpy abouts(&b.window, &board::TGlyphet::aboutChosen);
        QWidget *focus = b.key(30);
        focus->setFocus();
        QTest::keyClick(focus, 'a');

        // Alt+letter is a menu or system key: nothing is inserted, wherever the focus is.
        QTest::keyClick(focus, Qt::Key_X, Qt::AltModifier);
        QCOMPARE(b.window.phrase(), QByteArray("a"));
        // Alt+Backspace still deletes, and leaves no deletion pending for the next character.
        QTest::keyClick(focus, 'b');
        QTest::keyClick(focus, Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(!b.window.backspacePending());
        QCOMPARE(b.window.phrase(), QByteArray("a"));

        // Alt alone gives the menu bar the keyboard; Right five times and Return choose About.
        QTest::keyClick(focus, Qt::Key_Alt);
        QMenuBar *bar = b.window.menuBar();
        QCOMPARE(QApplication::focusWidget(), bar);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Return);
        QCOMPARE(abouts.count(), 1);
        QCOMPARE(b.window.phrase(), QByteArray("a"));

        // Letters and Escape while the menu bar holds the focus are not typed either.
        bar->setFocus();
        QTest::keyClicks(bar, "q");
        QTest::keyClick(bar, Qt::Key_Escape);
        QCOMPARE(b.window.phrase(), QByteArray("a"));
    }

    // A key typed into the focused display goes into the phrase once, and the display shows the
    // phrase; Backspace and the space bar too, with a layout as without.
    void typingIntoTheDisplayLandsOnce()
    {
        Board b;
        auto *display = b.control<QTextEdit>("OutputMemo1");
        display->setFocus();
        QTest::keyClicks(display, "xy z");
        QTest::keyClick(display, Qt::Key_Backspace);
        QCOMPARE(b.window.phrase(), QByteArray("xy "));
        QCOMPARE(display->toPlainText(), QStringLiteral("xy "));
        b.window.setLayout(QStringLiteral("gr"));
        display->setFocus();
        QTest::keyClicks(display, "logos");
        QCOMPARE(b.window.layoutPhrase(), QStringLiteral("xy λογοσ"));
        QCOMPARE(display->toPlainText(), QStringLiteral("xy λογοσ"));
    }

    void theInsertionEndStaysInView_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("words");
        QTest::addColumn<bool>("typedIntoTheDisplay");
        QTest::newRow("left to right, one long word") << false << false << false;
        QTest::newRow("left to right, words") << false << true << false;
        QTest::newRow("right to left, one long word") << true << false << false;
        QTest::newRow("right to left, words") << true << true << false;
        QTest::newRow("right to left, typed into the display") << true << true << true;
    }

    // The display is two or three lines high and has no scroll bars: after every change the end
    // where the phrase grows must be on screen, and a word longer than a line must break.
    void theInsertionEndStaysInView()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(bool, words);
        QFETCH(bool, typedIntoTheDisplay);
        Board b;
        auto *display = b.control<QTextEdit>("OutputMemo1");
        b.window.setRightToLeft(rightToLeft);
        if (typedIntoTheDisplay)
            display->setFocus();
        for (int i = 1; i <= phrase::MaxLength; ++i) {
            const bool space = words && i % 7 == 0;
            if (typedIntoTheDisplay)
                QTest::keyClick(display, space ? ' ' : 'x');
            else
                b.key(space ? 56 : 30)->click();
            QTextCursor end(display->document());
            end.movePosition(rightToLeft ? QTextCursor::Start : QTextCursor::End);
            QVERIFY2(display->viewport()->rect().contains(display->cursorRect(end).center()),
                     qPrintable(QStringLiteral("after %1 characters").arg(i)));
            QCOMPARE(display->horizontalScrollBar()->maximum(), 0);
        }
        QVERIFY(display->verticalScrollBar()->maximum() > 0); // the phrase is taller than the display

        // Words break only between words.
        const QTextLayout *lines = display->document()->firstBlock().layout();
        const QString text = display->document()->firstBlock().text();
        for (int n = 1; words && n < lines->lineCount(); ++n) {
            const int start = lines->lineAt(n).textStart();
            QVERIFY2(text.at(start - 1) == QLatin1Char(' '), qPrintable(QStringLiteral("line %1").arg(n)));
        }
    }

    void theCutHoldsForTypedCharacters()
    {
        Board b;
        b.window.setPhrase(QByteArray(255, 'x'));
        QWidget *focus = b.key(1);
        focus->setFocus();
        QTest::keyClicks(focus, "y ");
        QCOMPARE(b.window.phrase(), QByteArray(255, 'x'));
        b.window.setRightToLeft(true);
        QTest::keyClicks(focus, "y");
        QCOMPARE(b.window.phrase(), 'y' + QByteArray(254, 'x'));
    }

    void sizeArrowsStepWithinTheirRange_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("expected");
        QTest::newRow("126 up") << 126 << true << 127;
        QTest::newRow("127 up") << 127 << true << 127;
        QTest::newRow("2 down") << 2 << false << 1;
        QTest::newRow("1 down") << 1 << false << 1;
        QTest::newRow("200 up") << 200 << true << 200;
        QTest::newRow("200 down") << 200 << false << 199;
        QTest::newRow("0 down") << 0 << false << 0;
        QTest::newRow("0 up") << 0 << true << 1;
    }

    void sizeArrowsStepWithinTheirRange()
    {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, expected);
        Board b;
        b.window.setScreenFontSize(qint16(start));
        const int fontSizeBefore = b.window.keyboardFont().size();
        auto *spin = b.control<board::SpinButton>("SelectSizeSpinButton");
        b.key(5)->setFocus();
        QTest::mouseClick(up ? spin->upArrow() : spin->downArrow(), Qt::LeftButton);
        QCOMPARE(int(b.window.screenFontSize()), expected);
        QCOMPARE(b.window.keyboardFont().size(), expected == start ? fontSizeBefore : expected);
        QCOMPARE(QApplication::focusWidget(), b.key(5));
        if (expected != start)
            QCOMPARE(b.control<QLineEdit>("SelectSizeEditBox")->text(), QString::number(expected));
    }

    void sizeBoxKeysStepAsTheArrowsDo_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::newRow("12 up") << 12 << int(Qt::Key_Up) << 0 << 13;
        QTest::newRow("2 down") << 2 << int(Qt::Key_Down) << 0 << 1;
        QTest::newRow("1 down") << 1 << int(Qt::Key_Down) << 0 << 1;
        QTest::newRow("keypad up") << 12 << int(Qt::Key_Up) << int(Qt::KeypadModifier) << 13;
        QTest::newRow("120 page up") << 120 << int(Qt::Key_PageUp) << 0 << 127;
        QTest::newRow("127 page up") << 127 << int(Qt::Key_PageUp) << 0 << 127;
        QTest::newRow("5 page down") << 5 << int(Qt::Key_PageDown) << 0 << 1;
        QTest::newRow("200 page down") << 200 << int(Qt::Key_PageDown) << 0 << 190;
        QTest::newRow("200 up") << 200 << int(Qt::Key_Up) << 0 << 200;
        QTest::newRow("0 page up") << 0 << int(Qt::Key_PageUp) << 0 << 10;
        QTest::newRow("shift up selects") << 12 << int(Qt::Key_Up) << int(Qt::ShiftModifier) << 12;
    }

    void sizeBoxKeysStepAsTheArrowsDo()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        Board b;
        b.window.setScreenFontSize(qint16(start));
        b.window.showScreenFontSize();
        b.window.UpdateKeyboard();
        auto *box = b.control<QLineEdit>("SelectSizeEditBox");
        box->setFocus();
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(b.window.screenFontSize()), expected);
        QCOMPARE(b.window.keyboardFont().size(), expected);
        QCOMPARE(box->text(), QString::number(expected));
        QVERIFY(b.window.phrase().isEmpty());
        QCOMPARE(QApplication::focusWidget(), box);
    }

    void sizeKeysOnlyInTheSizeBox()
    {
        Board b;
        b.key(5)->setFocus();
        QTest::keyClick(b.key(5), Qt::Key_Up);
        QTest::keyClick(b.key(5), Qt::Key_PageUp);
        QCOMPARE(int(b.window.screenFontSize()), 12);
    }

    void heldArrowRepeatsOnlyWhileOnIt()
    {
        board::SpinButton spin;
        spin.resize(21, 23);
        spin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&spin));
        QToolButton *up = spin.upArrow();
        QCOMPARE(up->geometry(), QRect(0, 0, 21, 11));
        QCOMPARE(spin.downArrow()->geometry(), QRect(0, 11, 21, 12));
        QSignalSpy ups(&spin, &board::SpinButton::upClicked);
        const QPoint on(10, 5);
        QTest::mousePress(up, Qt::LeftButton, {}, on);
        QCOMPARE(ups.count(), 0);
        QTRY_VERIFY(ups.count() >= 2);
        QTest::mouseMove(up, QPoint(10, 60));
        QMouseEvent away(QEvent::MouseMove, QPointF(10, 60), up->mapToGlobal(QPointF(10, 60)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(up, &away);
        QVERIFY(!up->isDown());
        const int held = ups.count();
        QTest::qWait(3 * board::SpinButton::RepeatMs);
        QCOMPARE(ups.count(), held);
        QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(10, 60));
        QCOMPARE(ups.count(), held);

        // A short click steps once, at the release; the right and middle buttons do nothing.
        QTest::mouseClick(up, Qt::LeftButton, {}, on);
        QCOMPARE(ups.count(), held + 1);
        QTest::mouseClick(up, Qt::RightButton, {}, on);
        QTest::mouseClick(up, Qt::MiddleButton, {}, on);
        QCOMPARE(ups.count(), held + 1);
    }
};

QTEST_MAIN(TestBoard)
#include "test_board.moc"
