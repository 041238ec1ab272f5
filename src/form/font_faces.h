// SPDX-License-Identifier: GPL-3.0-or-later
// The installed faces that stand in for the design faces "System" and "Arial".
#pragma once

#include <QFont>
#include <QString>

namespace form {

namespace font_faces {

// Makes Qt draw "System" and "Arial" in the faces installed by the setup script. Call once,
// after the QApplication exists and before any window is built.
void installSubstitutes();

// Makes the stand-in for "System" the application's face, at the size the desktop gives: the
// menus, message boxes and tool tips then draw in the face the forms use, and Qt's edit boxes,
// which lay out their first text in the application's font before they take their own, load
// no second face. Call with installSubstitutes(), before any window is built.
void useSystemStandInForTheApplication();

// Keeps QT_MAX_CACHED_GLYPH_SIZE within what Qt's font engine caches: past it, text above 64
// pixels (49 points at 96 pixels per inch) is drawn blank. Call before the first paint; a
// smaller value set by the user is kept. Captions above that size are cached by FormStyle.
void boundGlyphCache();

// The installed face that draws a design face name (the name itself when it needs no stand-in).
QString standIn(const QString &designFace);

// The pixel height a design font is drawn at. "System" was a bitmap face that never drew
// smaller than its one size, so its stand-in keeps a legible floor; other faces are unchanged.
int legiblePixels(const QString &designFace, int pixels);

// What draws a character that `font` has no glyph for: the application's face at the font's size,
// weight and style, from which the font engine falls back further.
QFont characterStandIn(const QFont &font);

// Whether the face drawn for a name is symbol-encoded: its bytes are its own glyphs, not a
// character set's letters. Names the font engine stands another face in for count as that face.
bool isSymbolFace(const QString &family);

// The font at the largest size up to its own, down to 9 pixels, at which the text fits the width;
// a text of several lines fits when its widest line does and, given a height, its lines do.
QFont fitted(QFont font, const QString &text, int width, int height = 0);

} // namespace font_faces

} // namespace form
