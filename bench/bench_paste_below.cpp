// SPDX-License-Identifier: GPL-3.0-or-later
// Export into the window below on Xvfb with a window manager (scripts/with-window-manager): from
// the Export click to the phrase in another program's rich text box (tests/paste_receiver), and
// apart from it, to the moment the focus has passed to that window and the paste key goes out.
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "platform/x11_window_below.h"
#include "samples.h"
#include "support/fakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int Runs = 21;

bool activate(WId window)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)})
        == 0;
}

// Runs the loop until `done` holds or `ms` have passed.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    font_faces::installSubstitutes();
    auto below = X11WindowBelow::onThisDisplay();
    if (!below || !below->canPaste()) {
        std::fprintf(stderr, "bench_paste_below: needs an X display with XTest\n");
        return 1;
    }
    QProcess receiver;
    receiver.start(QStringLiteral(GLYPHET_PASTE_RECEIVER), {});
    if (!receiver.waitForStarted() || !waitFor([&] { return receiver.canReadLine(); }, 10000)) {
        std::fprintf(stderr, "bench_paste_below: the receiver did not start\n");
        return 1;
    }
    const WId receiverWindow = QString::fromUtf8(receiver.readLine()).mid(6).trimmed().toULongLong();

    WindowStandIns standIns;
    standIns.options.below = true;
    standIns.options.font = FontValue(QStringLiteral("Standard Symbols PS"), 0);
    standIns.options.font.setSize(20);
    standIns.options.boxes = {QStringLiteral("Base"), QStringLiteral("12"), QStringLiteral("20")};
    TGlyphet window(standIns.dialogs(), standIns.options, nullptr, below.get());
    window.FormActivate();

    Samples toPhrase, toFocus;
    qint64 sentAt = -1;
    QElapsedTimer clock;
    QObject::connect(below.get(), &X11WindowBelow::finished, &window, [&](X11WindowBelow::Outcome outcome) {
        sentAt = outcome == X11WindowBelow::Outcome::Pasted ? clock.nsecsElapsed() : -2;
    });
    for (int run = 0; run < Runs + 1; ++run) {
        activate(receiverWindow);
        receiver.write("clear\n");
        waitFor([] { return false; }, 50);
        while (receiver.canReadLine())
            receiver.readLine();
        window.showNormal();
        if (!activate(window.winId()) || !waitFor([&] { return window.isActiveWindow(); }, 5000)) {
            std::fprintf(stderr, "bench_paste_below: the keyboard window never took the focus\n");
            return 1;
        }
        window.setPhrase("abgd");
        sentAt = -1;
        qint64 landedAt = -1;
        clock.start();
        window.findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();
        waitFor(
            [&] {
                while (landedAt < 0 && receiver.canReadLine()) {
                    if (receiver.readLine().startsWith("text abgd"))
                        landedAt = clock.nsecsElapsed();
                }
                return landedAt >= 0 || sentAt == -2;
            },
            3000);
        if (landedAt < 0 || sentAt < 0) {
            std::fprintf(stderr, "bench_paste_below: run %d: the phrase did not land\n", run);
            return 1;
        }
        if (run == 0)
            continue; // the first paste reads the keymap and fonts for the first time
        toPhrase.add(landedAt);
        toFocus.add(sentAt);
    }
    toFocus.row("paste below: Export click to the focus on the window below (paste key sent)", 0);
    toPhrase.row("paste below: Export click to the phrase in the window below's text", 100);
    receiver.closeWriteChannel();
    receiver.waitForFinished(5000);
    return 0;
}
