// SPDX-License-Identifier: GPL-3.0-or-later
// Pastes into the phrase display on a real X display, where the clipboard and the primary
// selection can have no owner at all.
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "support/started_board.h"
#include "text/cp1252.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

enum class Paste { CtrlV, ShiftInsert, MiddleClick };

// Pastes the way a user does; the middle click lands past the end of the text.
void paste(board::PhraseDisplay *display, Paste how)
{
    switch (how) {
    case Paste::CtrlV: // with the text X11 gives it
        QTest::sendKeyEvent(QTest::Press, display, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Release, display, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
        break;
    case Paste::ShiftInsert:
        QTest::keyClick(display, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Paste::MiddleClick: {
        QWidget *viewport = display->viewport();
        QTest::mouseClick(viewport, Qt::MiddleButton, {}, viewport->rect().bottomRight() - QPoint(4, 4));
        break;
    }
    }
}

QClipboard::Mode modeOf(Paste how)
{
    return how == Paste::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
}

// Ctrl+V is also the typed character 0x16, which goes into the phrase as every typed byte does.
QByteArray typedBy(Paste how)
{
    return how == Paste::CtrlV ? QByteArray("\x16") : QByteArray();
}

// The window as start-up shows it, with "ab" typed and the display focused.
struct Board : StartedBoard {
    Board()
    {
        for (int key : {30, 47}) // "ab"
            window.key(key)->click();
        window.display()->setFocus();
    }
    QString phraseText() const { return text::cp1252::toUnicode(window.phrase()); }
};

} // namespace

class TestPhraseDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        form::font_faces::installSubstitutes();
        QVERIFY2(QGuiApplication::clipboard()->supportsSelection(), "needs an X display");
    }

    void cleanup()
    {
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }

    void pastes_data()
    {
        QTest::addColumn<Paste>("how");
        QTest::addColumn<bool>("owned");
        QTest::newRow("Ctrl+V, no owner") << Paste::CtrlV << false;
        QTest::newRow("Shift+Insert, no owner") << Paste::ShiftInsert << false;
        QTest::newRow("middle click, no owner") << Paste::MiddleClick << false;
        QTest::newRow("Ctrl+V") << Paste::CtrlV << true;
        QTest::newRow("Shift+Insert") << Paste::ShiftInsert << true;
        QTest::newRow("middle click") << Paste::MiddleClick << true;
    }

    // Without an owner the toolkit's own paste crashed; a paste from a real owner edits the
    // display alone, at its caret, and the next edit of the phrase shows the phrase again.
    void pastes()
    {
        QFETCH(Paste, how);
        QFETCH(bool, owned);
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Clearing gives up the ownership: nobody owns the clipboard or the selection then.
        clipboard->clear(QClipboard::Clipboard);
        clipboard->clear(QClipboard::Selection);
        // A phrase is one line: a paste that would run commands in a terminal loses its line
        // breaks, tabs and control characters.
        if (owned)
            clipboard->setText(QStringLiteral("echo safe\r\ntouch\tPWNED\n\x1b[0m\u2028x"), modeOf(how));
        Board b;

        paste(b.window.display(), how);
        const QByteArray phrase = "ab" + typedBy(how);
        QCOMPARE(b.window.phrase(), phrase);
        QCOMPARE(b.window.displayText(),
                 b.phraseText() + (owned ? QStringLiteral("echo safetouchPWNED[0mx") : QString()));

        b.window.key(45)->click();
        QCOMPARE(b.window.displayText(), text::cp1252::toUnicode(phrase + 'c'));
    }

    // A drop is a paste too: one line.
    void droppedTextIsOneLine()
    {
        Board b;
        QWidget *viewport = b.window.display()->viewport();
        QMimeData dropped;
        dropped.setText(QStringLiteral("rm -rf ~\nyes\r"));
        const QPoint at = viewport->rect().bottomRight() - QPoint(4, 4);
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &drop);
        QCOMPARE(b.window.displayText(), QStringLiteral("abrm -rf ~yes"));
        QCOMPARE(b.window.phrase(), QByteArray("ab"));
    }

    // Only plain text is taken, and no more than the phrase could hold.
    void pastedTextIsPlainAndCut()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        auto *html = new QMimeData;
        html->setHtml(QStringLiteral("<b>bold</b>"));
        clipboard->setMimeData(html, QClipboard::Selection);
        Board b;
        paste(b.window.display(), Paste::MiddleClick);
        QCOMPARE(b.window.displayText(), QStringLiteral("ab"));

        // 253 characters fit after "ab", and the cut never splits a surrogate pair.
        clipboard->setText(QString(252, QLatin1Char('x')) + QStringLiteral("\U0001D11E") + QStringLiteral("yyy"),
                           QClipboard::Selection);
        paste(b.window.display(), Paste::MiddleClick);
        QCOMPARE(b.window.displayText(), QStringLiteral("ab") + QString(252, QLatin1Char('x')));
        QTextCursor all(b.window.display()->document());
        all.select(QTextCursor::Document);
        b.window.display()->setTextCursor(all);
        paste(b.window.display(), Paste::MiddleClick);
        QCOMPARE(b.window.displayText().size(), board::PhraseDisplay::MaxPastedLength);
        QCOMPARE(b.window.phrase(), QByteArray("ab"));
    }
};

QTEST_MAIN(TestPhraseDisplay)
#include "test_phrase_display.moc"
