// SPDX-License-Identifier: GPL-3.0-or-later
// The options kept in the settings file, each defined once with its section, key, kind, default,
// what it holds and who writes it, and the three times they are read or written: start-up,
// Preferences' OK and Exit (and a layout chosen in the menu). table() lists them all, in the
// order the docs' table of options shows them.
#pragma once

#include <QList>
#include <QString>

namespace settings {

class IniFile;

namespace options {

// Who writes an option: the bits of Writers.
enum Writer : unsigned {
    ByOk = 1,     // the Preferences dialog's OK
    ByExit = 2,   // the Exit button
    ByLayout = 4, // a layout chosen in the menu
};
using Writers = unsigned;

struct Text {
    QString section;
    QString key;
    QString byDefault;
    const char *holds;
    Writers writtenBy;
};
// Sizes are 16-bit: a read keeps the low 16 bits of what the file holds.
struct Size {
    QString section;
    QString key;
    qint16 byDefault;
    const char *holds;
    Writers writtenBy;
};
struct Flag {
    QString section;
    QString key;
    bool byDefault;
    const char *holds;
    Writers writtenBy;
};

inline const Text BaseFontName{QStringLiteral("BaseFont"), QStringLiteral("Font"), QStringLiteral("System"),
                               "the word processor's normal font", ByOk};
inline const Size BaseFontSize{QStringLiteral("BaseFont"), QStringLiteral("Size"), 12, "its size in points", ByOk};
inline const Text ExportFontName{QStringLiteral("ExportFont"), QStringLiteral("Font"), QStringLiteral("System"),
                                 "the font the phrase is exported in", ByOk | ByExit};
inline const Size ExportFontSize{QStringLiteral("ExportFont"), QStringLiteral("Size"), 12, "its size in points",
                                 ByOk | ByExit};
inline const Size ScreenFontSize{QStringLiteral("ScreenFontSize"), QStringLiteral("Size"), 12,
                                 "the size the keys and the phrase are drawn at", ByExit};
inline const Flag RightToLeft{QStringLiteral("RightToLeft"), QStringLiteral("Checked"), false, "the Right To Left box",
                              ByExit};
inline const Flag ExportUnicode{QStringLiteral("ExportUnicode"), QStringLiteral("Checked"), false,
                                "Preferences' Export Unicode characters box", ByOk};
// Export pastes into the window below when no word processor is linked.
inline const Flag PasteBelow{QStringLiteral("PasteBelow"), QStringLiteral("Checked"), false,
                             "Preferences' Paste into the window below box", ByOk};
// The keyboard layout the keys show: an xkb layout name, with its variant in parentheses; empty
// for the font's own.
inline const Text LayoutName{QStringLiteral("Layout"), QStringLiteral("Name"), QString(),
                             "the layout the keys show, empty for the font's own", ByLayout};

// An option of any kind, as a row of the table.
struct Entry {
    enum class Kind { Text, Size, Flag };
    Kind kind;
    const QString &section;
    const QString &key;
    QString byDefault; // as a value in the file would read: "System", "12", "0"
    const char *holds;
    Writers writtenBy;
};
// Every option, each once.
const QList<Entry> &table();

QString read(const IniFile &ini, const Text &option);
qint16 read(const IniFile &ini, const Size &option);
bool read(const IniFile &ini, const Flag &option);
// The value an option of any kind reads as, in the form it is written in ("12", "1").
QString read(const IniFile &ini, const Entry &option);
// Each write throws WriteError when the value cannot be stored.
void write(IniFile &ini, const Text &option, const QString &value);
void write(IniFile &ini, const Size &option, int value);
void write(IniFile &ini, const Flag &option, bool value);

// What start-up reads: every option.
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

} // namespace settings
