// SPDX-License-Identifier: GPL-3.0-or-later
// Export's choice of the three things it does (paste into the word processor, paste into the
// window below, copy only), as its tool tip says and as it acts; and the paste key by window.
#include "board/glyphet_window.h"
#include "exporting/export_failures.h"
#include "exporting/window_below.h"
#include "platform/x11_window_below.h"
#include "support/fakes.h"
#include "word_link/conversation.h"
#include "word_link/word_link.h"

#include <QPushButton>
#include <QTest>

namespace {

class AnsweringConversation final : public word_link::Conversation
{
public:
    // Any number makes the connect succeed, which is all that open needs here; execute ignores it.
    std::optional<quint32> connectTo(const QString &, const QString &) override { return 1; }
    bool execute(const QByteArray &, quint32) override { return true; }
    void disconnectFromService() override {}
};

// Counts pastes instead of sending keys. The window is not owned and stays null until the case
// sets it, since the window is built with a pointer to this object and so comes later.
class CountingWindowBelow final : public exporting::WindowBelow
{
public:
    bool allowed = true;
    int pastes = 0;
    // Taken at the moment of the paste, because the window's state afterwards would not tell which
    // of the two came first.
    bool minimisedAtPaste = false;
    QWidget *window = nullptr;

    bool canPaste() const override { return allowed; }
    void paste(const QString &) override
    {
        ++pastes;
        minimisedAtPaste = window && window->isMinimized();
    }
};

} // namespace

class TestPasteBelow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportSaysAndDoesOneOfThree_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("toolTip");
        const QString wordProcessor = QStringLiteral("Copies the phrase and pastes it into the word processor");
        const QString below =
            QStringLiteral("Copies the phrase and pastes it into the window below (no word processor is linked)");
        const QString copyOnly =
            QStringLiteral("Copies the phrase to the clipboard (no word processor is linked; choose Link)");
        // The option is chosen and allowed here too, which shows that a link takes precedence over
        // the window below.
        QTest::newRow("linked: the word processor pastes") << true << true << true << wordProcessor;
        QTest::newRow("unlinked, chosen: the window below") << false << true << true << below;
        QTest::newRow("unlinked, not chosen: copy only") << false << false << true << copyOnly;
        QTest::newRow("chosen where the desktop refuses: copy only") << false << true << false << copyOnly;
    }

    void exportSaysAndDoesOneOfThree()
    {
        QFETCH(bool, linked);
        QFETCH(bool, chosen);
        QFETCH(bool, allowed);
        QFETCH(QString, toolTip);

        WindowStandIns standIns;
        standIns.options.below = chosen;
        CountingWindowBelow below;
        below.allowed = allowed;
        auto *conversation = new AnsweringConversation;
        auto *link = new word_link::WordLink(conversation, nullptr);
        // Deleting the link now deletes the conversation with it.
        conversation->setParent(link);
        if (linked)
            link->open();
        board::TGlyphet window(standIns.dialogs(), standIns.options, link, &below);
        // Set before the click, so that the paste can look at the window's state.
        below.window = &window;
        window.show();
        auto *exportButton = window.findChild<QPushButton *>(QStringLiteral("SendPhrase"));
        QCOMPARE(exportButton->toolTip(), toolTip);
        QCOMPARE(exportButton->accessibleDescription(), toolTip);

        window.setPhrase("abc");
        exportButton->click();
        // A paste below needs all three: no link, the option chosen, and a desktop that allows it.
        // Of the four rows only the second gives true; the first fails on the link, the third on
        // the option and the fourth on the desktop.
        const bool pastes = !linked && chosen && allowed;
        // The minimise, and the paste after it, follow the click's turn of the event loop.
        QTRY_VERIFY(window.isMinimized());
        // One more turn of the loop for a paste queued behind the minimise; without it a wrong
        // paste could come after the count was read.
        QCoreApplication::processEvents();
        QCOMPARE(below.pastes, pastes ? 1 : 0);
        QCOMPARE(below.minimisedAtPaste, pastes); // asked only once Glyphet is out of the way

        // The option as it changes: the tool tip follows at describeExport.
        standIns.options.below = !chosen;
        window.describeExport();
        // Only here does the option decide the outcome. With a link, or where the desktop refuses,
        // changing it selects nothing else, so no new text is demanded.
        if (!linked && allowed)
            QVERIFY(exportButton->toolTip() != toolTip);
    }

    void terminalsTakeTheirPasteKey_data()
    {
        QTest::addColumn<QByteArray>("wmClass");
        QTest::addColumn<int>("key");
        using Key = platform::X11WindowBelow::PasteKey;
        // The property holds two names with a NUL between them. The length is given because the
        // array would otherwise end at the NUL and lose the second name: 8 + 1 + 8 = 17.
        QTest::newRow("a Qt program") << QByteArray("receiver\0Receiver", 17) << int(Key::ControlV);
        QTest::newRow("a browser") << QByteArray("Navigator\0firefox-esr", 21) << int(Key::ControlV);
        QTest::newRow("GNOME's terminal")
            << QByteArray("gnome-terminal-server\0Gnome-terminal", 36) << int(Key::ControlShiftV);
        QTest::newRow("Konsole") << QByteArray("konsole\0konsole", 15) << int(Key::ControlShiftV);
        QTest::newRow("Xfce's terminal") << QByteArray("xfce4-terminal\0Xfce4-terminal", 29) << int(Key::ControlShiftV);
        QTest::newRow("xterm") << QByteArray("xterm\0XTerm", 11) << int(Key::ShiftInsert);
        QTest::newRow("uxterm") << QByteArray("uxterm\0UXTerm", 13) << int(Key::ShiftInsert);
        // A window without the property gets the ordinary paste key.
        QTest::newRow("no class") << QByteArray() << int(Key::ControlV);
    }

    void terminalsTakeTheirPasteKey()
    {
        QFETCH(QByteArray, wmClass);
        QFETCH(int, key);
        QCOMPARE(int(platform::X11WindowBelow::pasteKeyFor(wmClass)), key);
    }

    // A terminal runs a pasted line as a command once a line break follows it.
    void whatATerminalMayBeGiven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("safe");
        QTest::newRow("a phrase") << QStringLiteral("echo safe") << true;
        // Letters outside ASCII and a no-break space must pass, so the check cannot simply refuse
        // everything beyond ASCII.
        QTest::newRow("Greek and a no-break space") << QStringLiteral("\u03b1\u03b2\u00a0\u03b3") << true;
        QTest::newRow("a line break") << QStringLiteral("echo safe\ntouch PWNED\n") << false;
        QTest::newRow("a carriage return") << QStringLiteral("echo safe\r") << false;
        QTest::newRow("a tab") << QStringLiteral("a\tb") << false;
        // This sequence marks the end of a bracketed paste; inside the text it would make the
        // terminal take the rest as typed.
        QTest::newRow("an escape") << QStringLiteral("\x1b[201~") << false;
        // Control characters above ASCII count as well. The escape takes exactly four digits, so
        // the b after it is a letter of its own.
        QTest::newRow("next line, U+0085") << QStringLiteral("a\u0085b") << false;
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << false;
    }

    void whatATerminalMayBeGiven()
    {
        QFETCH(QString, text);
        QFETCH(bool, safe);
        QCOMPARE(exporting::safeForTerminal(text), safe);
    }

    // A paste below that did not happen is told, with the phrase left on the clipboard.
    void aPasteThatDidNotHappenIsTold()
    {
        RecordingNotifier notifier;
        exporting::ExportFailures failures(&notifier);
        // Success is silent; only a paste that failed is worth a notice.
        failures.tellPaste(exporting::PasteOutcome::Pasted);
        QVERIFY(notifier.notices.isEmpty());
        // Every outcome listed here must produce its own notice, so a new kind of failure belongs
        // in this list and in the two counts of 6 below.
        for (exporting::PasteOutcome outcome :
             {exporting::PasteOutcome::NoWindowFocused, exporting::PasteOutcome::OwnWindowFocused,
              exporting::PasteOutcome::NoXTest, exporting::PasteOutcome::NotAllowed,
              exporting::PasteOutcome::KeyRefused, exporting::PasteOutcome::UnsafeForTerminal})
            failures.tellPaste(outcome);
        QCOMPARE(notifier.notices.size(), 6);
        for (const QString &notice : std::as_const(notifier.notices))
            QVERIFY2(notice.startsWith("Export did not paste into the window below|")
                         && notice.endsWith("The phrase is on the clipboard: paste it by hand."),
                     qPrintable(notice));
        // A set drops duplicates, so a size of 6 means that no two outcomes share a notice number.
        QCOMPARE(QSet<exporting::Notifier::Notice>(notifier.numbers.begin(), notifier.numbers.end()).size(), 6);
    }
};

// Unlike the guiless tests, this one creates widgets and so needs a full application and a
// platform to show them on.
QTEST_MAIN(TestPasteBelow)
#include "test_paste_below.moc"
