// SPDX-License-Identifier: GPL-3.0-or-later
// The options kept in the settings file, each defined once with its section, key, kind and
// default, and the three times they are read or written: start-up, Preferences' OK and Exit.
#pragma once

#include <QString>

class IniFile;

namespace options {

struct Text {
    QString section;
    QString key;
    QString byDefault;
};
// Sizes are 16-bit: a read keeps the low 16 bits of what the file holds.
struct Size {
    QString section;
    QString key;
    qint16 byDefault;
};
struct Flag {
    QString section;
    QString key;
    bool byDefault;
};

inline const Text BaseFontName{QStringLiteral("BaseFont"), QStringLiteral("Font"), QStringLiteral("System")};
inline const Size BaseFontSize{QStringLiteral("BaseFont"), QStringLiteral("Size"), 12};
inline const Text ExportFontName{QStringLiteral("ExportFont"), QStringLiteral("Font"), QStringLiteral("System")};
inline const Size ExportFontSize{QStringLiteral("ExportFont"), QStringLiteral("Size"), 12};
inline const Size ScreenFontSize{QStringLiteral("ScreenFontSize"), QStringLiteral("Size"), 12};
inline const Flag RightToLeft{QStringLiteral("RightToLeft"), QStringLiteral("Checked"), false};
inline const Flag ExportUnicode{QStringLiteral("ExportUnicode"), QStringLiteral("Checked"), false};
// Export pastes into the window below when no word processor is linked.
inline const Flag PasteBelow{QStringLiteral("PasteBelow"), QStringLiteral("Checked"), false};
// The keyboard layout the keys show: an xkb layout name, with its variant in parentheses; empty
// for the font's own.
inline const Text LayoutName{QStringLiteral("Layout"), QStringLiteral("Name"), QString()};

QString read(const IniFile &ini, const Text &option);
qint16 read(const IniFile &ini, const Size &option);
bool read(const IniFile &ini, const Flag &option);
// Each write throws WriteError when the value cannot be stored.
void write(IniFile &ini, const Text &option, const QString &value);
void write(IniFile &ini, const Size &option, int value);
void write(IniFile &ini, const Flag &option, bool value);

// What start-up reads.
struct StartUp {
    QString baseFontName;
    qint16 baseFontSize;
    QString exportFontName;
    qint16 exportFontSize;
    qint16 screenFontSize;
    bool rightToLeft;
    bool exportUnicode;
    QString layoutName;
    bool pasteBelow;
};
StartUp readAtStartUp(const IniFile &ini);

// What Preferences' OK writes, in one batch: the writes made before a failure stay.
struct Ok {
    QString baseFontName;
    int baseFontSize;
    QString exportFontName;
    int exportFontSize;
    bool exportUnicode;
    bool pasteBelow;
};
void writeOnOk(IniFile &ini, const Ok &values);

// What Exit writes, in one batch.
struct Exit {
    QString exportFontName;
    int exportFontSize;
    qint16 screenFontSize;
    bool rightToLeft;
};
void writeOnExit(IniFile &ini, const Exit &values);

} // namespace options
