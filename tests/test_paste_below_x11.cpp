// SPDX-License-Identifier: GPL-3.0-or-later
// Export into the window below on X11, with a window manager (scripts/with-window-manager): the
// phrase reaches another program's rich text box with its face and size, and xterm; nothing is
// sent with the option off, to Glyphet's own window, or when no window takes the focus; a
// Shift held down is released for the paste key and held again after it.
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "paste_receiver.h"
#include "platform/x11_window_below.h"
#include "support/fakes.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// An xterm whose shell writes the first `bytes` it is given into `out`, waited for until it has
// the focus openbox gives a new window.
enum class Xterm { Missing, Unfocused, Ready };
Xterm startXterm(QProcess &xterm, const QString &out, int bytes)
{
    xterm.start(QStringLiteral("xterm"),
                {QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("stty raw -echo; head -c %1 > '%2'").arg(bytes).arg(out)});
    if (!xterm.waitForStarted())
        return Xterm::Missing;
    const QStringList focused{QStringLiteral("-c"),
                              QStringLiteral("xprop -id \"$(xdotool getactivewindow)\" WM_CLASS | grep -q XTerm")};
    if (!QTest::qWaitFor([&focused] { return QProcess::execute(QStringLiteral("sh"), focused) == 0; }, 10000))
        return Xterm::Unfocused;
    QTest::qWait(300); // the shell's stty
    return Xterm::Ready;
}

void activate(WId window)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)}),
             0);
}

} // namespace

class TestPasteBelowX11 : public QObject
{
    Q_OBJECT

    QProcess receiver;
    WId receiverWindow = 0;
    Display *display = nullptr;

    struct Export {
        QList<platform::X11WindowBelow::Outcome> outcomes;
        QByteArray wmClass;
    };

    // Shows a keyboard window over the window below, exports "abgd" in Standard Symbols PS at
    // 20 points from it, and waits until the window below has given its answer.
    Export exportPhrase(bool chosen, const std::function<void()> &beforeExport = {})
    {
        Export result;
        WindowStandIns standIns;
        standIns.options.below = chosen;
        standIns.options.font = core::FontValue(QStringLiteral("Standard Symbols PS"), 0);
        standIns.options.font.setSize(20);
        standIns.options.boxes = {QStringLiteral("Base"), QStringLiteral("12"), QStringLiteral("20")};
        auto below = platform::X11WindowBelow::onThisDisplay();
        if (!below || !below->canPaste()) {
            qWarning("no X11 window below with XTest");
            return result;
        }
        board::TGlyphet window(standIns.dialogs(), standIns.options, nullptr, below.get());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return result;
        activate(window.winId());
        if (!QTest::qWaitForWindowActive(&window))
            return result;
        window.FormActivate();
        window.setPhrase("abgd");
        if (beforeExport)
            beforeExport();
        QSignalSpy finished(below.get(), &platform::X11WindowBelow::finished);
        window.findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();
        finished.wait(platform::X11WindowBelow::FocusWaitMs + 1000);
        for (const QList<QVariant> &signal : finished)
            result.outcomes << signal.at(0).value<platform::X11WindowBelow::Outcome>();
        if (!finished.isEmpty())
            result.wmClass = finished.at(0).at(1).toByteArray();
        QTest::qWait(200); // the paste's clipboard request, served by this loop
        return result;
    }

    bool keyDown(KeySym symbol)
    {
        char down[32] = {};
        XQueryKeymap(display, down);
        const KeyCode code = XKeysymToKeycode(display, symbol);
        return down[code / 8] & (1 << (code % 8));
    }

    void pressKey(KeySym symbol, bool down)
    {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down, CurrentTime);
        XSync(display, False);
    }

private Q_SLOTS:
    void initTestCase()
    {
        form::font_faces::installSubstitutes();
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        display = XOpenDisplay(nullptr);
        QVERIFY(display);
        receiver.start(QStringLiteral(GLYPHET_PASTE_RECEIVER), {});
        QVERIFY(receiver.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(receiver.canReadLine(), 10000);
        const QString ready = linesOf(receiver).value(0);
        QVERIFY2(ready.startsWith(u"ready "), qPrintable(ready));
        receiverWindow = ready.mid(6).toULongLong();
    }

    void cleanupTestCase()
    {
        receiver.closeWriteChannel();
        receiver.waitForFinished(5000);
        if (display)
            XCloseDisplay(display);
    }

    void init()
    {
        activate(receiverWindow);
        receiver.write("clear\n");
        QTest::qWait(100);
        linesOf(receiver);
    }

    // The HTML flavour lands, in the export face at the export size, through Ctrl+V alone.
    void theWindowBelowTakesThePhraseInItsFont()
    {
        const Export done = exportPhrase(true);
        QCOMPARE(done.outcomes, QList{platform::X11WindowBelow::Outcome::Pasted});
        QVERIFY2(done.wmClass.endsWith(QByteArray("\0Paste_receiver", 15)) || done.wmClass.contains("receiver"),
                 done.wmClass.constData());
        QStringList lines;
        QTRY_VERIFY2(
            !(lines += linesOf(receiver)).filter(QStringLiteral("text abgd\tStandard Symbols PS\t20")).isEmpty(),
            qPrintable(lines.join(u'|')));
    }

    // A Shift the user holds is let go for Ctrl+V (Ctrl+Shift+V is no paste here) and held again.
    void aHeldShiftIsReleasedAndRestored()
    {
        const Export done = exportPhrase(true, [this] { pressKey(XK_Shift_L, true); });
        const bool heldAfter = keyDown(XK_Shift_L);
        pressKey(XK_Shift_L, false);
        QCOMPARE(done.outcomes, QList{platform::X11WindowBelow::Outcome::Pasted});
        QVERIFY(heldAfter);
        QTRY_VERIFY(receiver.canReadLine());
        QTest::qWait(100);
        const QStringList lines = linesOf(receiver);
        QVERIFY2(lines.contains(QStringLiteral("key %1 %2").arg(Qt::Key_V).arg(int(Qt::ControlModifier))),
                 qPrintable(lines.join(u'|')));
        QVERIFY2(!lines.filter(QStringLiteral("text abgd")).isEmpty(), qPrintable(lines.join(u'|')));
    }

    void nothingIsSentWithTheOptionOff()
    {
        const Export done = exportPhrase(false);
        QVERIFY(done.outcomes.isEmpty());
        QTest::qWait(platform::X11WindowBelow::FocusWaitMs);
        QCOMPARE(linesOf(receiver), QStringList());
    }

    // Another of Glyphet's windows is below: it takes the focus, and no key goes to it.
    void nothingGoesToGlyphetsOwnWindow()
    {
        QTextEdit own;
        own.setWindowTitle(QStringLiteral("Glyphet's own"));
        own.show();
        QVERIFY(QTest::qWaitForWindowExposed(&own));
        activate(own.winId());
        const Export done = exportPhrase(true);
        QCOMPARE(done.outcomes, QList{platform::X11WindowBelow::Outcome::OwnWindowFocused});
        QCOMPARE(own.toPlainText(), QString());
        QCOMPARE(linesOf(receiver), QStringList());
    }

    // The receiver minimised too: nothing takes the focus, and nothing is sent.
    void nothingIsSentWhenNoWindowTakesTheFocus()
    {
        QCOMPARE(QProcess::execute(
                     QStringLiteral("xdotool"),
                     {QStringLiteral("windowminimize"), QStringLiteral("--sync"), QString::number(receiverWindow)}),
                 0);
        const Export done = exportPhrase(true);
        activate(receiverWindow);
        QVERIFY2(done.outcomes == QList{platform::X11WindowBelow::Outcome::NoWindowFocused},
                 done.wmClass.toHex().constData());
        QCOMPARE(linesOf(receiver), QStringList());
    }

    // xterm takes Shift+Insert, which pastes the selection Export fills with the phrase's text.
    void xtermTakesThePlainText()
    {
        QTemporaryDir folder;
        const QString out = folder.filePath(QStringLiteral("typed"));
        QProcess xterm;
        const Xterm up = startXterm(xterm, out, 4);
        if (up == Xterm::Missing)
            QSKIP("xterm is missing (scripts/setup installs it)");
        QVERIFY2(up == Xterm::Ready, "xterm never had the focus");
        const Export done = exportPhrase(true);
        QCOMPARE(done.outcomes, QList{platform::X11WindowBelow::Outcome::Pasted});
        QVERIFY2(done.wmClass.contains("XTerm"), done.wmClass.constData());
        // This loop serves the selection xterm asks for: wait with it running.
        QTRY_COMPARE_WITH_TIMEOUT(xterm.state(), QProcess::NotRunning, 5000);
        QFile typed(out);
        QVERIFY(typed.open(QIODevice::ReadOnly));
        QCOMPARE(typed.readAll(), QByteArray("abgd"));
    }

    // A terminal is never given a line break: the paste is refused, and the terminal gets nothing.
    void aTerminalGetsNoLineBreak()
    {
        QTemporaryDir folder;
        const QString out = folder.filePath(QStringLiteral("typed"));
        QProcess xterm;
        const Xterm up = startXterm(xterm, out, 1);
        if (up == Xterm::Missing)
            QSKIP("xterm is missing (scripts/setup installs it)");
        QVERIFY2(up == Xterm::Ready, "xterm never had the focus");
        auto below = platform::X11WindowBelow::onThisDisplay();
        QVERIFY(below && below->canPaste());
        QSignalSpy finished(below.get(), &platform::X11WindowBelow::finished);
        below->paste(QStringLiteral("echo safe\ntouch PWNED\n"));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).value<platform::X11WindowBelow::Outcome>(),
                 platform::X11WindowBelow::Outcome::UnsafeForTerminal);
        QVERIFY(finished.at(0).at(1).toByteArray().contains("XTerm"));
        QTest::qWait(500);
        QCOMPARE(xterm.state(), QProcess::Running);
        QVERIFY(!QFile::exists(out) || QFileInfo(out).size() == 0);
        xterm.kill();
        xterm.waitForFinished();
    }
};

QTEST_MAIN(TestPasteBelowX11)
#include "test_paste_below_x11.moc"
