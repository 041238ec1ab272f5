// SPDX-License-Identifier: GPL-3.0-or-later
// Glyphet on a Wayland compositor: the windows open, Export fills the clipboard that other
// programs read, and what the compositor refuses (placing, minimising) does no harm.
// Run by scripts/check-wayland, which starts a headless compositor; skipped on other platforms.
#include "app/application.h"
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "preferences/preferences_dialog.h"
#include "support/fakes.h"
#include "support/modal_dialog.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace {

// What another client of the compositor reads from the clipboard, as wl-paste gives it.
QString pasted(const QString &type)
{
    // The compositor takes the selection asynchronously: a read right after Export may come
    // before it, so a "No selection" answer is asked again for a while.
    const QDeadlineTimer deadline(10000);
    QString failure;
    do {
        QProcess paste;
        paste.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline"), QStringLiteral("--type"), type});
        // The clipboard's owner is this process: keep serving it while wl-paste reads.
        while (paste.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(20);
        if (paste.exitStatus() == QProcess::NormalExit && paste.exitCode() == 0)
            return QString::fromUtf8(paste.readAllStandardOutput());
        failure = QString::fromLocal8Bit(paste.readAllStandardError()).trimmed();
        QTest::qWait(100);
    } while (failure.contains(QLatin1String("No selection")) && !deadline.hasExpired());
    return QStringLiteral("<wl-paste failed: %1>").arg(failure);
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

    QTemporaryDir config;

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"wayland")
            QSKIP("needs a Wayland compositor: run scripts/check-wayland");
        form::font_faces::installSubstitutes();
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }

    void windowsOpenAndExportFillsTheClipboard()
    {
        RecordingBoxes boxes;
        app::GlyphetApplication app({.messageBoxes = &boxes});
        app.startUp();
        bool dialogExposed = false;
        onModalDialog([&app, &dialogExposed](QDialog &) {
            dialogExposed = QTest::qWaitForWindowExposed(&app.preferences());
            app.preferences().findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
        });
        app.showStartUpDialog();
        QVERIFY2(dialogExposed, "the start-up dialog never appeared");
        app.openLink();
        app.showKeyboard();
        board::TGlyphet &window = app.glyphet();
        QVERIFY2(QTest::qWaitForWindowExposed(&window), "the keyboard window never appeared");
        QTest::qWait(500);
        const bool active = window.isActiveWindow();
        qInfo("keyboard window %s by the compositor, asked for %d,%d", active ? "activated" : "NOT activated",
              window.geometry().x(), window.geometry().y());
        // Its first activation readies the keyboard; without one the display still holds its design text.
        QTRY_COMPARE(window.display()->toPlainText(), QString());

        window.key(30)->click();
        window.key(47)->click();
        window.findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();
        QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
        QCOMPARE(window.display()->toPlainText(), QString());
        QVERIFY(window.phrase().isEmpty());
        // Without a seat (the headless backend has none) a client cannot own the clipboard.
        if (qEnvironmentVariable("GLYPHET_WAYLAND_SEAT") == u"none") {
            qInfo("no seat: the compositor keeps no clipboard; Export goes on without it");
        } else {
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
            QCOMPARE(pasted(QStringLiteral("text/plain")), QStringLiteral("ab"));
            QVERIFY(pasted(QStringLiteral("text/html")).contains(QStringLiteral(">ab</span>")));
        }

        // xdg-shell never says whether minimising happened: a minimised window is just no
        // longer exposed. Either way the program goes on.
        const bool minimised = QTest::qWaitFor([&window] { return !window.windowHandle()->isExposed(); }, 2000);
        qInfo("after Export the compositor %s the keyboard window", minimised ? "minimised" : "left on screen");
        // The flavours that keep the font stay on offer as long as Glyphet runs, minimised or not.
        if (qEnvironmentVariable("GLYPHET_WAYLAND_SEAT") != u"none") {
            QVERIFY(pasted(QStringLiteral("text/html")).contains(QStringLiteral(">ab</span>")));
            QVERIFY(pasted(QStringLiteral("text/rtf")).startsWith(QStringLiteral("{\\rtf1")));
        }
        window.key(30)->click();
        QCOMPARE(window.phrase(), QByteArray("a"));
    }
};

QTEST_MAIN(TestWayland)
#include "test_wayland.moc"
