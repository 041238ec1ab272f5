// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as the settings file, then the start-up reads, an edit and a write.
#include "settings/ini_file.h"
#include "settings/ini_rules.h"
#include "settings/options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *configDir = nullptr;

void check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz_settings: %s\n", what);
        std::abort();
    }
}

// Every option as start-up reads it.
QStringList startupReads(const IniFile &ini)
{
    QStringList values;
    for (const options::Entry &option : options::table())
        values.append(options::read(ini, option));
    return values;
}

bool isOption(const options::Entry &entry, const options::Size &option)
{
    return entry.section == option.section && entry.key == option.key;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Memory-backed when possible: every input is written and replaced on disk.
    const QString base =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    configDir = new QTemporaryDir(base + QStringLiteral("/glyphet-fuzz-XXXXXX"));
    check(configDir->isValid(), "no temporary folder");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir->path()));
    std::atexit([] { delete configDir; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini;
    QFile::remove(ini.path() + QStringLiteral(".bak"));
    {
        QFile file(ini.path());
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
              "cannot write the input");
    }

    // The start-up reads.
    const QStringList stored = startupReads(ini);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (options::table()[i].kind == options::Entry::Kind::Text)
            check(stored[i].size() <= IniFile::maxTextLength, "text too long");
    }

    // A number read back from its written form is the same number.
    const QString asText = QString::fromUtf8(bytes.left(64));
    if (const std::optional<qint32> n = ini_rules::parseNumber(asText))
        check(ini_rules::parseNumber(ini_rules::numberText(*n)) == n, "number form does not read back");

    // An edit gives back the value written and changes no other key.
    const bool parseable = ini_rules::isParseable(bytes);
    if (parseable) {
        const QByteArray edited = ini_rules::withValue(bytes, u"ExportFont", u"Font", u" Fuzz, \"Font\" ");
        check(ini_rules::isParseable(edited), "edit made the file unparseable");
        check(ini_rules::findValue(edited, u"ExportFont", u"Font") == QStringLiteral(" Fuzz, \"Font\" "),
              "edit does not read back");
        for (const options::Entry &option : options::table()) {
            if (option.section == u"ExportFont" && option.key == u"Font")
                continue;
            check(ini_rules::findValue(edited, option.section, option.key)
                      == ini_rules::findValue(bytes, option.section, option.key),
                  "edit changed another key");
        }
    }

    // A write through the store, with the backup of a file it could not read at all (one that is
    // no UTF-8 but holds no NUL is read as Windows-1252), and every other key as it was.
    const bool readable = !bytes.contains('\0');
    options::write(ini, options::ScreenFontSize, 13);
    check(options::read(IniFile(), options::ScreenFontSize) == 13, "write does not read back");
    QFile backup(ini.path() + QStringLiteral(".bak"));
    check(backup.exists() == !readable, "backup kept for a file that was read, or none for one that was not");
    if (!readable) {
        check(backup.open(QIODevice::ReadOnly) && backup.readAll() == bytes, "backup differs from the file");
    } else {
        const QStringList after = startupReads(ini);
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (!isOption(options::table()[i], options::ScreenFontSize))
                check(after[i] == stored[i], "write changed another key");
        }
    }
    return 0;
}
