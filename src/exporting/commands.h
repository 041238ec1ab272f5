// SPDX-License-Identifier: GPL-3.0-or-later
// The three command texts an export sends to the word processor.
#pragma once

#include <QByteArray>
#include <QString>

namespace exporting {

// Each text is 8-bit, at most 255 characters: a piece that does not fit is cut there and later
// pieces add nothing. Nothing is trimmed, checked or escaped. The terminating zero is added by
// the link when it sends.

// [Font "<keyboard font's typeface>",<export size text>]
QByteArray exportFontCommand(const QString &keyboardFontName, const QString &exportSizeText);
// [EditPaste]
QByteArray pasteCommand();
// [Font "<base font text>",<base size text>]
QByteArray baseFontCommand(const QString &baseNameText, const QString &baseSizeText);

} // namespace exporting
