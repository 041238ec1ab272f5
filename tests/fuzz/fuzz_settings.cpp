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
QStringList startupReads(const settings::IniFile &ini)
{
    QStringList values;
    for (const settings::options::Entry &option : settings::options::table())
        values.append(settings::options::read(ini, option));
    return values;
}

bool isOption(const settings::options::Entry &entry, const settings::options::Size &option)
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
    settings::IniFile ini;
    QFile::remove(ini.path() + QStringLiteral(".bak"));
    {
        QFile file(ini.path());
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
              "cannot write the input");
    }

    // The start-up reads.
    const QStringList stored = startupReads(ini);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (settings::options::table()[i].kind == settings::options::Entry::Kind::Text)
            check(stored[i].size() <= settings::IniFile::maxTextLength, "text too long");
    }

    // A number read back from its written form is the same number.
    const QString asText = QString::fromUtf8(bytes.left(64));
    if (const std::optional<qint32> n = settings::ini_rules::parseNumber(asText))
        check(settings::ini_rules::parseNumber(settings::ini_rules::numberText(*n)) == n,
              "number form does not read back");

    // An edit gives back the value written and changes no other key.
    const bool parseable = settings::ini_rules::isParseable(bytes);
    if (parseable) {
        const QByteArray edited = settings::ini_rules::withValue(bytes, u"ExportFont", u"Font", u" Fuzz, \"Font\" ");
        check(settings::ini_rules::isParseable(edited), "edit made the file unparseable");
        check(settings::ini_rules::findValue(edited, u"ExportFont", u"Font") == QStringLiteral(" Fuzz, \"Font\" "),
              "edit does not read back");
        for (const settings::options::Entry &option : settings::options::table()) {
            if (option.section == u"ExportFont" && option.key == u"Font")
                continue;
            check(settings::ini_rules::findValue(edited, option.section, option.key)
                      == settings::ini_rules::findValue(bytes, option.section, option.key),
                  "edit changed another key");
        }
    }

    // A write through the store, with the backup of a file it could not read at all (one that is
    // no UTF-8 but holds no NUL is read as Windows-1252), and every other key as it was.
    const bool readable = !bytes.contains('\0');
    settings::options::write(ini, settings::options::ScreenFontSize, 13);
    check(settings::options::read(settings::IniFile(), settings::options::ScreenFontSize) == 13,
          "write does not read back");
    QFile backup(ini.path() + QStringLiteral(".bak"));
    check(backup.exists() == !readable, "backup kept for a file that was read, or none for one that was not");
    if (!readable) {
        check(backup.open(QIODevice::ReadOnly) && backup.readAll() == bytes, "backup differs from the file");
    } else {
        const QStringList after = startupReads(ini);
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (!isOption(settings::options::table()[i], settings::options::ScreenFontSize))
                check(after[i] == stored[i], "write changed another key");
        }
    }
    return 0;
}
