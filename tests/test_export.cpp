// SPDX-License-Identifier: GPL-3.0-or-later
// Export and the Link command end to end: the keyboard window, a private bus and glyphet-peer.
#include "app/application.h"
#include "board/glyphet_window.h"
#include "preferences/preferences_dialog.h"
#include "support/app_driver.h"
#include "support/bus_peer.h"
#include "support/fakes.h"
#include "word_link/word_link.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// Four visible characters, a backslash, x, 0 and 0, not a null byte: a peer run with --raw lists
// each command with this ending.
const QString Zero = QStringLiteral("\\x00");

} // namespace

// One session serves the whole class: its bus address goes to each Peer, and its record of started
// programs is what started() reads. A test that wants an answer at start-up must have its peer
// serving before startAndShow, because the application opens the link while starting.
class TestExport : public QObject
{
    Q_OBJECT

    ExportSession session;

    QString started() { return session.started(); }

    // Goes through the window's own key buttons, so phrase and display fill as they do for a user;
    // keys 30 and 47 give "ab".
    static void type(app::GlyphetApplication &app, std::initializer_list<int> keys)
    {
        for (int n : keys)
            app.glyphet().key(n)->click();
    }

    static QPushButton *exportButton(app::GlyphetApplication &app)
    {
        return app.glyphet().findChild<QPushButton *>(QStringLiteral("SendPhrase"));
    }

private Q_SLOTS:
    // start() returns what is missing as text, and empty means ready. A failure here keeps Qt Test
    // from running the test functions.
    void initTestCase()
    {
        const QString missing = session.start();
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void cleanupTestCase() { session.stop(); }

    // Runs before each test function, so started() holds only that test's command lines and the
    // isEmpty() checks mean something.
    void init() { session.clearStarts(); }

    void exportSendsTheThreeCommandsAndCopiesTheDisplay()
    {
        Peer peer(session.busAddress(), {"--raw"});
        QVERIFY(peer.waitServing());
        app::GlyphetApplication app;
        startAndShow(app, [](preferences::TPreferences &prefs) {
            // Typed into the boxes and closed without OK: Export sends the boxes' texts, but
            // the typeface of the keyboard font, not of the export name box.
            prefs.findChild<QLineEdit *>(QStringLiteral("ExportFontEditBox"))->setText(QStringLiteral("Ignored"));
            // Not a number, yet the box's text goes out unchanged, as the first command's "2x"
            // shows.
            prefs.findChild<QLineEdit *>(QStringLiteral("ExportFontSizeEditBox"))->setText(QStringLiteral("2x"));
            prefs.findChild<QLineEdit *>(QStringLiteral("BaseFontEditBox"))
                ->setText(QStringLiteral("Liberation Serif"));
        });
        QVERIFY(app.glyphet().link()->isConnected());
        // The peer answered the open, so no command line was run.
        QVERIFY(started().isEmpty());

        type(app, {30, 47});
        exportButton(app)->click();
        // Clipboard, phrase and display are settled when click() returns; the minimising and the
        // peer's lines come later, hence the QTRY checks below.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
        QVERIFY(app.glyphet().phrase().isEmpty());
        QCOMPARE(app.glyphet().display()->toPlainText(), QString());
        QTRY_VERIFY(app.glyphet().isMinimized());
        QTRY_COMPARE(peer.lines().size(), 3);
        // The order matters: set the export font, paste, then go back to the base font for what is
        // typed next.
        QCOMPARE(peer.lines(),
                 QStringList(
                     {"[Font \"System\",2x]" + Zero, "[EditPaste]" + Zero, "[Font \"Liberation Serif\",12]" + Zero}));
    }

    void exportGoesByTheDisplayAndWarnsWhenItIsEmpty()
    {
        // Declared before the application, which keeps a pointer to it, so it is destroyed after
        // it.
        RecordingBoxes boxes;
        app::GlyphetApplication app({.messageBoxes = &boxes});
        startAndShow(app);
        // A marker: if the refused export touched the clipboard, this text would be gone.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        type(app, {30});
        app.glyphet().display()->clear(); // edited away directly: the phrase still holds "a"
        exportButton(app)->click();
        QCOMPARE(boxes.warnings, QStringList{QStringLiteral("You cannot export without a phrase to send!")});
        QCOMPARE(app.glyphet().phrase(), QByteArray("a"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(!app.glyphet().isMinimized());

        // Without a word processor Export still copies, empties and minimises, silently; the
        // text goes as the display holds it, a no-break space included.
        app.glyphet().display()->setPlainText(QStringLiteral("edited\u00A0x"));
        exportButton(app)->click();
        // Still the one warning from the refused export above.
        QCOMPARE(boxes.warnings.size(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("edited\u00A0x"));
        // The phrase still held "a" from before, so Export empties it even when the text sent came
        // from the display alone.
        QVERIFY(app.glyphet().phrase().isEmpty());
        QTRY_VERIFY(app.glyphet().isMinimized());
    }

    void unansweredOpensStartTheirCommandLines()
    {
        // No peer is serving here, so both opens go unanswered.
        app::GlyphetApplication app;
        startAndShow(app);
        QVERIFY(!app.glyphet().link()->isConnected());
        // At start-up the service application is empty: "Winword " (one word, no arguments).
        QTRY_COMPARE(started(), QStringLiteral("Winword 0\n"));
        app.glyphet().findChild<QAction *>(QStringLiteral("Link"))->trigger();
        // The record grows: the start-up line stays and Link adds its own, with a different
        // program name.
        QTRY_COMPARE(started(), QStringLiteral("Winword 0\nword 0\n"));
    }

    void thePeerLeavingDropsTheLinkAndLinkReopensIt()
    {
        RecordingBoxes boxes;
        // Held by pointer so that a second peer can take its place within the test.
        auto peer = std::make_unique<Peer>(session.busAddress(), QStringList());
        QVERIFY(peer->waitServing());
        app::GlyphetApplication app({.messageBoxes = &boxes});
        startAndShow(app);
        QVERIFY(app.glyphet().link()->isConnected());
        peer->send("quit");
        QVERIFY(peer->waitGone());
        // The process has ended, but the application learns of it only through its event loop.
        QTRY_VERIFY(!app.glyphet().link()->isConnected());
        QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());

        // The new Peer is built before the old object is destroyed; waitGone() above has already
        // seen the old process end.
        peer = std::make_unique<Peer>(session.busAddress(), QStringList());
        QVERIFY(peer->waitServing());
        app.glyphet().findChild<QAction *>(QStringLiteral("Link"))->trigger();
        // Checked without waiting: the open has its answer before trigger() returns.
        QVERIFY(app.glyphet().link()->isConnected());
        QVERIFY(started().isEmpty());
    }

    void exitClosesTheLinkForGood()
    {
        Peer peer(session.busAddress(), {});
        QVERIFY(peer.waitServing());
        app::GlyphetApplication app;
        startAndShow(app);
        QVERIFY(app.glyphet().link()->isConnected());
        app.glyphet().findChild<QPushButton *>(QStringLiteral("Closebutton"))->click();
        // The window's side is closed at once, while the peer logs the end a little later.
        QVERIFY(!app.glyphet().link()->isConnected());
        QTRY_VERIFY(peer.log().contains(QLatin1String("ended its conversation")));
        // The peer is still there to answer, so a link that stays closed shows that the window
        // itself no longer opens one.
        app.glyphet().LinkClick();
        QVERIFY(!app.glyphet().link()->isConnected());
        QVERIFY(started().isEmpty());
    }
};

QTEST_MAIN(TestExport)
#include "test_export.moc"
