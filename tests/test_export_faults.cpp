// SPDX-License-Identifier: GPL-3.0-or-later
// Export and the link as the whole application sees them when the word processor misbehaves.
#include "app/application.h"
#include "board/glyphet_window.h"
#include "exporting/commands.h"
#include "exporting/export_failures.h"
#include "preferences/preferences_dialog.h"
#include "support/app_driver.h"
#include "support/bus_peer.h"
#include "support/fakes.h"
#include "word_link/word_link.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

class TestExportFaults : public QObject
{
    Q_OBJECT

    ExportSession session;

    QString started() { return session.started(); }

    static void restore(board::TGlyphet &board)
    {
        board.showNormal();
        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));
    }

    // Clicks the keys, then Export; checks what must hold the moment the click has returned, and
    // that the window is minimised then.
    static void exportKeys(board::TGlyphet &board, std::initializer_list<int> keys, const QString &text)
    {
        for (int n : keys)
            board.key(n)->click();
        board.findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QCOMPARE(board.display()->toPlainText(), QString());
        QVERIFY(board.phrase().isEmpty());
        // A moment later: the minimise waits for the clipboard's first requests to be served.
        QTRY_VERIFY(board.isMinimized());
    }

    static QAction *linkCommand(board::TGlyphet &board) { return board.findChild<QAction *>(QStringLiteral("Link")); }

private Q_SLOTS:
    void initTestCase()
    {
        const QString missing = session.start();
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void cleanupTestCase() { session.stop(); }

    void init() { session.clearStarts(); }

    // Export sends without waiting: the window is minimised and emptied as soon as the click
    // returns, and serves the next export at once, while the peer still sits on the first. A
    // peer that has answered nothing for a while is said to be starting, once.
    void exportNeverWaitsForThePeer_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("late");
        QTest::newRow("never answers") << QStringList{"--no-execute-reply"} << true;
        // Late, but within the time an open waits for its answer, and before the user is told.
        QTest::newRow("answers slowly") << QStringList{"--delay-ms", "1500"} << false;
    }

    void exportNeverWaitsForThePeer()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, late);
        RecordingBoxes boxes;
        RecordingNotifier notifier;
        Peer peer(session.busAddress(), options);
        QVERIFY(peer.waitServing());
        app::GlyphetApplication app({.messageBoxes = &boxes, .notifier = &notifier});
        startAndShow(app);
        board::TGlyphet &board = app.glyphet();
        QVERIFY(board.link()->isConnected());

        exportKeys(board, {30, 47}, QStringLiteral("ab"));
        restore(board);
        exportKeys(board, {45}, QStringLiteral("c"));
        QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
        QVERIFY(board.link()->isConnected());
        QTRY_COMPARE(peer.lines().size(), 6);
        QCOMPARE(peer.lines().at(1), QStringLiteral("[EditPaste]"));
        QCOMPARE(peer.lines().at(4), QStringLiteral("[EditPaste]"));
        QVERIFY(board.link()->isConnected());
        QTest::qWait(word_link::WordLink::LateAnswerMs + 500);
        QCOMPARE(notifier.passing.size(), late ? 1 : 0);
        QVERIFY(notifier.notices.isEmpty());
    }

    // The word processor going away mid-export is not told then (the window is minimised, the
    // phrase on the clipboard); the next export says so and starts it again, as start-up does.
    void peerLeavingMidExportIsToldByTheNextExport()
    {
        RecordingBoxes boxes;
        RecordingNotifier notifier;
        Peer peer(session.busAddress(), {"--quit-after", "1"});
        QVERIFY(peer.waitServing());
        app::GlyphetApplication app({.messageBoxes = &boxes, .notifier = &notifier});
        startAndShow(app);
        board::TGlyphet &board = app.glyphet();
        QVERIFY(board.link()->isConnected());

        exportKeys(board, {30, 47}, QStringLiteral("ab"));
        QVERIFY(peer.waitGone());
        QTRY_VERIFY(!board.link()->isConnected());
        QCOMPARE(peer.lines(), QStringList{QStringLiteral("[Font \"System\",12]")});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
        QTest::qWait(2 * exporting::ExportFailures::GatherMs);
        QVERIFY(notifier.notices.isEmpty());

        restore(board);
        exportKeys(board, {45}, QStringLiteral("c"));
        QTRY_COMPARE(notifier.notices,
                     QStringList{"Export did not reach the document|The word processor has "
                                 "closed. The phrase is on the clipboard."});
        QTRY_VERIFY2(started().startsWith("word "), qPrintable(started()));
        QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
    }

    // A burst of Terminated ends the conversation it was meant for, and the Link command opens
    // one new conversation that the rest of the burst does not end.
    void floodOfTerminatedEndsTheLinkAndLinkReconnectsOnce()
    {
        RecordingBoxes boxes;
        Peer peer(session.busAddress(), {});
        QVERIFY(peer.waitServing());
        app::GlyphetApplication app({.messageBoxes = &boxes});
        startAndShow(app);
        board::TGlyphet &board = app.glyphet();
        QVERIFY(board.link()->isConnected());

        peer.send("terminate 500");
        QTRY_VERIFY(!board.link()->isConnected());
        linkCommand(board)->trigger();
        QVERIFY(board.link()->isConnected());
        QTRY_COMPARE(peer.count(QStringLiteral("accepted")), 2);

        exportKeys(board, {30}, QStringLiteral("a"));
        // Its answer comes after every Terminated the peer sent before accepting again.
        QSignalSpy answered(board.link(), &word_link::WordLink::allAnswered);
        QVERIFY(board.link()->execute(exporting::pasteCommand()));
        QTRY_VERIFY(!answered.isEmpty());
        QVERIFY(board.link()->isConnected());
        QTRY_COMPARE(peer.lines().size(), 4);
        QCOMPARE(peer.count(QStringLiteral("accepted")), 2);
        QVERIFY(started().isEmpty());
        QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
    }

    // Start-up waits for the answer to Connect only so long: the keyboard window still comes.
    void startUpWithAPeerThatNeverAnswersReachesTheKeyboard()
    {
        RecordingBoxes boxes;
        Peer peer(session.busAddress(), {"--no-reply"});
        QVERIFY(peer.waitServing());
        app::GlyphetApplication app({.messageBoxes = &boxes});
        startAndShow(app);
        board::TGlyphet &board = app.glyphet();
        QVERIFY(board.isVisible());
        QVERIFY(!board.link()->isConnected());
        QTRY_COMPARE(started(), QStringLiteral("Winword 0\n"));
        QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());

        // The window works, and Export without a conversation still copies.
        exportKeys(board, {30}, QStringLiteral("a"));
    }
};

QTEST_MAIN(TestExportFaults)
#include "test_export_faults.moc"
