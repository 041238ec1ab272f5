// The keyboard window's design: every control's place, size, caption, font and tab order.
#pragma once

#include <QRgb>
#include <array>
#include <span>

namespace layout {

constexpr int ClientWidth = 611;
constexpr int ClientHeight = 400;
constexpr QRgb WindowGrey = 0xB0B0B0;
constexpr QRgb Black = 0x000000;
constexpr QRgb Red = 0xFF0000;
constexpr QRgb Maroon = 0x800000;
constexpr QRgb Purple = 0x800080;

struct Font {
    const char *face;
    int pixels;
    QRgb color;
    bool bold = false;
    bool windowText = false; // the system's window-text colour instead of `color`
};

enum class KeyKind { Character, Back, Space, Inert };

struct Key {
    int number; // BitBtn<number>
    int row;    // 1 to 5
    int left;
    int width;
    KeyKind kind;
    const char *caption; // fixed captions; character keys take theirs from the key map
};

constexpr int KeyHeight = 41;
constexpr int rowTop(int row) { return 83 + (row - 1) * 40; }

enum class Kind { Button, Panel, Picture, Label, Bevel, RadioButton, CheckBox, SizeBox, SpinButton, Memo };

struct Control {
    const char *name;
    Kind kind;
    const char *parent; // nullptr: the window's client area
    int left, top, width, height;
    const char *caption;
    Font font;
};

std::span<const Key> keys();
// Every other control, parents before their children.
std::span<const Control> controls();
// Object names in the order Tab visits them; the case panel's entry is whichever radio
// button is checked.
std::span<const char *const> tabOrder();

inline constexpr Font CharacterKeyFont{"Arial", 13, Black};
inline constexpr Font SmallKeyFont{"System", 12, Black};
inline constexpr Font SpaceKeyFont{"System", 19, Black};

} // namespace layout
