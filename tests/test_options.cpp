// SPDX-License-Identifier: GPL-3.0-or-later
// The options' table against the code that reads and writes them: start-up fills each value from
// its own option, and OK and Exit write exactly the options the table says they write.
#include "settings/ini_file.h"
#include "settings/options.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The options the file holds, as "Section/Key".
QStringList storedOptions()
{
    const settings::IniFile ini;
    QStringList stored;
    for (const settings::options::Entry &option : settings::options::table()) {
        // A value in the file is a single line, so a line break can come back only as the
        // fallback. It marks a key the file lacks, whereas a key stored with an empty value still
        // counts as held.
        if (ini.readString(option.section, option.key, QStringLiteral("\n")) != u"\n")
            stored.append(option.section + u'/' + option.key);
    }
    return stored;
}

// Lists the options in table order, as storedOptions does, so the two lists can be compared
// directly. The writers are bit flags: an option that carries both appears in the list of each.
QStringList writtenBy(settings::options::Writer writer)
{
    QStringList written;
    for (const settings::options::Entry &option : settings::options::table()) {
        if (option.writtenBy & writer)
            written.append(option.section + u'/' + option.key);
    }
    return written;
}

} // namespace

// Works on settings in a temporary directory. Each case starts without a file, since cleanup
// removes what the one before it left.
class TestOptions : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Replaces the whole file, at the path the settings code itself uses. A failed check returns
    // only from this helper, so the calling case runs on, marked as failed.
    static void putFile(const QByteArray &bytes)
    {
        QFile file(settings::IniFile().path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Must come before any IniFile is made, or its path would lead to the user's own settings.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }

    // Also called in the middle of a case. Removing a file that does not exist only returns false.
    void cleanup() { QFile::remove(settings::IniFile().path()); }

    void eachOptionOnce()
    {
        QSet<QString> seen;
        for (const settings::options::Entry &option : settings::options::table()) {
            QVERIFY2(!seen.contains(option.section + u'/' + option.key), qPrintable(option.section));
            seen.insert(option.section + u'/' + option.key);
            // The pointer is tested before it is followed, and what it points at must not be zero.
            QVERIFY(option.holds && *option.holds);
            QVERIFY(option.writtenBy != 0);
        }
        // A new option changes this count and also needs a row and a comparison in the start-up
        // case below, which has nine of each.
        QCOMPARE(seen.size(), 9);
    }

    // A file holding one option away from its default changes that value of start-up's and no
    // other: two neighbouring values filled from each other's options would show here.
    void startUpFillsEachValueFromItsOption_data()
    {
        // Each value has to differ from its option's default, or the row would show no change. The
        // second column names the value of StartUp that must move.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("changed");
        QTest::newRow("base font") << QByteArray("[BaseFont]\nFont=Arial\n") << "baseFontName";
        QTest::newRow("base size") << QByteArray("[BaseFont]\nSize=9\n") << "baseFontSize";
        QTest::newRow("export font") << QByteArray("[ExportFont]\nFont=Arial\n") << "exportFontName";
        QTest::newRow("export size") << QByteArray("[ExportFont]\nSize=9\n") << "exportFontSize";
        QTest::newRow("screen size") << QByteArray("[ScreenFontSize]\nSize=9\n") << "screenFontSize";
        QTest::newRow("right to left") << QByteArray("[RightToLeft]\nChecked=1\n") << "rightToLeft";
        QTest::newRow("export unicode") << QByteArray("[ExportUnicode]\nChecked=1\n") << "exportUnicode";
        QTest::newRow("paste below") << QByteArray("[PasteBelow]\nChecked=1\n") << "pasteBelow";
        QTest::newRow("layout") << QByteArray("[Layout]\nName=gr\n") << "layoutName";
    }
    void startUpFillsEachValueFromItsOption()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, changed);
        putFile(file);
        const settings::options::StartUp read = settings::options::readAtStartUp(settings::IniFile());
        // No file has this name, so every value read here is the default.
        const settings::options::StartUp byDefault =
            settings::options::readAtStartUp(settings::IniFile(QStringLiteral("Missing.Ini")));
        const QList<std::pair<QString, bool>> differs{
            {"baseFontName", read.baseFontName != byDefault.baseFontName},
            {"baseFontSize", read.baseFontSize != byDefault.baseFontSize},
            {"exportFontName", read.exportFontName != byDefault.exportFontName},
            {"exportFontSize", read.exportFontSize != byDefault.exportFontSize},
            {"screenFontSize", read.screenFontSize != byDefault.screenFontSize},
            {"rightToLeft", read.rightToLeft != byDefault.rightToLeft},
            {"exportUnicode", read.exportUnicode != byDefault.exportUnicode},
            {"layoutName", read.layoutName != byDefault.layoutName},
            {"pasteBelow", read.pasteBelow != byDefault.pasteBelow},
        };
        // Checks both directions. For the base size row, baseFontSize must differ and the other
        // eight must not; if the export size were filled from the base font's option, it would
        // differ as well and fail.
        for (const auto &[name, different] : differs)
            QVERIFY2(different == (name == changed), qPrintable(name));
    }

    void defaultsAreTheTables()
    {
        const settings::IniFile missing(QStringLiteral("Missing.Ini"));
        // A missing file must give the table's own default for every entry, with no second set of
        // defaults in the reading code.
        for (const settings::options::Entry &option : settings::options::table())
            QCOMPARE(settings::options::read(missing, option), option.byDefault);
    }

    void okAndExitWriteWhatTheTableSays()
    {
        settings::IniFile ini;
        // Only the presence of keys is compared afterwards, so a value that equals its default
        // must be written all the same.
        settings::options::writeOnOk(ini, {QStringLiteral("Arial"), 10, QStringLiteral("Arial"), 11, true, true});
        QCOMPARE(storedOptions(), writtenBy(settings::options::ByOk));
        // Without this, the keys written by OK would still be in the file and count as written by
        // Exit.
        cleanup();
        settings::options::writeOnExit(ini, {QStringLiteral("Arial"), 11, 14, true});
        QCOMPARE(storedOptions(), writtenBy(settings::options::ByExit));
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "test_options.moc"
