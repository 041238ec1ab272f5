// The installed faces that stand in for the design faces "System" and "Arial".
#pragma once

#include <QFont>
#include <QString>

namespace font_faces {

// Makes Qt draw "System" and "Arial" in the faces installed by the setup script. Call once,
// after the QApplication exists and before any window is built.
void installSubstitutes();

// The installed face that draws a design face name (the name itself when it needs no stand-in).
QString standIn(const QString &designFace);

// The pixel height a design font is drawn at. "System" was a bitmap face that never drew
// smaller than its one size, so its stand-in keeps a legible floor; other faces are unchanged.
int legiblePixels(const QString &designFace, int pixels);

// Whether the face drawn for a name is symbol-encoded: its bytes are its own glyphs, not a
// character set's letters. Names the font engine stands another face in for count as that face.
bool isSymbolFace(const QString &family);

// The font made smaller, down to 9 pixels, until the text fits the width.
QFont fitted(QFont font, const QString &text, int width);

} // namespace font_faces
