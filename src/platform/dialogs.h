// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's modal dialogs that the windows show, handed to them by whoever builds them.
#pragma once

class FontChooser;
class MessageBoxes;

struct Dialogs {
    FontChooser &fontChooser;
    MessageBoxes &messageBoxes;
};
