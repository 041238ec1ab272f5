// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/options.h"

#include "settings/ini_file.h"
#include "settings/ini_rules.h"

namespace settings {

namespace options {

namespace {

// Ties the typed option constants to the settings file: the typed reads pass an option's section,
// key and default to IniFile, and the writes pass its section, key and new value. The entry
// overloads turn each kind into one row type with its default as text, so table() and the Entry
// read can serve code that doesn't know an option's kind. The grouped functions at the end call
// the typed overloads, and the two that write hold a batch while they do.
Entry entry(const Text &option)
{
    // The row keeps references to the section and key, so the option passed in must outlive it;
    // the constants in the header do, a temporary would not.
    return {Entry::Kind::Text, option.section, option.key, option.byDefault, option.holds, option.writtenBy};
}

Entry entry(const Size &option)
{
    return {Entry::Kind::Size, option.section,  option.key, ini_rules::numberText(option.byDefault),
            option.holds,      option.writtenBy};
}

Entry entry(const Flag &option)
{
    return {Entry::Kind::Flag, option.section,  option.key, ini_rules::flagText(option.byDefault),
            option.holds,      option.writtenBy};
}

} // namespace

const QList<Entry> &table()
{
    // Built on the first call and shared afterwards. A new option has to be added here by hand,
    // and to StartUp as well if start-up is to read it.
    static const QList<Entry> all{entry(BaseFontName),   entry(BaseFontSize),   entry(ExportFontName),
                                  entry(ExportFontSize), entry(ScreenFontSize), entry(RightToLeft),
                                  entry(ExportUnicode),  entry(PasteBelow),     entry(LayoutName)};
    return all;
}

QString read(const IniFile &ini, const Text &option)
{
    return ini.readString(option.section, option.key, option.byDefault);
}

qint16 read(const IniFile &ini, const Size &option)
{
    const qint32 value = ini.readInteger(option.section, option.key, option.byDefault);
    // Keeps the low 16 bits as a signed number: 70000 (0x11170) gives 4464 and 40000 gives -25536.
    // Nothing checks the range, so a caller can get zero or a negative size.
    return static_cast<qint16>(static_cast<quint16>(value & 0xFFFF));
}

bool read(const IniFile &ini, const Flag &option)
{
    return ini.readBool(option.section, option.key, option.byDefault);
}

QString read(const IniFile &ini, const Entry &option)
{
    switch (option.kind) {
    case Entry::Kind::Text:
        return ini.readString(option.section, option.key, option.byDefault);
    case Entry::Kind::Size:
        // Goes through the typed read so that the same 16-bit cut applies: a stored 70000 is given
        // as "4464" here too.
        return ini_rules::numberText(
            read(ini,
                 Size{option.section, option.key, qint16(ini_rules::parseNumber(option.byDefault).value_or(0)),
                      option.holds, option.writtenBy}));
    case Entry::Kind::Flag:
        return ini_rules::flagText(ini.readBool(option.section, option.key, option.byDefault != u"0"));
    }
    return {};
}

void write(IniFile &ini, const Text &option, const QString &value)
{
    ini.writeString(option.section, option.key, value);
}

void write(IniFile &ini, const Size &option, int value)
{
    // Passed on without the cut that read makes, so a value outside -32768 to 32767 doesn't come
    // back as the same number.
    ini.writeInteger(option.section, option.key, value);
}

void write(IniFile &ini, const Flag &option, bool value)
{
    ini.writeBool(option.section, option.key, value);
}

StartUp readAtStartUp(const IniFile &ini)
{
    // Designated initializers must follow the order of the fields in StartUp, so moving a field
    // there means moving its line here.
    return {
        .baseFontName = read(ini, BaseFontName),
        .baseFontSize = read(ini, BaseFontSize),
        .exportFontName = read(ini, ExportFontName),
        .exportFontSize = read(ini, ExportFontSize),
        .screenFontSize = read(ini, ScreenFontSize),
        .rightToLeft = read(ini, RightToLeft),
        .exportUnicode = read(ini, ExportUnicode),
        .layoutName = read(ini, LayoutName),
        .pasteBelow = read(ini, PasteBelow),
    };
}

void writeOnOk(IniFile &ini, const Ok &values)
{
    // Has to be a named object: a temporary would be destroyed, ending the batch, before the first
    // write.
    const IniFile::Batch together(ini); // another Glyphet's writes land before or after all six
    write(ini, BaseFontName, values.baseFontName);
    write(ini, BaseFontSize, values.baseFontSize);
    write(ini, ExportFontName, values.exportFontName);
    write(ini, ExportFontSize, values.exportFontSize);
    write(ini, ExportUnicode, values.exportUnicode);
    write(ini, PasteBelow, values.pasteBelow);
}

// The export font and its size are also written by writeOnOk, so the later of the two calls
// decides what the file holds.
void writeOnExit(IniFile &ini, const Exit &values)
{
    const IniFile::Batch together(ini); // another Glyphet's Exit lands before or after all four
    write(ini, ExportFontName, values.exportFontName);
    write(ini, ExportFontSize, values.exportFontSize);
    write(ini, ScreenFontSize, values.screenFontSize);
    write(ini, RightToLeft, values.rightToLeft);
}

} // namespace options

} // namespace settings
