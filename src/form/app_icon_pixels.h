// SPDX-License-Identifier: GPL-3.0-or-later
// The icon's images as premultiplied ARGB32 pixels, written at build time from its PNGs by
// embed_icon.cpp: read-only data that the icon wraps without decoding anything.
#pragma once

#include <QtGlobal>

namespace form {

namespace app_icon_pixels {

// One square image: its side and where its rows start in pixels, top row first.
struct Image {
    int size;
    int offset;
};

extern const Image images[];
extern const int imageCount;
extern const quint32 pixels[];

} // namespace app_icon_pixels

} // namespace form
