// SPDX-License-Identifier: GPL-3.0-or-later
// The font chooser the program shows, behind an interface that tests replace.
#pragma once

#include "core/font_value.h"

class QWidget;

namespace font_chooser {

class FontChooser
{
public:
    virtual ~FontChooser() = default;

    // Shows a modal chooser opened on `font` (typeface, size, style, underline, strike-out,
    // colour). On OK the typeface name, character height, style and colour of `font` become the
    // chosen ones, its pitch stays, and the result is true. Cancel or closing leaves `font` as it
    // was and gives false; a chooser that cannot be shown counts as Cancel.
    virtual bool choose(QWidget *parent, core::FontValue &font) = 0;
};

// The program's own chooser dialog (font_chooser/font_chooser_dialog.h).
class DialogFontChooser final : public FontChooser
{
public:
    bool choose(QWidget *parent, core::FontValue &font) override;
};

} // namespace font_chooser
