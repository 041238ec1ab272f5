// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_chooser/font_chooser.h"

#include "font_chooser/font_chooser_dialog.h"

bool DialogFontChooser::choose(QWidget *parent, FontValue &font)
{
    FontChooserDialog dialog(font, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.chosenFont();
    return true;
}
