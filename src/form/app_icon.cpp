// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/app_icon.h"

#include <QGuiApplication>
#include <QImageReader>

// The images live in a static library, whose resource initialiser the linker would drop: a
// call to it from here keeps it in every program that uses the icon. Q_INIT_RESOURCE declares
// a function, so this stays outside any namespace.
static void loadIconResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(glyphet);
        return true;
    }();
    Q_UNUSED(loaded);
}

namespace {

// The sizes title bars and task switchers draw. The window system is handed every size of a
// window icon when each window is made, decoded from its PNG: the 128 and 256 images cost more
// than all the others together and serve only the desktop entry, which reads them from disk.
constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64};

// Told the format and kept from guessing, the reader decodes a PNG with the toolkit's own code:
// otherwise it loads every image format plugin installed, to ask each of them first.
QPixmap iconImage(int size)
{
    QImageReader reader(QStringLiteral(":/glyphet/icon%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon glyphetIcon()
{
    // Decoded once: every window is given it, and the decoding is most of what it costs.
    static QIcon *icon = nullptr;
    if (!icon) {
        loadIconResources();
        icon = new QIcon;
        for (int size : iconSizes)
            icon->addPixmap(iconImage(size));
        // Its pixmaps go with the application, not after it.
        qAddPostRoutine([] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}

QPixmap glyphetIconPixmap32()
{
    // On a scaled screen the larger images give the device pixels, so the picture stays sharp.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return glyphetIcon().pixmap(QSize(32, 32), qMax(ratio, 1.0));
}
