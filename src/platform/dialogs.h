// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's modal dialogs that the windows show, handed to them by whoever builds them.
#pragma once

namespace font_chooser {
class FontChooser;
}

namespace platform {

class MessageBoxes;

struct Dialogs {
    font_chooser::FontChooser &fontChooser;
    MessageBoxes &messageBoxes;
};

} // namespace platform
