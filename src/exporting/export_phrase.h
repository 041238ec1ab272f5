// SPDX-License-Identifier: GPL-3.0-or-later
// Export's body on plain values: the phrase onto the clipboard, and the three commands that have
// the word processor paste it in the export font.
#pragma once

#include <QString>

namespace word_link {
class WordLink;
}

namespace exporting {

// The Preferences dialog's boxes that Export sends, as they stand.
struct ExportBoxes {
    QString baseFont;
    QString baseSize;
    QString exportSize;
};

// Puts `text` on the clipboard as text and, for a paste by hand into a program that takes
// formatted text, as RTF and as HTML in the keyboard font (`symbolFace` when it is
// symbol-encoded) at the export size box's size (`fallbackPoints` when the box holds no usable
// size), and on the X11 selection as text. Then sends the export-font command, [EditPaste] and
// the base-font command over the link without waiting; without a link nothing is sent.
void exportPhrase(const QString &text, const QString &keyboardFontName, bool symbolFace, const ExportBoxes &boxes,
                  double fallbackPoints, word_link::WordLink *link);

} // namespace exporting
