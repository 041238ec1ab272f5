// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font_chooser.h"

#include "platform/font_chooser_dialog.h"

// Runs the dialog modally on the caller's font and writes the choice back only after OK.
bool DialogFontChooser::choose(QWidget *parent, FontValue &font)
{
    FontChooserDialog dialog(font, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.chosenFont();
    return true;
}
