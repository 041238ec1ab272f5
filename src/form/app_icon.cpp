// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/app_icon.h"
#include "form/app_icon_pixels.h"

#include <QGuiApplication>
#include <QImage>

namespace form {

namespace {

// The image wraps the pixels in the program's read-only data: nothing is decoded.
QPixmap iconImage(const app_icon_pixels::Image &image)
{
    const auto *bits = reinterpret_cast<const uchar *>(app_icon_pixels::pixels + image.offset);
    const qsizetype bytesPerLine = qsizetype(image.size) * sizeof(quint32);
    return QPixmap::fromImage(QImage(bits, image.size, image.size, bytesPerLine, QImage::Format_ARGB32_Premultiplied));
}

} // namespace

QIcon glyphetIcon()
{
    // Made once: every window is given it.
    static QIcon *icon = nullptr;
    if (!icon) {
        icon = new QIcon;
        for (int i = 0; i < app_icon_pixels::imageCount; ++i)
            icon->addPixmap(iconImage(app_icon_pixels::images[i]));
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

} // namespace form
