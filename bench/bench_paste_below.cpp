// SPDX-License-Identifier: GPL-3.0-or-later
// Export into the window below on Xvfb with a window manager (scripts/with-window-manager), or
// under headless sway (scripts/with-sway): from the Export click to the phrase in another
// program's rich text box (tests/paste_receiver), and apart from it, to the moment the focus has
// passed to that window and the paste key goes out. sway does not minimise: right after the
// click the bench gives the receiver the activation, as a compositor that minimises would.
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "platform/virtual_keyboard.h"
#include "platform/wayland_window_below.h"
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

// Runs the loop until `done` holds or `ms` have passed.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The window of that X11 id, or on sway of that app id, made the active one.
bool activate(WId window, const QString &appId)
{
    if (onWayland()) {
        // A window shown a moment ago may not be mapped yet.
        const QStringList focus{QStringLiteral("-q"), QStringLiteral("[app_id=\"^%1$\"] focus").arg(appId)};
        return waitFor([&] { return QProcess::execute(QStringLiteral("swaymsg"), focus) == 0; }, 5000);
    }
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)})
        == 0;
}

const QString ReceiverAppId = QStringLiteral("paste_receiver");
const QString OwnAppId = QStringLiteral("bench_paste_below");

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    form::font_faces::installSubstitutes();
    QGuiApplication::setDesktopFileName(OwnAppId);
    std::unique_ptr<platform::X11WindowBelow> x11 = platform::X11WindowBelow::onThisDisplay();
    std::unique_ptr<platform::WaylandWindowBelow> wayland =
        x11 ? nullptr : platform::WaylandWindowBelow::onThisDisplay(QDBusConnection::sessionBus(), {});
    exporting::WindowBelow *below = x11 ? static_cast<exporting::WindowBelow *>(x11.get()) : wayland.get();
    if (!below || !below->canPaste()) {
        std::fprintf(stderr, "bench_paste_below: needs an X display with XTest, or sway\n");
        return 1;
    }
    // On the headless seat a key typed into the keyboard window gives it what a real click would:
    // an input serial, which the compositor asks of a new clipboard owner.
    std::unique_ptr<platform::VirtualKeyboard> typist = wayland ? platform::VirtualKeyboard::onThisDisplay() : nullptr;
    if (typist)
        typist->prepare([](bool, const QString &) {});
    QProcess receiver;
    receiver.start(QStringLiteral(GLYPHET_PASTE_RECEIVER), {QStringLiteral("--app-id"), ReceiverAppId});
    if (!receiver.waitForStarted() || !waitFor([&] { return receiver.canReadLine(); }, 10000)) {
        std::fprintf(stderr, "bench_paste_below: the receiver did not start\n");
        return 1;
    }
    const WId receiverWindow = QString::fromUtf8(receiver.readLine()).mid(6).trimmed().toULongLong();

    WindowStandIns standIns;
    standIns.options.below = true;
    standIns.options.font = core::FontValue(QStringLiteral("Standard Symbols PS"), 0);
    standIns.options.font.setSize(20);
    standIns.options.boxes = {QStringLiteral("Base"), QStringLiteral("12"), QStringLiteral("20")};
    board::TGlyphet window(standIns.dialogs(), standIns.options, nullptr, below);
    window.FormActivate();

    Samples toPhrase, toFocus;
    qint64 sentAt = -1;
    QElapsedTimer clock;
    if (x11) {
        QObject::connect(x11.get(), &platform::X11WindowBelow::finished, &window,
                         [&](platform::X11WindowBelow::Outcome outcome) {
                             sentAt = outcome == platform::X11WindowBelow::Outcome::Pasted ? clock.nsecsElapsed() : -2;
                         });
    } else {
        QObject::connect(wayland.get(), &platform::WaylandWindowBelow::finished, &window,
                         [&](platform::WaylandWindowBelow::Outcome outcome) {
                             sentAt =
                                 outcome == platform::WaylandWindowBelow::Outcome::Pasted ? clock.nsecsElapsed() : -2;
                         });
    }
    for (int run = 0; run < Runs + 1; ++run) {
        activate(receiverWindow, ReceiverAppId);
        receiver.write("clear\n");
        waitFor([] { return false; }, 50);
        while (receiver.canReadLine())
            receiver.readLine();
        window.showNormal();
        if (!activate(window.winId(), OwnAppId) || !waitFor([&] { return window.isActiveWindow(); }, 5000)) {
            std::fprintf(stderr, "bench_paste_below: the keyboard window never took the focus\n");
            return 1;
        }
        if (typist)
            typist->send(platform::PasteKeys::Chord::ShiftInsert);
        waitFor([] { return false; }, 20);
        window.setPhrase("abgd");
        sentAt = -1;
        qint64 landedAt = -1;
        clock.start();
        window.findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();
        if (onWayland())
            activate(receiverWindow, ReceiverAppId);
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
    if (onWayland()) {
        toFocus.row("paste below (sway): Export click to the focus on the window below (paste key sent)", 0);
        toPhrase.row("paste below (sway): Export click to the phrase in the window below's text", 100);
    } else {
        toFocus.row("paste below: Export click to the focus on the window below (paste key sent)", 0);
        toPhrase.row("paste below: Export click to the phrase in the window below's text", 100);
    }
    receiver.closeWriteChannel();
    receiver.waitForFinished(5000);
    return 0;
}
