// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_chooser/font_chooser.h"

#include "font_chooser/font_chooser_dialog.h"

namespace font_chooser {

// Runs the dialog on a copy of the font and writes the choice back only after OK.
bool DialogFontChooser::choose(QWidget *parent, core::FontValue &font)
{
    FontChooserDialog dialog(font, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.chosenFont();
    return true;
}

} // namespace font_chooser
