// SPDX-License-Identifier: GPL-3.0-or-later
// What the keyboard window reads of the Preferences dialog, which is built after it, and the one
// thing it changes there.
#pragma once

#include "core/font_value.h"
#include "exporting/export_phrase.h"

namespace exporting {

class ExportOptions
{
public:
    virtual ~ExportOptions() = default;

    // ExportFont, the font of the export font chooser.
    virtual core::FontValue exportFont() const = 0;
    // The Font button gives ExportFont the keyboard font's typeface name.
    virtual void setExportFontName(const QString &name) = 0;
    // The dialog's boxes that Export sends, as they stand.
    virtual ExportBoxes exportBoxes() const = 0;
    // "Export Unicode characters": Export hands on the characters the export font draws.
    virtual bool exportUnicode() const = 0;
    // "Paste into the window below when no word processor is linked".
    virtual bool pasteBelow() const = 0;
};

} // namespace exporting
