// SPDX-License-Identifier: GPL-3.0-or-later
// The designs' colours and fonts, and how a control takes them: shared by the three windows.
#pragma once

#include <QPalette>
#include <QRgb>

class QFont;
class QWidget;

namespace form {

constexpr QRgb Black = 0x000000;
constexpr QRgb Red = 0xFF0000;
constexpr QRgb Maroon = 0x800000;
constexpr QRgb Purple = 0x800080;
constexpr QRgb Silver = 0xC0C0C0;
constexpr QRgb WindowGrey = 0xB0B0B0;
constexpr QRgb Grey = 0x808080; // a character drawn from another face than the one chosen

// A design font: a face, a height in pixels, a colour and the weight.
struct Font {
    const char *face = nullptr; // nullptr: the window's own font and the system's text colour
    int pixels = 0;
    QRgb color = Black;
    bool bold = false;
    bool systemColor = false; // the system's text colour instead of `color`
};

// The window's own font and the system's text colour.
inline constexpr Font NoFont{};

// The face at the design height, in the stand-in face where the design face is not installed;
// "System" keeps a legible floor (font_faces::legiblePixels).
QFont designFont(const Font &design);

// Gives the control the design font and, unless the design keeps the system's, its colour in
// `textRole`. A design font without a face changes nothing.
void applyFont(QWidget *widget, const Font &design, QPalette::ColorRole textRole);

// Sets the text colour of the active and inactive states; the disabled colours stay, so a
// disabled control still shows greyed text.
void setTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);

// Fills the control's background with `color` in `role`.
void setBackground(QWidget *widget, QPalette::ColorRole role, const QColor &color);

} // namespace form
