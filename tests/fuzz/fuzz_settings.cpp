// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as the settings file, then the start-up reads, an edit and a write.
#include "settings/ini_file.h"
#include "settings/ini_rules.h"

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

struct Key {
    const char16_t *section;
    const char16_t *key;
};
constexpr Key startupKeys[] = {{u"BaseFont", u"Font"},   {u"BaseFont", u"Size"},       {u"ExportFont", u"Font"},
                               {u"ExportFont", u"Size"}, {u"ScreenFontSize", u"Size"}, {u"RightToLeft", u"Checked"}};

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
    const QString baseFont =
        ini.readString(QStringLiteral("BaseFont"), QStringLiteral("Font"), QStringLiteral("System"));
    const qint32 baseSize = ini.readInteger(QStringLiteral("BaseFont"), QStringLiteral("Size"), 12);
    const QString exportFont =
        ini.readString(QStringLiteral("ExportFont"), QStringLiteral("Font"), QStringLiteral("System"));
    const qint32 exportSize = ini.readInteger(QStringLiteral("ExportFont"), QStringLiteral("Size"), 12);
    const qint32 screenSize = ini.readInteger(QStringLiteral("ScreenFontSize"), QStringLiteral("Size"), 12);
    const bool rightToLeft = ini.readBool(QStringLiteral("RightToLeft"), QStringLiteral("Checked"), false);
    check(baseFont.size() <= IniFile::maxTextLength && exportFont.size() <= IniFile::maxTextLength, "text too long");
    (void)screenSize;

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
        for (const Key &k : startupKeys) {
            if (QStringView(k.section) == u"ExportFont" && QStringView(k.key) == u"Font")
                continue;
            check(ini_rules::findValue(edited, k.section, k.key) == ini_rules::findValue(bytes, k.section, k.key),
                  "edit changed another key");
        }
    }

    // A write through the store, with the backup of a file it could not read at all (one that is
    // no UTF-8 but holds no NUL is read as Windows-1252), and every other key as it was.
    const bool readable = !bytes.contains('\0');
    ini.writeInteger(QStringLiteral("ScreenFontSize"), QStringLiteral("Size"), 13);
    check(IniFile().readInteger(QStringLiteral("ScreenFontSize"), QStringLiteral("Size"), 12) == 13,
          "write does not read back");
    QFile backup(ini.path() + QStringLiteral(".bak"));
    check(backup.exists() == !readable, "backup kept for a file that was read, or none for one that was not");
    if (!readable) {
        check(backup.open(QIODevice::ReadOnly) && backup.readAll() == bytes, "backup differs from the file");
    } else {
        check(ini.readString(QStringLiteral("BaseFont"), QStringLiteral("Font"), QStringLiteral("System")) == baseFont
                  && ini.readInteger(QStringLiteral("BaseFont"), QStringLiteral("Size"), 12) == baseSize
                  && ini.readString(QStringLiteral("ExportFont"), QStringLiteral("Font"), QStringLiteral("System"))
                      == exportFont
                  && ini.readInteger(QStringLiteral("ExportFont"), QStringLiteral("Size"), 12) == exportSize
                  && ini.readBool(QStringLiteral("RightToLeft"), QStringLiteral("Checked"), false) == rightToLeft,
              "write changed another key");
    }
    return 0;
}
