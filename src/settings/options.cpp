// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/options.h"

#include "settings/ini_file.h"

namespace options {

QString read(const IniFile &ini, const Text &option)
{
    return ini.readString(option.section, option.key, option.byDefault);
}

qint16 read(const IniFile &ini, const Size &option)
{
    const qint32 value = ini.readInteger(option.section, option.key, option.byDefault);
    return static_cast<qint16>(static_cast<quint16>(value & 0xFFFF));
}

bool read(const IniFile &ini, const Flag &option)
{
    return ini.readBool(option.section, option.key, option.byDefault);
}

void write(IniFile &ini, const Text &option, const QString &value)
{
    ini.writeString(option.section, option.key, value);
}

void write(IniFile &ini, const Size &option, int value)
{
    ini.writeInteger(option.section, option.key, value);
}

void write(IniFile &ini, const Flag &option, bool value)
{
    ini.writeBool(option.section, option.key, value);
}

StartUp readAtStartUp(const IniFile &ini)
{
    return {read(ini, BaseFontName),   read(ini, BaseFontSize),   read(ini, ExportFontName),
            read(ini, ExportFontSize), read(ini, ScreenFontSize), read(ini, RightToLeft),
            read(ini, ExportUnicode),  read(ini, LayoutName),     read(ini, PasteBelow)};
}

void writeOnOk(IniFile &ini, const Ok &values)
{
    const IniFile::Batch together(ini); // another Glyphet's writes land before or after all six
    write(ini, BaseFontName, values.baseFontName);
    write(ini, BaseFontSize, values.baseFontSize);
    write(ini, ExportFontName, values.exportFontName);
    write(ini, ExportFontSize, values.exportFontSize);
    write(ini, ExportUnicode, values.exportUnicode);
    write(ini, PasteBelow, values.pasteBelow);
}

void writeOnExit(IniFile &ini, const Exit &values)
{
    const IniFile::Batch together(ini); // another Glyphet's Exit lands before or after all four
    write(ini, ExportFontName, values.exportFontName);
    write(ini, ExportFontSize, values.exportFontSize);
    write(ini, ScreenFontSize, values.screenFontSize);
    write(ini, RightToLeft, values.rightToLeft);
}

} // namespace options
