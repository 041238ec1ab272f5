// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard window's design: every control's place, size, caption, font and tab order.
#pragma once

#include "exporting/window_below.h"
#include "form/form_builder.h"

#include <span>

namespace board {

namespace design {

constexpr int ClientWidth = 611;
constexpr int ClientHeight = 400;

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
constexpr int rowTop(int row)
{
    return 83 + (row - 1) * 40;
}

std::span<const Key> keys();

// The key left of Z (BitBtn59), which the board has only with a layout that defines it.
const Key &isoKey();
// Where keys stand on a board with that key, as an ISO keyboard has them: the left Shift
// narrower beside it, the backslash key (BKSL) beside Enter, which spans two rows, and the caps
// key narrower to make room. Every other key stands where keys() puts it.
struct Place {
    int number;
    int row;
    int left;
    int width;
    int rows = 1;
};
std::span<const Place> isoPlaces();
// Every other control, parents before their children. The size arrows (SelectSizeSpinButton)
// and the phrase display (OutputMemo1) are the window's own kinds of control.
std::span<const form::Control> controls();
// Object names in the order Tab visits them; the case panel's entry is whichever radio
// button is checked.
std::span<const char *const> tabOrder();

inline constexpr form::Font CharacterKeyFont{"Arial", 13, form::Black};
inline constexpr form::Font SmallKeyFont{"System", 12, form::Black};
inline constexpr form::Font SpaceKeyFont{"System", 19, form::Black};

// What Export does, as its tool tip and description say: paste into the word processor linked,
// paste into the window below, or copy only.
inline constexpr char ExportLinkedText[] =
    QT_TRANSLATE_NOOP("board::TGlyphet", "Copies the phrase and pastes it into the word processor");
inline constexpr char ExportBelowText[] = QT_TRANSLATE_NOOP(
    "board::TGlyphet", "Copies the phrase and pastes it into the window below (no word processor is linked)");
inline constexpr char ExportUnlinkedText[] = QT_TRANSLATE_NOOP(
    "board::TGlyphet", "Copies the phrase to the clipboard (no word processor is linked; choose Link)");
constexpr const char *exportText(exporting::ExportAction action)
{
    switch (action) {
    case exporting::ExportAction::PasteIntoWordProcessor:
        return ExportLinkedText;
    case exporting::ExportAction::PasteIntoWindowBelow:
        return ExportBelowText;
    case exporting::ExportAction::CopyOnly:
        break;
    }
    return ExportUnlinkedText;
}

} // namespace design

} // namespace board
