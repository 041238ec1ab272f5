// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up yardstick: an empty Qt window of the keyboard window's size, and nothing else.
// With --label it also shows one line of text, which makes Qt start its font machinery.
#include "app/frame_probe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(611, 400);
    window.setWindowTitle(QStringLiteral("bare"));
    if (app.arguments().contains(QStringLiteral("--label")))
        (new QLabel(QStringLiteral("Preferences"), &window))->move(20, 20);
    // Reports its first frame like Glyphet does, so the two compare by the same clock.
    if (FrameProbe *probe = FrameProbe::fromEnvironment(&app))
        probe->watch(&window, "window");
    window.show();
    return QApplication::exec();
}
