// SPDX-License-Identifier: GPL-3.0-or-later
// The exported phrase as HTML in the export font, the clipboard's second flavour beside the text.
#pragma once

#include <QString>

namespace exporting {

namespace clipboard_html {

// The size the HTML gives the phrase, in points: the export size box's text when it is a
// number above 0 and at most 1638 (a word processor's largest size), else `fallbackPoints`.
// 0 means none: the HTML then sets no size.
double pointSize(const QString &exportSizeText, double fallbackPoints);

// <span lang="zxx" style="font-family:'<family>';font-size:<points>pt;white-space:pre-wrap">phrase</span>,
// after a UTF-8 declaration: in the face and size, and in no language. The family is a quoted CSS string without the
// quote, backslash and control characters, and the whole style attribute is HTML-escaped, so no name can end the
// string, the declaration or the attribute in any reader; the phrase is HTML-escaped and its line breaks become <br>.
// pointSize <= 0 leaves the size out.
QString phrase(const QString &family, double pointSize, const QString &text);

} // namespace clipboard_html

} // namespace exporting
