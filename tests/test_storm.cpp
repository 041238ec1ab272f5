// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded storm of random input on the keyboard window, with its invariants checked after each event.
#include "app/application.h"
#include "board/glyphet_window.h"
#include "board/key_map.h"
#include "board/spin_button.h"
#include "form/font_faces.h"
#include "phrase/editing.h"
#include "preferences/preferences_dialog.h"
#include "support/app_driver.h"
#include "support/fakes.h"
#include "text/cp1252.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <deque>
#include <limits>
#include <optional>

namespace {

// Sends the keyboard window a long run of random events and holds it, after each one, against a
// small model of the phrase, the display, the captions and the font size. Storm::event notes the
// state, lets send choose an action that sets the phrase to expect, makes the window usable again
// and then compares. Faults met on the way, in signal handlers or inside an action, collect in
// m_stepFault until check reports them. All random choices come from one seeded generator, so a
// failure names its seed and the events that led to it.
constexpr quint32 DefaultSeed = 8;
constexpr int DefaultEvents = 3000;

// What X11 gives a press of the Delete key as its text.
const QString XDeleteText = QStringLiteral("\x7f");

// Base 0 takes the notation from the text: 16 and 0x10 give the same number. An unset, malformed
// or too large value gives the fallback.
quint32 envNumber(const char *name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok, 0);
    return ok ? value : fallback;
}

// The step an arrow may take from `before`: one towards the range 1 to 127, never further out.
qint16 stepped(qint16 before, bool up)
{
    // From 200, up stays at 200 and down gives 199; from -2, down stays at -2 and up gives -1.
    // Within the range it stops at 127 and at 1.
    if (up)
        return before >= 127 ? before : qint16(before + 1);
    return before <= 1 ? before : qint16(before - 1);
}

// One storm on one running application. Each event returns what it did, for the failure report.
class Storm
{
public:
    Storm(board::TGlyphet &board, RecordingBoxes &boxes, ScriptedChooser &chooser, quint32 seed)
        : m_board(board)
        , m_rng(seed)
        , m_boxes(boxes)
        , m_chooser(chooser)
    {
        m_spin = m_board.findChild<board::SpinButton *>(QStringLiteral("SelectSizeSpinButton"));
        m_display = m_board.display();
        // The model starts from the size the window shows; checkStep and check move it on from
        // there.
        m_size = m_board.screenFontSize();
        // Runs after the window's own handlers, so every single step of an arrow is checked.
        QObject::connect(m_spin, &board::SpinButton::upClicked, [this] { checkStep(true); });
        QObject::connect(m_spin, &board::SpinButton::downClicked, [this] { checkStep(false); });

        // The chooser's answers draw from the same generator as the events, so each time the
        // chooser is shown the later choices shift too.
        m_chooser.pick = [this](core::FontValue &font) { return pickFont(font); };
        m_modalTimer.setInterval(5);
        // A modal window blocks the action that opened it. The timer goes on ticking in that
        // window's own event loop, and so m_answer can work the window and let the action return.
        QObject::connect(&m_modalTimer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && m_answer)
                m_answer(modal);
        });
    }

    // Sends one random event and checks the invariants: what it did, and what broke (empty when
    // nothing did).
    std::pair<QString, QString> event()
    {
        m_before = m_board.phrase();
        // Without a value the phrase is not compared. An action that can tell the outcome sets it,
        // and sets m_displayFollows if the display must match as well.
        m_expected.reset();
        m_displayFollows = false;
        m_chooserShown = m_chooser.shown;
        const QString what = send();
        // Restoring comes before check, so a window that cannot be brought back is reported with
        // the event that caused it.
        m_stepFault += restoreWindow();
        return {what, check()};
    }

    // Lets go of whatever the storm still holds.
    void finish()
    {
        // A button or Shift left down would stay down for the toolkit and reach into the next
        // row's storm, which runs in the same process.
        if (m_rightHeld)
            QTest::mouseRelease(window(), Qt::RightButton, {}, centre(m_board.key(30)));
        if (m_shiftHeld)
            QTest::sendKeyEvent(QTest::Release, window(), Qt::Key_Shift, QString(), {});
    }

    int warnings() const { return int(m_boxes.warnings.size()); }
    // What the storm reached, so a run shows that it went to the edges.
    QString summary() const
    {
        return QStringLiteral("phrase at its 255 bytes after %1 events; %2 arrow steps; sizes %3 to %4; "
                              "%5 font choices; %6 warnings")
            .arg(m_full)
            .arg(m_steps)
            .arg(m_smallest)
            .arg(m_largest)
            .arg(m_chooser.shown)
            .arg(m_boxes.warnings.size());
    }

private:
    int roll(int n) { return int(m_rng.bounded(n)); }
    bool chance(int percent) { return roll(100) < percent; }
    template<typename T>
    const T &pick(std::initializer_list<T> items)
    {
        // The reference points into the caller's braced list, which lives only to the end of the
        // full expression; the result has to be used there or copied.
        return items.begin()[roll(int(items.size()))];
    }

    QWindow *window() const { return m_board.windowHandle(); }
    // Events go to the window and not to the control, so positions are mapped into the board's
    // coordinates.
    QPoint centre(QWidget *w) const { return w->mapTo(&m_board, w->rect().center()); }
    QPoint somewhereIn(QWidget *w)
    {
        // A control of zero width or height still gives roll a range of one; bounded needs a
        // positive limit.
        return w->mapTo(&m_board, QPoint(roll(qMax(1, w->width())), roll(qMax(1, w->height()))));
    }
    template<typename T = QWidget>
    T *child(const char *name) const
    {
        return m_board.findChild<T *>(QString::fromLatin1(name));
    }

    QWidget *randomKey() { return m_board.key(1 + roll(58)); }
    QWidget *randomPlace()
    {
        if (chance(60))
            return randomKey();
        return child(pick({"OutputMemo1", "BackgroundGreekPanel", "Panel1", "Panel2", "Upper", "Lower",
                           "RightToLeftCheckBox", "SelectSizeEditBox", "clientArea", "ProgramNameLabel"}));
    }

    void click(const QPoint &at) { QTest::mouseClick(window(), Qt::LeftButton, {}, at); }
    void click(QWidget *w) { click(centre(w)); }

    // The phrase a left click at `at` should leave, as the control under the pointer and the case
    // then shown give it.
    void expectClickAt(const QPoint &at)
    {
        // A click on anything without an effect on the phrase leaves it as it was; the cases below
        // replace this.
        m_expected = m_before;
        QWidget *under = m_board.childAt(at);
        // Export empties the phrase only when the display shows something. The display is asked
        // rather than the phrase, since typeIntoDisplay can make the two differ.
        if (under == child("Clr") || (under == child("SendPhrase") && !m_display->toPlainText().isEmpty())) {
            m_expected = QByteArray();
            m_displayFollows = true;
        }
        const bool rtl = m_board.rightToLeft();
        for (int number = 1; number <= 58; ++number) {
            if (m_board.key(number) != under)
                continue;
            // The order matters: character keys come from the key map, then Back and Space by
            // their numbers, and what remains is inert.
            if (const board::CharacterKey *k = board::key_map::find(number))
                m_expected = phrase::inserted(m_before, m_board.upperCase() ? k->upper : k->lower, rtl);
            else if (number == board::key_map::BackKey)
                m_expected = phrase::removed(m_before, rtl);
            else if (number == board::key_map::SpaceKey)
                m_expected = phrase::inserted(m_before, ' ', rtl);
            else
                return; // inert: no handler, the display keeps any direct edit
            m_displayFollows = true;
        }
    }

    void expectTyped(char character)
    {
        const bool rtl = m_board.rightToLeft();
        // While a backspace is pending, the next character is expected to take one away instead of
        // being added. The state is read before the key is sent, because the key may change it.
        m_expected =
            m_board.backspacePending() ? phrase::removed(m_before, rtl) : phrase::inserted(m_before, character, rtl);
        // With the focus in the display a key may also edit the display directly, so its text is
        // then not held against the phrase.
        m_displayFollows = QApplication::focusWidget() != m_display;
    }

    QString send()
    {
        // Shares in thousandths: key clicks have 280, typing 240, an arrow click 72. Holding an
        // arrow has just one, because it waits up to 699 ms in real time.
        const int r = roll(1000);
        if (r < 280)
            return leftClickOnKey();
        if (r < 340)
            return rightPress();
        if (r < 400)
            return rightRelease();
        if (r < 640)
            return typeKey();
        if (r < 700)
            return shift();
        if (r < 772)
            return arrowClick();
        if (r < 773)
            return arrowHold();
        if (r < 800)
            return leftClickElsewhere();
        if (r < 830)
            return fontButton();
        if (r < 840)
            return preferences();
        if (r < 850)
            return about();
        if (r < 880)
            return clear();
        if (r < 920)
            return exportPhrase();
        if (r < 950)
            return toggleRightToLeft();
        if (r < 985)
            return chooseCase();
        if (r < 990)
            return link();
        if (r < 995)
            return holdKey();
        return typeIntoDisplay();
    }

    // A held key repeats its press: letters and spaces fill the phrase up to its limit,
    // Backspace empties it one character per repeat.
    QString holdKey()
    {
        // From 20 to 319 repeats, so a long hold can pass the 255 bytes and run on against the
        // limit.
        const int repeats = 20 + roll(300);
        // Two of the four values type a w; Backspace and the space bar have one each.
        const int which = roll(4);
        const Qt::Key key = which == 0 ? Qt::Key_Backspace : which == 1 ? Qt::Key_Space : Qt::Key_W;
        const QString text = which == 0 ? QStringLiteral("\b") : which == 1 ? QStringLiteral(" ") : QStringLiteral("w");
        QByteArray expected = m_before;
        const bool rtl = m_board.rightToLeft();
        for (int i = 0; i < repeats; ++i) {
            // The model steps once per repeat, so the limit, or an empty phrase, is met at the
            // same repeat as in the window.
            expected =
                which == 0 ? phrase::removed(expected, rtl) : phrase::inserted(expected, char(text[0].unicode()), rtl);
            // The first press is an ordinary one; those after it are marked as automatic repeats.
            QTest::simulateEvent(window(), true, key, {}, text, i > 0);
        }
        QTest::simulateEvent(window(), false, key, {}, text, false);
        m_expected = expected;
        m_displayFollows = QApplication::focusWidget() != m_display;
        return QStringLiteral("'%1' held for %2 repeats")
            .arg(text == u'\b' ? QStringLiteral("\\b") : text)
            .arg(repeats);
    }

    QString leftClickOnKey()
    {
        const int number = 1 + roll(58);
        QWidget *key = m_board.key(number);
        const QPoint at = chance(80) ? centre(key) : somewhereIn(key);
        // Worked out before the click, since the click changes the phrase and can empty the
        // display that the expectation is read from.
        expectClickAt(at);
        click(at);
        return QStringLiteral("left click on BitBtn%1").arg(number);
    }

    QString rightPress()
    {
        QWidget *w = randomPlace();
        // No phrase is expected here, so check skips that comparison; the length, captions and
        // radio buttons are still checked. A second press may come while the first is still held.
        QTest::mousePress(window(), Qt::RightButton, {}, somewhereIn(w));
        m_rightHeld = true;
        return QStringLiteral("right press on %1").arg(w->objectName());
    }

    QString rightRelease()
    {
        QWidget *w = randomPlace();
        // The place is chosen anew, so the release often falls on another control than the press,
        // and it may come with no press before it.
        QTest::mouseRelease(window(), Qt::RightButton, {}, somewhereIn(w));
        m_rightHeld = false;
        return QStringLiteral("right release on %1").arg(w->objectName());
    }

    QString typeKey()
    {
        const int r = roll(100);
        if (r < 45) {
            static const char typed[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789;'[]\\,./`-=";
            // sizeof counts the closing zero byte, which must not be typed.
            const char c = typed[roll(int(sizeof typed) - 1)];
            expectTyped(c);
            QTest::keyClick(window(), c);
            return QStringLiteral("type '%1'").arg(QLatin1Char(c));
        }
        if (r < 60) {
            expectTyped(' ');
            QTest::keyClick(window(), Qt::Key_Space);
            return QStringLiteral("space bar");
        }
        if (r < 75) {
            // Unlike a typed character, Backspace is expected to remove one whether or not a
            // backspace is pending.
            m_expected = phrase::removed(m_before, m_board.rightToLeft());
            m_displayFollows = QApplication::focusWidget() != m_display;
            QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_Backspace, QStringLiteral("\b"), {});
            return QStringLiteral("Backspace");
        }
        if (r < 82) {
            // The text is the same as Backspace's but the key is H, so it is treated as a typed
            // character: inserted, unless a backspace is pending.
            expectTyped('\b');
            QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_H, QStringLiteral("\b"), Qt::ControlModifier);
            return QStringLiteral("Ctrl+H");
        }
        if (r < 92) {
            m_expected = m_before;
            const bool back = chance(30);
            QTest::keyClick(window(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            return back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab");
        }
        if (r < 96) {
            // Exit by Return on the focused Exit button would end the storm's window.
            if (QApplication::focusWidget() == child("Closebutton"))
                return QStringLiteral("(Return skipped on Exit)");
            // What Return does depends on the control with the focus, so no phrase is expected.
            QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_Return, QStringLiteral("\r"), {});
            return QStringLiteral("Return on %1").arg(QApplication::focusWidget()->objectName());
        }
        m_expected = m_before; // types no character; in the display it edits the display alone
        QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_Delete, XDeleteText, {});
        return QStringLiteral("Delete");
    }

    QString shift()
    {
        m_expected = m_before;
        const int r = roll(10);
        if (r < 4) {
            // If Shift is already down, a further press is sent as an automatic repeat, as a held
            // key would give it.
            QTest::simulateEvent(window(), true, Qt::Key_Shift, Qt::ShiftModifier, QString(), m_shiftHeld);
            m_shiftHeld = true;
            return QStringLiteral("Shift down");
        }
        // Sent even when Shift is not down, so that the window also meets a release without its
        // press.
        QTest::simulateEvent(window(), false, Qt::Key_Shift, {}, QString(), false);
        const bool matched = m_shiftHeld;
        m_shiftHeld = false;
        return matched ? QStringLiteral("Shift up") : QStringLiteral("Shift up, unmatched");
    }

    QPoint arrow(bool up) const
    {
        // The arrows lie one above the other, and a quarter of the height hits the middle of each:
        // at height 40 the points are y = 10 and y = 30.
        const int quarter = m_spin->height() / 4;
        return m_spin->mapTo(&m_board, QPoint(m_spin->width() / 2, up ? quarter : m_spin->height() - quarter));
    }

    QString arrowClick()
    {
        const bool up = chance(50);
        m_expected = m_before;
        // The size is not checked here; the button's signal calls checkStep during the click.
        QTest::mouseClick(window(), Qt::LeftButton, {}, arrow(up));
        return up ? QStringLiteral("up arrow") : QStringLiteral("down arrow");
    }

    QString arrowHold()
    {
        const bool up = chance(50);
        const int ms = 300 + roll(400);
        const bool releasedOn = chance(70);
        m_expected = m_before;
        QTest::mousePress(window(), Qt::LeftButton, {}, arrow(up));
        // The wait runs the event loop, so the button's repeats happen in it, and each one is
        // checked as a step of its own.
        QTest::qWait(ms);
        // Three times in ten the button is let go over the display, away from the arrow that took
        // the press.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, releasedOn ? arrow(up) : centre(m_display));
        return QStringLiteral("%1 arrow held %2 ms, released %3")
            .arg(up ? "up" : "down")
            .arg(ms)
            .arg(releasedOn ? "on it" : "off it");
    }

    QString leftClickElsewhere()
    {
        QWidget *w = child(pick({"OutputMemo1", "BackgroundGreekPanel", "Panel1", "Panel2", "SelectSizeEditBox",
                                 "clientArea", "ProgramNameLabel"}));
        QPoint at = somewhereIn(w);
        while (m_board.childAt(at) == child("Closebutton")) // Exit would end the storm's window
            at = somewhereIn(w);
        // The name chosen gives only an area. A key or button may lie over the point, so the
        // expectation goes by what is under the pointer.
        expectClickAt(at);
        click(at);
        return QStringLiteral("left click on %1").arg(w->objectName());
    }

    bool pickFont(core::FontValue &font)
    {
        // False is the answer of a user who cancels; the font is then left untouched.
        if (chance(30))
            return false;
        font.setName(
            pick<QString>({QStringLiteral("System"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("Standard Symbols PS"), QString(), QString(40, QLatin1Char('W'))}));
        // Sizes on both sides of the range are included on purpose: 0 and 128 lie just outside it,
        // 1 and 127 on its ends.
        font.setSize(pick({-3, 0, 1, 8, 12, 126, 127, 128, 200, 1 + roll(150)}));
        font.setBold(chance(30));
        font.setItalic(chance(30));
        font.setUnderline(chance(10));
        font.setStrikeOut(chance(10));
        // An invalid colour half the time; otherwise the mask keeps the 24 bits of red, green and
        // blue.
        font.setColor(chance(50) ? QColor() : QColor::fromRgb(m_rng.generate() & 0xFFFFFF));
        return true;
    }

    QString fontButton()
    {
        m_expected = m_before;
        click(child("FontButton"));
        return QStringLiteral("Font button");
    }

    // The toolkit forgets a held button when a modal window opens or the window is minimised; a
    // user lets go of it to use the menu, and after restoring the window.
    void letGoOfTheRightButton()
    {
        // Let go over the display and not over a character key, where a right release flips the
        // case.
        if (m_rightHeld)
            QTest::mouseRelease(window(), Qt::RightButton, {}, centre(m_display));
        m_rightHeld = false;
    }

    // Runs `answer` on the modal window that `open` shows, from inside its event loop.
    void withModal(const std::function<void(QWidget *)> &answer, const std::function<void()> &open)
    {
        letGoOfTheRightButton();
        // The answer has to be in place before open, which returns only once the modal window has
        // closed.
        m_answer = answer;
        m_modalTimer.start();
        open();
        m_modalTimer.stop();
        // The answer refers to locals of the calling action, so it is dropped before they go out
        // of scope.
        m_answer = {};
    }

    QString preferences()
    {
        m_expected = m_before;
        QString what = QStringLiteral("Preferences:");
        withModal(
            [this, &what](QWidget *modal) {
                auto *prefs = qobject_cast<preferences::TPreferences *>(modal);
                if (!prefs) {
                    what += QStringLiteral(" unexpected modal %1").arg(modal->objectName());
                    // Any other window is closed too, since the storm would otherwise wait in its
                    // event loop for ever.
                    modal->close();
                    return;
                }
                // 0 only closes the dialog, 1 edits a box, 2 edits a box and presses a Change
                // button, 3 only presses one; all but 0 then press OK.
                const int r = roll(4);
                if (r == 1 || r == 2) {
                    const char *box =
                        pick({"BaseFontEditBox", "BaseFontSizeEditBox", "ExportFontSizeEditBox", "ExportFontEditBox"});
                    // Each box may get any of these: nothing, a font's name, a text that is no
                    // number, or 300 characters.
                    const QString text = pick<QString>({QString(), QStringLiteral("Liberation Serif"),
                                                        QStringLiteral("x9"), QString(300, QLatin1Char('z'))});
                    prefs->findChild<QLineEdit *>(QString::fromLatin1(box))->setText(text);
                    what += QStringLiteral(" %1 := '%2'").arg(box, text.left(20));
                }
                if (r == 2 || r == 3) {
                    const char *change = pick({"ChangeExportFontButton", "ChangeWordProcessorFondButton"});
                    prefs->findChild<QPushButton *>(QString::fromLatin1(change))->click();
                    what += QStringLiteral(" %1").arg(change);
                }
                if (r != 0) {
                    prefs->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
                    what += QStringLiteral(" OK");
                }
                // Still open after case 0, or when OK did not close it; without reject the modal
                // loop would not end.
                if (prefs->isVisible()) {
                    prefs->reject();
                    what += QStringLiteral(" closed");
                }
            },
            [this] { child<QAction>("Preferences1")->trigger(); });
        return what;
    }

    QString about()
    {
        m_expected = m_before;
        const int how = roll(3);
        withModal(
            [how](QWidget *modal) {
                if (how == 0)
                    QTest::keyClick(modal, Qt::Key_Escape);
                else if (auto *ok = modal->findChild<QPushButton *>(QStringLiteral("BitBtn1")); ok && how == 1)
                    ok->click();
                // Does the closing for the third way, and also when Escape or the button did not
                // close the window.
                if (modal->isVisible())
                    modal->close();
            },
            [this] { child<QAction>("About1")->trigger(); });
        return QStringLiteral("About, closed by %1").arg(how == 0 ? "Escape" : how == 1 ? "OK" : "closing");
    }

    QString clear()
    {
        m_expected = QByteArray();
        m_displayFollows = true;
        click(child("Clr"));
        return QStringLiteral("Clear");
    }

    QString exportPhrase()
    {
        // Kept from before the click, because a successful export empties the display.
        const QString shown = m_display->toPlainText();
        const int warned = warnings();
        click(child("SendPhrase"));
        if (shown.isEmpty()) {
            m_expected = m_before;
            // Exactly one more warning: none and two are both faults.
            if (warnings() != warned + 1)
                m_stepFault += QStringLiteral(" no warning on an empty display;");
            return QStringLiteral("Export of an empty display");
        }
        m_expected = QByteArray();
        m_displayFollows = true;
        // The clipboard is to hold what the display showed, which after a direct edit may not be
        // the phrase.
        if (QGuiApplication::clipboard()->text() != shown)
            m_stepFault += QStringLiteral(" clipboard holds '%1', not '%2';")
                               .arg(QGuiApplication::clipboard()->text().left(40), shown.left(40));
        // The minimise follows the click's turn of the event loop.
        if (!QTest::qWaitFor([this] { return m_board.isMinimized(); }, 1000))
            m_stepFault += QStringLiteral(" not minimised;");
        return QStringLiteral("Export of %1 characters").arg(shown.size());
    }

    QString toggleRightToLeft()
    {
        // Changing the direction leaves the phrase alone; it matters to the edits that come later.
        m_expected = m_before;
        auto *box = child<QCheckBox>("RightToLeftCheckBox");
        click(box);
        return QStringLiteral("Right To Left click");
    }

    QString chooseCase()
    {
        m_expected = m_before;
        auto *radio = child<QRadioButton>(chance(50) ? "Upper" : "Lower");
        click(radio);
        return QStringLiteral("click on %1").arg(radio->objectName());
    }

    QString link()
    {
        m_expected = m_before;
        child<QAction>("Link")->trigger();
        return QStringLiteral("Link");
    }

    // Edits the display alone, as a user can: afterwards it may differ from the phrase.
    QString typeIntoDisplay()
    {
        m_expected.reset();
        m_display->setFocus();
        QTest::keyClick(window(), Qt::Key_Home);
        QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_Delete, XDeleteText, {});
        // With the rest selected, a key typed next into the display finds a selection to replace.
        QTest::keyClick(window(), Qt::Key_End, Qt::ShiftModifier);
        return QStringLiteral("first character deleted in the display, the rest selected");
    }

    // A minimised window gets no input: the user restores it, as after each export. A right
    // press on a text box opens its context menu, which the user dismisses.
    QString restoreWindow()
    {
        // A loop, because closing one popup can leave another open beneath it.
        while (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        // A closed window is not reopened: it is a fault, and showNormal would hide it.
        if (!m_board.isVisible())
            return QStringLiteral(" the keyboard window closed;");
        if (m_board.isMinimized() || !m_board.isActiveWindow()) {
            m_board.showNormal();
            m_board.activateWindow();
            if (!QTest::qWaitForWindowActive(&m_board))
                return QStringLiteral(" the keyboard window did not come back;");
            letGoOfTheRightButton();
        }
        return QString();
    }

    void checkStep(bool up)
    {
        const qint16 now = m_board.screenFontSize();
        // Each step is measured from the one before: a hold that goes 12, 13, 14 is checked as two
        // steps of one.
        if (now != stepped(m_size, up))
            m_stepFault += QStringLiteral(" %1 step from %2 gave %3;").arg(up ? "up" : "down").arg(m_size).arg(now);
        m_size = now;
        ++m_steps;
    }

    QString check()
    {
        QString fault;
        // The swap hands over the faults and empties the member, so the next event starts with
        // none.
        std::swap(fault, m_stepFault);
        const QByteArray now = m_board.phrase();
        // Counted for the summary, which shows whether the storm reached the limit at all.
        if (now.size() == phrase::MaxLength)
            ++m_full;
        if (now.size() > phrase::MaxLength)
            fault += QStringLiteral(" phrase of %1 bytes;").arg(now.size());
        if (m_expected && now != *m_expected)
            fault += QStringLiteral(" phrase '%1', expected '%2';")
                         .arg(QString::fromLatin1(now.toPercentEncoding()),
                              QString::fromLatin1(m_expected->toPercentEncoding()));
        // A typed Return puts a carriage return in the phrase; the display shows it as a line break.
        const QString shown = text::cp1252::toUnicode(now).replace(u'\r', u'\n');
        if (m_displayFollows && m_display->toPlainText() != shown)
            fault += QStringLiteral(" display '%1' differs from the phrase '%2';")
                         .arg(QString::fromLatin1(m_display->toPlainText().toUtf8().toPercentEncoding()),
                              QString::fromLatin1(now.toPercentEncoding()));

        const auto *upper = child<QRadioButton>("Upper");
        const auto *lower = child<QRadioButton>("Lower");
        // Exactly one of the two may be checked; equal states mean both or neither.
        if (upper->isChecked() == lower->isChecked())
            fault += QStringLiteral(" Upper and Lower both %1;").arg(upper->isChecked() ? "checked" : "unchecked");
        const bool up = m_board.upperCase();
        for (const board::CharacterKey &k : board::key_map::characterKeys()) {
            if (m_board.key(k.number)->text() != board::key_map::caption(up ? k.upper : k.lower)) {
                fault += QStringLiteral(" BitBtn%1 shows '%2' in %3 case;")
                             .arg(k.number)
                             .arg(m_board.key(k.number)->text(), up ? "upper" : "lower");
                // One wrong caption is enough: after a missed change of case nearly all of them
                // would be reported.
                break;
            }
        }

        const qint16 size = m_board.screenFontSize();
        // Arrow steps have already moved m_size along, so a difference left here came from
        // elsewhere. It is allowed only if the chooser was shown during this event.
        if (size != m_size && m_chooser.shown == m_chooserShown)
            fault += QStringLiteral(" ScreenFontSize went from %1 to %2 without a step or the Font button;")
                         .arg(m_size)
                         .arg(size);
        // The new size becomes the base for the next event, whether the chooser set it or it was a
        // fault.
        m_size = size;
        m_smallest = qMin(m_smallest, size);
        m_largest = qMax(m_largest, size);
        return fault;
    }

    board::TGlyphet &m_board;
    QRandomGenerator m_rng;
    RecordingBoxes &m_boxes;
    ScriptedChooser &m_chooser;
    board::SpinButton *m_spin = nullptr;
    QTextEdit *m_display = nullptr;
    QTimer m_modalTimer;
    // Set only while withModal runs; the timer does nothing without it.
    std::function<void(QWidget *)> m_answer;

    QByteArray m_before;
    // No value means that nothing is expected; an empty array means that the phrase must be empty.
    std::optional<QByteArray> m_expected;
    bool m_displayFollows = false;
    int m_chooserShown = 0;
    qint16 m_size = 0;
    QString m_stepFault;
    bool m_rightHeld = false;
    bool m_shiftHeld = false;
    int m_full = 0;
    int m_steps = 0;
    // Each starts at the far end of the type, so the first check sets both to a real size.
    qint16 m_smallest = std::numeric_limits<qint16>::max();
    qint16 m_largest = std::numeric_limits<qint16>::min();
};

} // namespace

class TestStorm : public QObject
{
    Q_OBJECT

    QTemporaryDir config;
    QTemporaryDir programs; // stand-ins for the word processor's command lines

private Q_SLOTS:
    void initTestCase()
    {
        form::font_faces::installSubstitutes();
        // The settings are read from and written to a temporary folder, never the user's own.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        // No bus: every open fails at once, and Export goes without a peer.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + config.filePath(QStringLiteral("no-bus")).toLocal8Bit());
        for (const char *name : {"Winword", "word"}) {
            QFile script(programs.filePath(QString::fromLatin1(name)));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\n");
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
        qputenv("PATH", programs.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    }

    // Through the window, as the pointer sends them: the toolkit gives every press and release
    // to the control that took the first press while it is held.
    void leftClickWhileTheRightButtonIsHeldClicksWhatIsUnderThePointer_data()
    {
        QTest::addColumn<QString>("rightOn");
        QTest::addColumn<QString>("leftOn");
        QTest::addColumn<QByteArray>("phrase");
        QTest::addColumn<bool>("upperWhileHeld");
        // The phrase starts as "x" in lower case. The right press on a character key flips to
        // upper case, so the left click adds S; from the display, further down, there is no flip
        // and it adds s.
        QTest::newRow("key, then another key") << "BitBtn30"
                                               << "BitBtn31" << QByteArray("xS") << true;
        QTest::newRow("back key, then the space key") << "BitBtn14"
                                                      << "BitBtn56" << QByteArray("x ") << true;
        QTest::newRow("display, then a key") << "OutputMemo1"
                                             << "BitBtn31" << QByteArray("xs") << false;
        QTest::newRow("panel, then Clear") << "Panel2"
                                           << "Clr" << QByteArray() << false;
        QTest::newRow("key, then the display") << "BitBtn30"
                                               << "OutputMemo1" << QByteArray("x") << true;
    }

    void leftClickWhileTheRightButtonIsHeldClicksWhatIsUnderThePointer()
    {
        QFETCH(QString, rightOn);
        QFETCH(QString, leftOn);
        QFETCH(QByteArray, phrase);
        QFETCH(bool, upperWhileHeld);
        // Declared before the board, which uses them, and so destroyed after it.
        WindowStandIns standIns;
        board::TGlyphet board(standIns.dialogs(), standIns.options);
        board.setLowerCase();
        board.show();
        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        board.setPhrase("x");
        auto at = [&board](const QString &name) {
            auto *w = board.findChild<QWidget *>(name);
            return w->mapTo(&board, w->rect().center());
        };
        QWindow *window = board.windowHandle();

        QTest::mousePress(window, Qt::RightButton, {}, at(rightOn));
        // An open menu would take the left click that follows.
        while (QWidget *popup = QApplication::activePopupWidget()) // a text box's context menu
            QTest::keyClick(popup, Qt::Key_Escape);
        QTest::mouseClick(window, Qt::LeftButton, {}, at(leftOn));
        QCOMPARE(board.phrase(), phrase);
        QCOMPARE(board.upperCase(), upperWhileHeld);
        QTest::mouseRelease(window, Qt::RightButton, {}, at(QStringLiteral("BitBtn30")));
        QCOMPARE(board.upperCase(), !upperWhileHeld); // released on a character key: flipped once more
        QCOMPARE(board.phrase(), phrase);
        // Nothing stays pressed: the next click on a key is an ordinary one.
        QTest::mouseClick(window, Qt::LeftButton, {}, at(QStringLiteral("BitBtn47")));
        QCOMPARE(board.phrase(), phrase + (board.upperCase() ? "B" : "b"));
    }

    // Delete edits the display alone, with the text X11 gives it.
    void deleteTypesNothing()
    {
        WindowStandIns standIns;
        board::TGlyphet board(standIns.dialogs(), standIns.options);
        board.show();
        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        board.setPhrase("abc");
        QTest::sendKeyEvent(QTest::Click, board.windowHandle(), Qt::Key_Delete, XDeleteText, {});
        QCOMPARE(board.phrase(), QByteArray("abc"));
        board.display()->setFocus();
        QTest::keyClick(board.windowHandle(), Qt::Key_Home);
        QTest::sendKeyEvent(QTest::Click, board.windowHandle(), Qt::Key_Delete, XDeleteText, {});
        QCOMPARE(board.phrase(), QByteArray("abc"));
        // The phrase keeps all three letters while the display has lost its first.
        QCOMPARE(board.display()->toPlainText(), QStringLiteral("bc"));
    }

    void stormKeepsTheInvariants_data()
    {
        // Each row runs its own storm: the seed plus the row's number.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<quint32>("row");
        QTest::newRow("defaults") << QByteArray() << 0u;
        // Sizes outside the arrows' range stay until a step moves them, and never further out.
        QTest::newRow("size 200, right to left")
            << QByteArray("[ScreenFontSize]\nSize=200\n[RightToLeft]\nChecked=1\n") << 1u;
        QTest::newRow("size -2") << QByteArray("[ScreenFontSize]\nSize=-2\n") << 2u;
    }

    void stormKeepsTheInvariants()
    {
        QFETCH(QByteArray, settings);
        QFETCH(quint32, row);
        const quint32 seed = envNumber("GLYPHET_STORM_SEED", DefaultSeed);
        const int events = int(envNumber("GLYPHET_STORM_EVENTS", DefaultEvents));
        QFile file(config.filePath(QStringLiteral("Glyphet.Ini")));
        // Truncated so that nothing of the row before is left, and written before the application
        // is made, since that is when the settings must be there.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(settings);
        file.close();

        // The fakes are declared ahead of the application, which holds pointers to them, and so
        // outlive it.
        RecordingBoxes boxes;
        ScriptedChooser chooser;
        app::GlyphetApplication app({.messageBoxes = &boxes, .fontChooser = &chooser});
        startAndShow(app);

        // With the default seed the rows run on 8, 9 and 10. The report names the seed without the
        // row: setting it and running the same row gives the same storm.
        Storm storm(app.glyphet(), boxes, chooser, seed + row);
        std::deque<QString> recent;
        for (int i = 0; i < events; ++i) {
            const auto [what, fault] = storm.event();
            recent.push_back(QStringLiteral("%1: %2").arg(i).arg(what));
            // Only the last twelve events are kept for the report.
            if (recent.size() > 12)
                recent.pop_front();
            if (!fault.isEmpty()) {
                const QStringList last(recent.begin(), recent.end());
                QFAIL(qPrintable(QStringLiteral("GLYPHET_STORM_SEED=%1: event %2 broke an invariant:%3\n  %4")
                                     .arg(seed)
                                     .arg(i)
                                     .arg(fault, last.join(QStringLiteral("\n  ")))));
            }
        }
        // Needed before the window goes, as the releases are sent to it.
        storm.finish();
        qInfo("%s", qPrintable(storm.summary()));
        QVERIFY(app.glyphet().isVisible());
    }
};

QTEST_MAIN(TestStorm)
#include "test_storm.moc"
