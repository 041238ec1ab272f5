// SPDX-License-Identifier: GPL-3.0-or-later
// The exported phrase as RTF in the export font, the clipboard flavour word processors keep the font of.
#pragma once

#include <QByteArray>
#include <QString>

namespace exporting {

namespace clipboard_rtf {

// {\rtf1\ansi\ansicpg1252 ... {\fonttbl{\f0\fnil\fcharsetN <family>;}} ... \f0\fs<half-points> ... <text>}:
// the face and size for every kind of script (Western, East Asian, complex), in no language.
// A symbol face is marked with the symbol charset (2), and each of its characters goes as
// \uN (the character Glyphet shows, which readers store as it is) followed by its own byte as
// the fallback for readers without Unicode, which take the byte in the symbol charset, unmapped.
// Other faces are Windows-1252: printable ASCII as it is, other bytes as \'hh, characters without
// a byte as \uN?. Everywhere \, { and } are escaped, tabs become \tab and line breaks \line, other
// control characters are left out, and a ";" in the family (which would end its entry) is \'3b.
// pointSize <= 0 leaves the size out.
QByteArray phrase(const QString &family, bool symbolFace, double pointSize, const QString &text);

} // namespace clipboard_rtf

} // namespace exporting
