// SPDX-License-Identifier: GPL-3.0-or-later
// The sections and keys of the options in the settings file.
#pragma once

#include <QString>

namespace option_keys {

inline const QString BaseFont = QStringLiteral("BaseFont");
inline const QString ExportFont = QStringLiteral("ExportFont");
inline const QString ScreenFontSize = QStringLiteral("ScreenFontSize");
inline const QString RightToLeft = QStringLiteral("RightToLeft");
inline const QString ExportUnicode = QStringLiteral("ExportUnicode");
inline const QString Font = QStringLiteral("Font");
inline const QString Size = QStringLiteral("Size");
inline const QString Checked = QStringLiteral("Checked");

} // namespace option_keys
