// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporting/commands.h"

#include "text/cp1252.h"

namespace exporting {

namespace {

constexpr qsizetype maxCommandLength = 255;

QByteArray fontCommand(const QString &name, const QString &size)
{
    // Each character is one byte, so cutting the joined text equals cutting piece by piece.
    const QString text = QLatin1String("[Font \"") + name + QLatin1String("\",") + size + QLatin1Char(']');
    return text::cp1252::fromUnicode(text).left(maxCommandLength);
}

} // namespace

QByteArray exportFontCommand(const QString &keyboardFontName, const QString &exportSizeText)
{
    return fontCommand(keyboardFontName, exportSizeText);
}

QByteArray pasteCommand()
{
    return QByteArrayLiteral("[EditPaste]");
}

QByteArray baseFontCommand(const QString &baseNameText, const QString &baseSizeText)
{
    return fontCommand(baseNameText, baseSizeText);
}

} // namespace exporting
