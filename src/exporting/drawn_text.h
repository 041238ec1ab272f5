// SPDX-License-Identifier: GPL-3.0-or-later
// The exported phrase as the characters the export font draws, for "Export Unicode characters".
#pragma once

#include <QString>
#include <array>

namespace exporting {

// For each byte, the characters its glyph is in the export font; empty where nothing tells.
using DrawnCharacters = std::array<QString, 256>;

// `text` (the display's Windows-1252 characters) with each character replaced by what the font
// draws at its byte. A character without a byte (typed into the display), or whose byte draws
// nothing known, stays as it is.
QString drawnText(const QString &text, const DrawnCharacters &drawn);

} // namespace exporting
