// SPDX-License-Identifier: GPL-3.0-or-later
// Export's paste into the window below under a wlroots compositor (headless sway, started by
// scripts/with-sway): the phrase on the clipboard, a rich text box (paste_receiver) given the
// activation, and the paste keys through the compositor's virtual keyboard.
#include "paste_receiver.h"
#include "platform/virtual_keyboard.h"
#include "platform/wayland_window_below.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

class TestSwayPaste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QSKIP("runs under a Wayland compositor (scripts/with-sway)");
    }

    void thePhraseReachesTheWindowThatTookTheActivation()
    {
        std::unique_ptr<platform::WaylandWindowBelow> below =
            platform::WaylandWindowBelow::onThisDisplay(QDBusConnection::sessionBus(), {});
        QVERIFY2(below, "the compositor offers no virtual keyboard");
        QSignalSpy finished(below.get(), &platform::WaylandWindowBelow::finished);

        // The headless seat has no keyboard until the virtual one is made, at the first paste;
        // its arrival moves the focus, so it comes first here (a real seat has one already).
        below->paste(QStringLiteral("abgd"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 3000);
        finished.clear();

        // Glyphet's window, active while Export copies the phrase: the compositor keeps it
        // active, so nothing is pasted.
        QLineEdit glyphet;
        glyphet.setWindowTitle(QStringLiteral("Glyphet"));
        glyphet.show();
        QTRY_VERIFY_WITH_TIMEOUT(glyphet.isActiveWindow(), 5000);
        below->paste(QStringLiteral("abgd"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 3000);
        QCOMPARE(finished.takeFirst().at(0).value<platform::WaylandWindowBelow::Outcome>(),
                 platform::WaylandWindowBelow::Outcome::OwnWindowFocused);
        QVERIFY(glyphet.isActiveWindow());
        // Export follows a click, whose serial the compositor wants with a new selection: a key
        // typed into the window stands in for it.
        std::unique_ptr<platform::VirtualKeyboard> typist = platform::VirtualKeyboard::onThisDisplay();
        QVERIFY(typist);
        typist->prepare([](bool, const QString &) {});
        QVERIFY(typist->send(platform::PasteKeys::Chord::ShiftInsert));
        QTest::qWait(100);
        // The phrase in the export font, as Export puts it there: the face must reach the window below.
        auto *phrase = new QMimeData;
        phrase->setText(QStringLiteral("abgd"));
        phrase->setHtml(
            QStringLiteral("<span style=\"font-family:'Standard Symbols PS'; font-size:20pt\">abgd</span>"));
        QGuiApplication::clipboard()->setMimeData(phrase);

        // The window below: sway gives a new window the activation.
        QProcess receiver;
        receiver.start(QStringLiteral(GLYPHET_PASTE_RECEIVER), {});
        QVERIFY(receiver.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(receiver.canReadLine(), 10000);
        QVERIFY(linesOf(receiver).value(0).startsWith(u"ready "));

        QElapsedTimer clicked;
        clicked.start();
        below->paste(QStringLiteral("abgd"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 3000);
        QCOMPARE(finished.takeFirst().at(0).value<platform::WaylandWindowBelow::Outcome>(),
                 platform::WaylandWindowBelow::Outcome::Pasted);
        QStringList lines;
        QTRY_VERIFY2_WITH_TIMEOUT(
            !(lines += linesOf(receiver)).filter(QStringLiteral("text abgd\tStandard Symbols PS\t20")).isEmpty(),
            qPrintable(lines.join(u'\n')), 5000);
        qInfo("the phrase was in the window below %lld ms after the paste began", qint64(clicked.elapsed()));
        QVERIFY2(lines.filter(QStringLiteral("key ")).join(u' ').contains(QString::number(Qt::Key_V)),
                 qPrintable(lines.join(u'\n')));

        receiver.closeWriteChannel();
        receiver.waitForFinished(5000);

        // A terminal, named by its app id in the compositor's list of windows, gets Ctrl+Shift+V.
        QProcess terminal;
        terminal.start(QStringLiteral(GLYPHET_PASTE_RECEIVER), {QStringLiteral("--app-id"), QStringLiteral("foot")});
        QVERIFY(terminal.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(terminal.canReadLine(), 10000);
        QVERIFY(linesOf(terminal).value(0).startsWith(u"ready "));
        below->paste(QStringLiteral("abgd"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 3000);
        QCOMPARE(finished.takeFirst().at(0).value<platform::WaylandWindowBelow::Outcome>(),
                 platform::WaylandWindowBelow::Outcome::Pasted);
        const QString controlShiftV =
            QStringLiteral("key %1 %2").arg(Qt::Key_V).arg(int(Qt::ControlModifier | Qt::ShiftModifier));
        lines.clear();
        QTRY_VERIFY2_WITH_TIMEOUT((lines += linesOf(terminal)).contains(controlShiftV), qPrintable(lines.join(u'\n')),
                                  5000);
        terminal.closeWriteChannel();
        terminal.waitForFinished(5000);
    }
};

QTEST_MAIN(TestSwayPaste)
#include "test_sway_paste.moc"
