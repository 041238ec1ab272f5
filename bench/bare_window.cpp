// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up yardstick: an empty Qt window of the keyboard window's size, and nothing else.
// With --label it also shows one line of text, which makes Qt start its font machinery; with
// --menu-bar it has a menu bar of the keyboard window's six commands over its client area.
#include "app/frame_probe.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(611, 400);
    window.setWindowTitle(QStringLiteral("bare"));
    if (app.arguments().contains(QStringLiteral("--label")))
        (new QLabel(QStringLiteral("Preferences"), &window))->move(20, 20);
    if (app.arguments().contains(QStringLiteral("--menu-bar"))) {
        auto *frame = new QVBoxLayout(&window);
        frame->setContentsMargins(0, 0, 0, 0);
        auto *bar = new QMenuBar(&window);
        for (const char *command : {"Preferences", "Link", "Characters", "Layout", "Help", "About"})
            bar->addAction(QString::fromLatin1(command));
        frame->setMenuBar(bar);
        frame->addStretch();
    }
    // Reports its first frame like Glyphet does, so the two compare by the same clock.
    if (app::FrameProbe *probe = app::FrameProbe::fromEnvironment(&app))
        probe->watch(&window, "window");
    window.show();
    return QApplication::exec();
}
