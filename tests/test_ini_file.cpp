// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"
#include "support/other_account.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What startupReads() returns when nothing usable is stored, in the order of its six reads: base
// font and size, export font and size, screen size, right-to-left flag. Numbers and the flag are
// kept as text so that one list comparison covers them together.
const QStringList defaults{"System", "12", "System", "12", "12", "false"};
using other_account::asOrdinaryAccount;
using other_account::nobody;

// The faults a test injects into the stores that store() makes: a disk that fills up, a shorter
// wait for the lock, a process killed at a step of its write.
struct InjectedFaults final : settings::IniFile::Faults {
    // Bytes that can be written before the disk counts as full: 0 fails at the first byte, 20
    // partway through, and -1 sets no limit.
    qint64 diskSpace() const override { return space; }
    int lockWait() const override { return wait; }
    // SIGKILL cannot be caught, so no destructor, unlock or removal of temporaries runs and the
    // folder stays as it was at that step. An empty death equals no step, so without one the store
    // runs on.
    void reached(settings::IniFile::Step step) const override
    {
        if (step == death)
            ::raise(SIGKILL);
    }

    qint64 space = -1;
    int wait = settings::IniFile::lockWaitMs;
    std::optional<settings::IniFile::Step> death;
} faults;

// Hands the store a pointer to the one global faults object, so a test sets the fields there
// before it writes. Stores made directly as settings::IniFile() are not given it and ignore the
// injected values.
settings::IniFile store()
{
    return settings::IniFile(QStringLiteral("Glyphet.Ini"), &faults);
}

// The six reads of the start-up sequence.
QStringList startupReads()
{
    // The results are compared by position with defaults and with the lists in the tests, so a
    // change in the order or number of these reads has to be made there too.
    const settings::IniFile ini;
    return {ini.readString("BaseFont", "Font", "System"),
            QString::number(ini.readInteger("BaseFont", "Size", 12)),
            ini.readString("ExportFont", "Font", "System"),
            QString::number(ini.readInteger("ExportFont", "Size", 12)),
            QString::number(ini.readInteger("ScreenFontSize", "Size", 12)),
            ini.readBool("RightToLeft", "Checked", false) ? "true" : "false"};
}

// The four writes of the Exit button.
void exitWrites(const QString &exportFont = "Symbol")
{
    // No Batch joins these writes, so they are four separate updates of the file; a WriteError
    // from one of them skips the rest. The size of -5 shows that a sign survives the way to the
    // file and back.
    settings::IniFile ini = store();
    ini.writeString("ExportFont", "Font", exportFont);
    ini.writeInteger("ExportFont", "Size", -5);
    ini.writeInteger("ScreenFontSize", "Size", 12);
    ini.writeBool("RightToLeft", "Checked", true);
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison is
// only telling when the expected bytes are not empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the message of the WriteError, or an empty string when the write went through. Other
// exceptions are not caught and reach the test.
QString writeErrorOf(const std::function<void()> &write)
{
    try {
        write();
    } catch (const settings::WriteError &error) {
        return QString::fromStdString(error.what());
    }
    return QString();
}

} // namespace

// racer keys TAG N: N writes of keys of its own. racer exits DIGIT N: N times Exit's four writes,
// as one batch, of values made from the digit. racer die-at STEP: Exit's four writes, killed when
// the first of them reaches the step.
int racer(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Drops the program path and the word "racer", so args[0] is the mode. The exit code tells the
    // parent how it went: 0 for done, 1 for a WriteError, 2 for a die-at run that outlived its
    // step, 3 for an unknown mode.
    const QStringList args = app.arguments().mid(2);
    try {
        if (args.value(0) == "keys") {
            // A new store for each key and no batch around them, so the other racer can get its
            // own writes in between.
            for (int i = 0; i < args.value(2).toInt(); ++i)
                settings::IniFile().writeInteger("Race", args[1] + QString::number(i), i);
        } else if (args.value(0) == "exits") {
            const int n = args.value(1).toInt();
            for (int i = 0; i < args.value(2).toInt(); ++i) {
                settings::IniFile ini;
                // Lives until the end of the loop body, so the four writes stay together and
                // another process gets a chance between two rounds. With the digit 2 they store
                // "Font 2", 2, 12 and false.
                const settings::IniFile::Batch batch(ini);
                ini.writeString("ExportFont", "Font", "Font " + QString::number(n));
                ini.writeInteger("ExportFont", "Size", n);
                ini.writeInteger("ScreenFontSize", "Size", 10 + n);
                ini.writeBool("RightToLeft", "Checked", n == 1);
            }
        } else if (args.value(0) == "die-at") {
            faults.death = settings::IniFile::Step(args.value(1).toInt());
            exitWrites("Killed");
            // Reached only if the kill did not happen; the parent expects a crash exit, so this
            // normal exit makes its test fail.
            return 2;
        } else {
            return 3;
        }
    } catch (const settings::WriteError &) {
        return 1;
    }
    return 0;
}

// The tests work in a temporary folder that init() names in XDG_CONFIG_HOME, not in the user's own
// settings. Racer processes inherit that variable and so write to the same file as the test that
// started them.
class TestIniFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<QProcess> startRacer(const QStringList &args)
    {
        // The caller owns the process and has to keep the pointer until it has waited, because the
        // destructor of QProcess kills a process that is still running.
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QCoreApplication::applicationFilePath(), QStringList{"racer"} + args);
        // QVERIFY cannot be used in a function that returns a value, so a failed start is only
        // reported here; the caller's waitForFinished() then returns false and fails the test.
        if (!process->waitForStarted())
            qWarning("racer did not start");
        return process;
    }

    // Made anew by init() before each test function and each data row, and removed by cleanup(),
    // so no row sees the files of another.
    std::unique_ptr<QTemporaryDir> m_dir;

    // init() does not create this folder. It appears with the first putFile() or the first write,
    // which lets tests check that reading alone makes nothing.
    QString configDir() const { return m_dir->path() + "/config"; }
    QString filePath() const { return configDir() + "/Glyphet.Ini"; }
    // Hidden and System are asked for so that FIFOs and dangling links are listed too. A test that
    // compares the result with one name thereby also proves that no temporary or lock file was
    // left.
    QStringList configEntries() const
    {
        return QDir(configDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // Writes the settings file unless another path is given, making missing parent folders first.
    // A failed check returns from this helper only; the calling test goes on, though it is already
    // marked as failed.
    void putFile(const QByteArray &bytes, const QString &path = {})
    {
        const QString target = path.isEmpty() ? filePath() : path;
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Set before a test makes its first store, since path() follows this variable.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir()));
        faults = {};
    }
    void cleanup()
    {
        faults = {};
        m_dir.reset();
    }

    void livesInTheConfigFolder()
    {
        QCOMPARE(settings::IniFile().fileName(), QStringLiteral("Glyphet.Ini"));
        QCOMPARE(settings::IniFile().path(), filePath());
        QCOMPARE(settings::IniFile("Other.ini").path(), configDir() + "/Other.ini");
        // Without the variable the path falls back to .config in the home folder. Only the path is
        // asked for here, so nothing is read or written there, and init() sets the variable again
        // for the next test.
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(settings::IniFile().path(), QDir::homePath() + "/.config/Glyphet.Ini");
    }

    void missingFileReadsDefaultsAndCreatesNothing()
    {
        QCOMPARE(startupReads(), defaults);
        QVERIFY(!QFileInfo::exists(configDir()));
    }

    void readsTheFileAtEveryCall()
    {
        // Made before the file exists, so the values below can only come from reads done at the
        // time of the call.
        const settings::IniFile ini;
        putFile("[BaseFont]\nFont=Arial\nSize=20\n");
        QCOMPARE(ini.readString("BaseFont", "Font", "System"), QStringLiteral("Arial"));
        putFile("[BaseFont]\nFont=Symbol\n");
        QCOMPARE(ini.readString("BaseFont", "Font", "System"), QStringLiteral("Symbol"));
        // The second file has no Size, so the default 12 must come back and not the 20 of the
        // first file.
        QCOMPARE(ini.readInteger("BaseFont", "Size", 12), 12);
    }

    void readsStoredText()
    {
        // Texts are cut at 255 UTF-16 units, so 300 letters come back as 255. The other key has
        // 254 letters and a character of two units, 256 together: a cut at 255 would split that
        // character, so it is dropped whole and 254 letters remain.
        putFile("[BaseFont]\nFont=\n[ExportFont]\nFont=" + QByteArray(300, 'a')
                + "\n[Other]\nKey=" + QByteArray(254, 'b') + "\xF0\x9F\x98\x80\n");
        const settings::IniFile ini;
        // A key with nothing after the equals sign is a stored empty text, so the default is not
        // used.
        QCOMPARE(ini.readString("BaseFont", "Font", "System"), QString());
        QCOMPARE(ini.readString("ExportFont", "Font", "System"), QString(255, 'a'));
        // A character outside the basic plane is never cut in half.
        QCOMPARE(ini.readString("Other", "Key", ""), QString(254, 'b'));
    }

    void readsNumbersAndFlags_data()
    {
        QTest::addColumn<QByteArray>("stored"); // null: no key at all
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("flagWithDefaultTrue");
        QTest::newRow("missing") << QByteArray() << 12 << false << true;
        // For a number or a flag an empty value counts as no value, unlike for a text: the number
        // is the default 12 and the flag follows its own default.
        QTest::newRow("empty") << QByteArray("") << 12 << false << true;
        QTest::newRow("1") << QByteArray("1") << 1 << true << true;
        QTest::newRow("2") << QByteArray("2") << 2 << true << true;
        QTest::newRow("-1") << QByteArray("-1") << -1 << true << true;
        QTest::newRow("0x10") << QByteArray("0x10") << 16 << true << true;
        QTest::newRow("0") << QByteArray("0") << 0 << false << false;
        QTest::newRow("yes") << QByteArray("yes") << 12 << false << true;
        QTest::newRow("true") << QByteArray("true") << 12 << false << true;
        // The number 12 equals the default and proves nothing by itself; the flag does, since it
        // is true with a default of false and so must come from a parsed number.
        QTest::newRow("leading blank") << QByteArray(" 12") << 12 << true << true;
        // A blank after the digits spoils the number, so the default 12 is returned and not 7.
        QTest::newRow("trailing blank") << QByteArray("7 ") << 12 << false << true;
        // 65536 has its low 16 bits all zero, so the flag would come out false if the number were
        // cut to 16 bits before the test for zero.
        QTest::newRow("high bits only") << QByteArray("$10000") << 65536 << true << true;
    }
    void readsNumbersAndFlags()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, number);
        QFETCH(bool, flag);
        QFETCH(bool, flagWithDefaultTrue);
        // Null and empty differ here: a null array leaves the key out, while an empty one writes
        // "k=" with nothing behind it.
        putFile(stored.isNull() ? QByteArray("[S]\n") : "[S]\nk=" + stored + "\n");
        const settings::IniFile ini;
        QCOMPARE(ini.readInteger("S", "k", 12), number);
        QCOMPARE(ini.readBool("S", "k", false), flag);
        QCOMPARE(ini.readBool("S", "k", true), flagWithDefaultTrue);
    }

    void roundTripsAwkwardTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("commas") << "Times, Roman, Bold";
        QTest::newRow("quotes") << "\"Quoted\" 'single'";
        QTest::newRow("backslashes") << "C:\\Fonts\\\\x\\";
        QTest::newRow("blanks at both ends") << "  padded\t ";
        QTest::newRow("leading at sign") << "@Arial Unicode MS";
        QTest::newRow("equals signs") << "a=b==c";
        QTest::newRow("comment and section marks") << "[x] ;y #z";
        QTest::newRow("percent") << "100%20";
        QTest::newRow("non-latin letters") << "Ελληνικά Кириллица 明朝 😀";
        QTest::newRow("empty") << "";
    }
    void roundTripsAwkwardTexts()
    {
        QFETCH(QString, text);
        settings::IniFile().writeString("ExportFont", "Font", text);
        QCOMPARE(settings::IniFile().readString("ExportFont", "Font", "System"), text);
        // The bytes are checked as well as the value read back, because quoting or escaping that
        // is undone on reading would pass the line above. The text has to stand in the file as
        // plain UTF-8.
        QCOMPARE(bytesOf(filePath()), "[ExportFont]\nFont=" + text.toUtf8() + "\n");
    }

    void exitAloneWritesItsThreeSections()
    {
        exitWrites();
        QCOMPARE(bytesOf(filePath()),
                 QByteArray("[ExportFont]\nFont=Symbol\nSize=-5\n\n"
                            "[ScreenFontSize]\nSize=12\n\n"
                            "[RightToLeft]\nChecked=1\n"));
        // Exit does not write BaseFont, so the first two reads still give their defaults.
        QCOMPARE(startupReads(), QStringList({"System", "12", "Symbol", "-5", "12", "true"}));
        QCOMPARE(configEntries(), QStringList{"Glyphet.Ini"});
    }

    void writesKeepEverythingElse()
    {
        // The expected result shows where changes go: Size turns from 9 to -5 in its place, the
        // new Font follows the last key of its section and stays ahead of the blank line, and new
        // sections are added at the end. Comments, unknown keys and the CR LF line ends stay.
        const QByteArray before = "; Glyphet options\r\n"
                                  "[BaseFont]\r\nFont=Arial\r\nSize=10\r\n\r\n"
                                  "[ExportFont]\r\nSize=9\r\nColour=red\r\n\r\n"
                                  "; kept\r\n[Unknown]\r\nKey=value\r\n";
        putFile(before);
        QVERIFY(QFile::setPermissions(filePath(), QFile::ReadOwner | QFile::WriteOwner));
        exitWrites();
        QCOMPARE(bytesOf(filePath()),
                 QByteArray("; Glyphet options\r\n"
                            "[BaseFont]\r\nFont=Arial\r\nSize=10\r\n\r\n"
                            "[ExportFont]\r\nSize=-5\r\nColour=red\r\nFont=Symbol\r\n\r\n"
                            "; kept\r\n[Unknown]\r\nKey=value\r\n\r\n"
                            "[ScreenFontSize]\r\nSize=12\r\n\r\n"
                            "[RightToLeft]\r\nChecked=1\r\n"));
        // The rewritten file must keep the rights of 0600 it had before. Qt also sets the User
        // flags, which tell what the current account may do, so they belong in the expected value.
        QCOMPARE(QFile::permissions(filePath()),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    void writeErrorNamesTheFileAsGiven()
    {
        // A folder in the file's place makes the write fail for root as well, so the test gives
        // the same result under any account.
        QVERIFY(QDir().mkpath(configDir() + "/Other.ini"));
        QCOMPARE(writeErrorOf([] { settings::IniFile("Other.ini").writeBool("RightToLeft", "Checked", true); }),
                 QStringLiteral("Unable to write to Other.ini"));
    }

    // The error's details say which file and why, as the error box shows them.
    void writeErrorTellsThePathAndTheReason_data()
    {
        // The fault selects a branch of the test below, and the reason is the text expected after
        // the path in the error's details. A new row therefore needs a branch of its own; without
        // one, seen stays empty and the comparison fails.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("path is a folder") << "folder"
                                          << "Is a directory";
        QTest::newRow("folder cannot be made") << "no folder"
                                               << "Not a directory";
        QTest::newRow("disk full") << "full"
                                   << "No space left on device";
        QTest::newRow("value of two lines") << "two lines"
                                            << "a value of more than one line cannot be stored";
        QTest::newRow("lock held by a FIFO") << "fifo lock"
                                             << "Glyphet.Ini.lock is not a lock file of yours";
        QTest::newRow("a folder at the lock's name") << "folder lock"
                                                     << "Glyphet.Ini.lock is not a lock file of yours";
        QTest::newRow("read-only file") << "read-only"
                                        << "Permission denied";
        QTest::newRow("a folder others may write") << "shared folder"
                                                   << "its folder is not yours alone: another account may write in it";
    }
    void writeErrorTellsThePathAndTheReason()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        // The path as the details should show it; branches that move the file or shorten the home
        // folder replace it.
        QString path = filePath();
        const auto write = [] {
            try {
                settings::IniFile().writeString("ExportFont", "Font", "Ari\nal");
            } catch (const settings::WriteError &error) {
                return QStringList{QString::fromUtf8(error.what()), error.details()};
            }
            return QStringList();
        };
        // Uses exitWrites() and with it the injected faults, which the lambda above does not. Both
        // return an empty list if nothing was thrown, so a write that wrongly succeeds fails the
        // final comparison.
        const auto writeOneLine = [] {
            try {
                exitWrites();
            } catch (const settings::WriteError &error) {
                return QStringList{QString::fromUtf8(error.what()), error.details()};
            }
            return QStringList();
        };
        QStringList seen;
        if (fault == "folder") {
            QVERIFY(QDir().mkpath(filePath()));
            seen = writeOneLine();
        } else if (fault == "no folder") {
            // A regular file stands where a parent folder is needed, so making the folder fails
            // whatever the rights of the account are.
            putFile("not a folder", m_dir->path() + "/file");
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path() + "/file/config"));
            path = m_dir->path() + "/file/config/Glyphet.Ini";
            seen = writeOneLine();
        } else if (fault == "full") {
            faults.space = 0;
            seen = writeOneLine();
        } else if (fault == "two lines") {
            seen = write();
        } else if (fault == "fifo lock") {
            QVERIFY(QDir().mkpath(configDir()));
            // Opening a FIFO for reading normally waits for a writer, and none comes here, so a
            // store that opened it that way would hang instead of reporting the error.
            QVERIFY(::mkfifo(QFile::encodeName(filePath() + ".lock").constData(), 0600) == 0);
            seen = writeOneLine();
        } else if (fault == "folder lock") {
            QVERIFY(QDir().mkpath(filePath() + ".lock"));
            seen = writeOneLine();
        } else if (fault == "shared folder") {
            QVERIFY(QDir().mkpath(configDir()));
            QVERIFY(::chmod(QFile::encodeName(configDir()).constData(), 0777) == 0);
            seen = writeOneLine();
            // The refusal has to come before the settings file is created, not after it.
            QVERIFY(!QFile::exists(filePath()));
        } else if (fault == "read-only") {
            // The home folder is shown as "~".
            const QByteArray home = qgetenv("HOME");
            // Restores HOME even when one of the checks below leaves the function early; later
            // tests would otherwise see a home folder that has been removed.
            const auto restore = qScopeGuard([&] { qputenv("HOME", home); });
            qputenv("HOME", QFile::encodeName(m_dir->path()));
            path = "~/config/Glyphet.Ini";
            putFile("[ExportFont]\nFont=Symbol\n");
            // The owner and other accounts may read the file but not write it. The folder itself
            // stays writable to its owner, who could replace the file by a rename, so the store
            // has to respect the file's own rights.
            QVERIFY(QFile::setPermissions(filePath(), QFile::ReadOwner | QFile::ReadOther));
            // The account's own folder (every file is written in one), holding a file it may
            // only read.
            QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
            // Under root the folder is given to the account that will do the writing, while the
            // file stays with root and is open to that account through its rights for others.
            if (::geteuid() == 0)
                QVERIFY(::chown(QFile::encodeName(configDir()).constData(), nobody, nobody) == 0);
            QVERIFY(::chmod(QFile::encodeName(configDir()).constData(), 0700) == 0);
            // Root is not held back by file modes, so the write has to run as an ordinary account
            // to meet the error.
            seen = asOrdinaryAccount(writeOneLine);
        }
        QCOMPARE(seen, QStringList({"Unable to write to Glyphet.Ini", path + ": " + reason}));
    }

    void pathThatIsAFolderReadsDefaultsAndRefusesWrites()
    {
        QVERIFY(QDir().mkpath(filePath()));
        QCOMPARE(startupReads(), defaults);
        QCOMPARE(writeErrorOf([] { exitWrites(); }), QStringLiteral("Unable to write to Glyphet.Ini"));
        QVERIFY(QFileInfo(filePath()).isDir());
        QCOMPARE(configEntries(), QStringList{"Glyphet.Ini"});
    }

    void folderThatCannotBeMadeRefusesWrites()
    {
        putFile("not a folder", m_dir->path() + "/file");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path() + "/file/config"));
        QCOMPARE(writeErrorOf([] { exitWrites(); }), QStringLiteral("Unable to write to Glyphet.Ini"));
        QCOMPARE(bytesOf(m_dir->path() + "/file"), QByteArray("not a folder"));
    }

    void failedWriteLeavesTheOldFile_data()
    {
        // With "Arial" the new content would be 32 bytes long: 13 for the section line, 11 for
        // Font and 8 for Size. A limit of 20 therefore falls inside the Font line, while 0 stops
        // before anything is written.
        QTest::addColumn<qint64>("writeLimit");
        QTest::addColumn<QString>("value");
        QTest::newRow("disk full at the first byte") << qint64(0) << "Arial";
        QTest::newRow("disk full halfway") << qint64(20) << "Arial";
        // A value that would split into two lines is refused, not changed.
        QTest::newRow("line feed in the value") << qint64(-1) << "Ari\nal";
        QTest::newRow("carriage return in the value") << qint64(-1) << "Arial\r";
    }
    void failedWriteLeavesTheOldFile()
    {
        QFETCH(qint64, writeLimit);
        QFETCH(QString, value);
        const QByteArray before = "[ExportFont]\nFont=Symbol\nSize=14\n";
        putFile(before);
        // Set before store() is called in the line below; -1 leaves the disk unlimited, so those
        // rows fail because of their value alone.
        faults.space = writeLimit;
        QCOMPARE(writeErrorOf([&] { store().writeString("ExportFont", "Font", value); }),
                 QStringLiteral("Unable to write to Glyphet.Ini"));
        QCOMPARE(bytesOf(filePath()), before);
        // The half-written temporary must be gone too, not only the old file intact.
        QCOMPARE(configEntries(), QStringList{"Glyphet.Ini"});
    }

    void fullDiskLeavesTheOldFile()
    {
        QVERIFY(QDir().mkpath(configDir()));
        const QByteArray mountPoint = QFile::encodeName(configDir());
        // A folder of the user's own, as every file is written in (a tmpfs is 1777 by default).
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            QSKIP("cannot mount a small tmpfs here; the injected full disk stands in");
        // MNT_DETACH takes the mount out of the tree even if something in it is still in use; left
        // mounted, it would keep cleanup() from removing the temporary folder.
        const auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });

        // This first write must succeed while there is still room, as its result is the old file
        // that the failing write has to leave alone.
        exitWrites();
        const QByteArray before = bytesOf(filePath());
        QFile filler(configDir() + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        // Fills the disk in blocks of 4096 bytes until one no longer fits. The flush in the loop
        // is needed because QFile buffers, and without it the lack of space could go unnoticed at
        // the write.
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {}
        filler.close();

        const QString error = writeErrorOf([] { exitWrites("Standard Symbols PS"); });
        QCOMPARE(bytesOf(filePath()), before);
        QCOMPARE(error, QStringLiteral("Unable to write to Glyphet.Ini"));
        QCOMPARE(configEntries(), QStringList({"filler", "Glyphet.Ini"}));
    }

    void folderWithoutWritePermissionLeavesTheOldFile()
    {
        if (::geteuid() == 0)
            QSKIP("root writes into any folder");
        const QByteArray before = "[ExportFont]\nFont=Symbol\n";
        putFile(before);
        // Files in the folder can still be read, but none can be created, renamed or removed in
        // it.
        QVERIFY(QFile::setPermissions(configDir(), QFile::ReadOwner | QFile::ExeOwner));
        // The right to write must come back even after a failed check, or the temporary folder
        // could not be emptied.
        const auto restore = qScopeGuard(
            [&] { QFile::setPermissions(configDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        QCOMPARE(writeErrorOf([] { exitWrites(); }), QStringLiteral("Unable to write to Glyphet.Ini"));
        QCOMPARE(bytesOf(filePath()), before);
    }

    void unreadableFileReadsDefaultsAndIsNotReplaced()
    {
        if (::geteuid() == 0)
            QSKIP("root reads any file");
        putFile("[ExportFont]\nFont=Symbol\n");
        QVERIFY(QFile::setPermissions(filePath(), QFile::WriteOwner));
        QCOMPARE(startupReads(), defaults);
        // Replacing it would lose every key the store could not read.
        QCOMPARE(writeErrorOf([] { exitWrites(); }), QStringLiteral("Unable to write to Glyphet.Ini"));
        // The right to read is given back first, since bytesOf() would otherwise return an empty
        // array for a file that is intact.
        QVERIFY(QFile::setPermissions(filePath(), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(bytesOf(filePath()), QByteArray("[ExportFont]\nFont=Symbol\n"));
    }

    void brokenFilesReadSafely_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        QByteArray junk(64 * 1024, Qt::Uninitialized);
        // The fixed seed gives the same 65536 bytes in each run, so a failure can be repeated.
        QRandomGenerator random(8);
        for (char &c : junk)
            c = static_cast<char>(random.bounded(256));
        const QByteArray megabyte(1024 * 1024, 'x');
        QStringList arial = defaults;
        arial[0] = "Arial";

        QTest::newRow("binary junk") << junk << defaults;
        // The length of 23 is passed because the constructor would stop at the NUL inside the
        // text. One NUL is enough for the whole file to count as unreadable: the font is the
        // default, not "Ar".
        QTest::newRow("NUL in a valid file") << QByteArray("[BaseFont]\nFont=Ar\0ial\n", 23) << defaults;
        QTest::newRow("no sections") << QByteArray("Font=Arial\nSize=20\nChecked=1\n") << defaults;
        QTest::newRow("unfinished section line") << QByteArray("[BaseFont") << defaults;
        // A number too large to hold is treated like text that is no number, so the default 12 is
        // expected and not the largest possible value.
        QTest::newRow("number beyond any range")
            << QByteArray("[BaseFont]\nSize=99999999999999999999999\n") << defaults;
        // An overlong line may cost only itself. The Font line behind it, here and in the next two
        // rows, still has to be found.
        QTest::newRow("megabyte line first") << megabyte + "\n[BaseFont]\nFont=Arial\n" << arial;
        QTest::newRow("megabyte key name") << "[BaseFont]\n" + megabyte + "=v\nFont=Arial\n" << arial;
        QTest::newRow("megabyte section name") << "[" + megabyte + "]\n[BaseFont]\nFont=Arial\n" << arial;
        // The value is cut to 255 characters: the 5 of "Arial" and the first 250 of the megabyte.
        QTest::newRow("megabyte value") << "[BaseFont]\nFont=Arial" + megabyte
                + "\n" << QStringList{"Arial" + QString(250, 'x'), "12", "System", "12", "12", "false"};
        // Sections of the same name are read as one, and the first of several equal keys wins:
        // Font is "Arial", not "Second" or "Third", while Size is found as 20 in the second
        // section.
        QTest::newRow("duplicate sections and keys")
            << QByteArray("[BaseFont]\nFont=Arial\nFont=Second\n[BaseFont]\nFont=Third\nSize=20\n")
            << QStringList{"Arial", "20", "System", "12", "12", "false"};
    }
    void brokenFilesReadSafely()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        putFile(bytes);
        QCOMPARE(startupReads(), expected);
        // Reading has to leave even a broken file as it is; only a write may move it aside.
        QCOMPARE(bytesOf(filePath()), bytes);
    }

    void unparseableFileIsRenamedToTheBackup_data()
    {
        QTest::addColumn<qint64>("sparseSize"); // 0: the bytes below
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("binary junk") << qint64(0) << QByteArray("\x00\xFF\x13[BaseFont]\nFont=\x80\x00", 21);
        // Copied, it would fill the disk.
        QTest::newRow("100 GB over the limit") << qint64(100) * 1000 * 1000 * 1000 << QByteArray();
    }
    void unparseableFileIsRenamedToTheBackup()
    {
        QFETCH(qint64, sparseSize);
        QFETCH(QByteArray, bytes);
        putFile(bytes);
        // Extends the empty file without writing data, so it reports 100 GB but takes up hardly
        // any space, provided nothing copies it.
        if (sparseSize > 0)
            QVERIFY(QFile::resize(filePath(), sparseSize));
        QVERIFY(QFile::setPermissions(filePath(), QFile::ReadOwner | QFile::WriteOwner));
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(filePath()).constData(), &before), 0);

        exitWrites();
        struct stat backup;
        QCOMPARE(::stat(QFile::encodeName(filePath() + ".bak").constData(), &backup), 0);
        // The same inode number proves that the file was renamed; a copy would have a number of
        // its own.
        QCOMPARE(backup.st_ino, before.st_ino);
        QCOMPARE(backup.st_size, before.st_size);
        QCOMPARE(backup.st_mode & 0777, mode_t(0600));
        // The content is compared only for the small row, as the other would mean loading 100 GB
        // into memory.
        if (sparseSize == 0)
            QCOMPARE(bytesOf(filePath() + ".bak"), bytes);
        QCOMPARE(startupReads(), QStringList({"System", "12", "Symbol", "-5", "12", "true"}));
        // The new file takes over the rights of the one it replaces, 0600 here.
        QCOMPARE(QFileInfo(filePath()).permissions(), QFileInfo(filePath() + ".bak").permissions());
        // The new file is clean, so later writes leave the backup alone.
        exitWrites("Arial");
        // The inode is looked up again after the second round of writes: a new backup would have
        // replaced the first and shown another number.
        QCOMPARE(::stat(QFile::encodeName(filePath() + ".bak").constData(), &backup), 0);
        QCOMPARE(backup.st_ino, before.st_ino);
        QCOMPARE(configEntries(), QStringList({"Glyphet.Ini", "Glyphet.Ini.bak"}));
    }

    // A link planted where the backup goes is replaced, never written through, whether the kept
    // file is renamed there or copied.
    void backupReplacesASymlinkInItsPlace_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("exportFont");
        QTest::addColumn<QString>("linkTarget");
        const QByteArray junk("\x01\x00\x02", 3);
        // The lone byte E9 is not valid UTF-8, so the file is read as Windows-1252. The Greek font
        // name has no place in that encoding, which forces a change to UTF-8 and a copy of the old
        // bytes; the junk file is renamed instead.
        const QByteArray windows1252("[BaseFont]\nFont=Caf\xE9\n");
        QTest::newRow("renamed, link to a file") << junk << "Symbol"
                                                 << "victim";
        QTest::newRow("renamed, dangling link") << junk << "Symbol"
                                                << "nowhere";
        QTest::newRow("copied, link to a file") << windows1252 << "Ελληνικά"
                                                << "victim";
        QTest::newRow("copied, dangling link") << windows1252 << "Ελληνικά"
                                               << "nowhere";
    }
    void backupReplacesASymlinkInItsPlace()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, exportFont);
        QFETCH(QString, linkTarget);
        putFile(bytes);
        QVERIFY(QFile::setPermissions(filePath(), QFile::ReadOwner | QFile::WriteOwner));
        putFile("precious", m_dir->path() + "/victim");
        // For "nowhere" the target does not exist, so writing through the link would create it;
        // for "victim" it would overwrite the text. The checks after the write look for both.
        QVERIFY(QFile::link(m_dir->path() + '/' + linkTarget, filePath() + ".bak"));

        exitWrites(exportFont);
        QCOMPARE(bytesOf(m_dir->path() + "/victim"), QByteArray("precious"));
        QVERIFY(!QFileInfo::exists(m_dir->path() + "/nowhere"));
        QVERIFY(!QFileInfo(filePath() + ".bak").isSymLink());
        QCOMPARE(bytesOf(filePath() + ".bak"), bytes);
        struct stat backup;
        QCOMPARE(::stat(QFile::encodeName(filePath() + ".bak").constData(), &backup), 0);
        QCOMPARE(backup.st_mode & 0777, mode_t(0600));
        QCOMPARE(settings::IniFile().readString("ExportFont", "Font", "System"), exportFont);
    }

    void parseableFileGetsNoBackup()
    {
        putFile("[BaseFont]\nFont=Arial\n");
        exitWrites();
        QCOMPARE(configEntries(), QStringList{"Glyphet.Ini"});
    }

    void failedBackupLeavesTheFile()
    {
        const QByteArray junk("\x01\x00\x02", 3);
        putFile(junk);
        // A file cannot be renamed over a folder, so the backup fails. The write must then give
        // up, as going on would lose the old bytes.
        QVERIFY(QDir().mkpath(filePath() + ".bak"));
        QCOMPARE(writeErrorOf([] { exitWrites(); }), QStringLiteral("Unable to write to Glyphet.Ini"));
        QCOMPARE(bytesOf(filePath()), junk);
    }

    void hugeFileIsNotReadButKept()
    {
        QByteArray bytes = "[BaseFont]\nFont=Arial\n";
        // Two characters, 97 letters and a line feed make 100 bytes, so about a million of these
        // comment lines bring the file to 100 MB.
        const QByteArray line = "; " + QByteArray(97, 'p') + "\n";
        bytes.reserve(100 * 1000 * 1000 + bytes.size());
        while (bytes.size() < 100 * 1000 * 1000)
            bytes.append(line);
        putFile(bytes);
        // Only the hash is kept, so the large array can be freed before the file is read back from
        // the backup.
        const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        bytes.clear();

        // The file starts with a valid Font=Arial, so getting "System" shows that its size alone
        // keeps it from being read.
        QCOMPARE(startupReads(), defaults);
        exitWrites();
        QCOMPARE(QCryptographicHash::hash(bytesOf(filePath() + ".bak"), QCryptographicHash::Sha1), hash);
        QCOMPARE(startupReads(), QStringList({"System", "12", "Symbol", "-5", "12", "true"}));
    }

    void specialPathsReadDefaultsAndAreLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("symlink to a device") << "/dev/zero";
        QTest::newRow("symlink to a folder") << "folder";
        QTest::newRow("dangling symlink") << "nowhere";
        // The target is relative and is the link's own name, so following it leads back to the
        // link.
        QTest::newRow("symlink loop") << "Glyphet.Ini";
    }
    void specialPathsReadDefaultsAndAreLeftAlone()
    {
        QFETCH(QString, kind);
        QVERIFY(QDir().mkpath(configDir()));
        const QString folder = m_dir->path() + "/folder";
        QVERIFY(QDir().mkpath(folder));
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(filePath()).constData(), 0600), 0);
        } else {
            // The words "folder" and "nowhere" stand for paths in the temporary folder; other
            // kinds are used as the link target as they are.
            const QString target = kind == "folder" ? folder : kind == "nowhere" ? m_dir->path() + "/nowhere" : kind;
            QVERIFY(QFile::link(target, filePath()));
        }
        const QFileInfo before(filePath());

        QCOMPARE(startupReads(), defaults);
        QCOMPARE(writeErrorOf([] { exitWrites(); }), QStringLiteral("Unable to write to Glyphet.Ini"));
        const QFileInfo after(filePath());
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.symLinkTarget(), before.symLinkTarget());
        QCOMPARE(configEntries(), QStringList{"Glyphet.Ini"});
        QVERIFY(QDir(folder).isEmpty());
        // Opening a dangling link for writing would create its target, so the target must still be
        // missing after the refused write.
        QVERIFY(!QFileInfo::exists(m_dir->path() + "/nowhere"));
    }

    // Inputs the fuzzer found: every key the writes do not touch reads the same afterwards.
    void fuzzFindsKeepUnwrittenKeys_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The sections repeat, differ in case from the names asked for, and one lacks its closing
        // bracket. The last line ends in a CR without a line feed.
        QTest::newRow("last line ends in CR") << QByteArray(
            "[basefont]\r\n \nSIZE=-82\r\x0b[ExpOrtFont\r\nSIZE=-12\x18-ia\r\n[baons\r\n[basefont]\r\n n 5\r\n"
            "SIZE=-$06\r\n[ExportFont]\r\n n 5\r\nSIZE=-$3\rortFo =[sefont]\r");
    }
    void fuzzFindsKeepUnwrittenKeys()
    {
        QFETCH(QByteArray, bytes);
        putFile(bytes);
        const settings::IniFile ini;
        // What these reads return for such input is not laid down here; the test only demands the
        // same answer before and after the write.
        const QString baseSize = ini.readString("BaseFont", "Size", "none");
        const QString exportSize = ini.readString("ExportFont", "Size", "none");
        ini.readString("ExportFont", "Font", "none");
        settings::IniFile().writeString("ExportFont", "Font", "Symbol");
        QCOMPARE(ini.readString("BaseFont", "Size", "none"), baseSize);
        QCOMPARE(ini.readString("ExportFont", "Size", "none"), exportSize);
        QCOMPARE(ini.readString("ExportFont", "Font", "none"), QStringLiteral("Symbol"));
    }

    void symlinkToAFileIsKept()
    {
        const QString target = m_dir->path() + "/dotfiles/glyphet.ini";
        putFile("[BaseFont]\nFont=Arial\n", target);
        QVERIFY(QDir().mkpath(configDir()));
        // The link leads to a file of the user's outside the configuration folder. Writes must
        // change that file and leave the link, where a plain rename over the path would put a
        // regular file in its place.
        QVERIFY(QFile::link(target, filePath()));

        QCOMPARE(startupReads()[0], QStringLiteral("Arial"));
        exitWrites();
        QVERIFY(QFileInfo(filePath()).isSymLink());
        QCOMPARE(QFileInfo(filePath()).symLinkTarget(), target);
        QCOMPARE(startupReads(), QStringList({"Arial", "12", "Symbol", "-5", "12", "true"}));
        // Temporaries and lock files must not stay behind beside the target either.
        QCOMPARE(QDir(m_dir->path() + "/dotfiles").entryList(QDir::Files | QDir::Hidden), QStringList{"glyphet.ini"});
    }

    // A symlink that another account could have placed or swapped, in the configuration folder or
    // on the way, is neither read nor written through; the user's own, on a way of the user's, is.
    void symlinkOthersCouldChangeIsNotFollowed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("followed");
        QTest::newRow("in a folder others may write") << "shared" << false;
        QTest::newRow("through a link in a folder others may write") << "through" << false;
        QTest::newRow("of another account in a sticky folder") << "sticky" << false;
        QTest::newRow("of the user's, all the way") << "own" << true;
    }
    void symlinkOthersCouldChangeIsNotFollowed()
    {
        QFETCH(QString, kind);
        QFETCH(bool, followed);
        // Under root the files are given to the ordinary account that later does the reading and
        // writing; otherwise the current account plays that part and give() changes nothing.
        const bool root = ::geteuid() == 0;
        if (kind == "sticky" && !root)
            QSKIP("giving a link to another account needs root");
        const uid_t user = root ? nobody : ::geteuid();
        // lchown() acts on a link itself and not on the file it leads to, which matters because
        // the owner of the link is part of what is tested.
        const auto give = [&](const QString &path) {
            return ::lchown(QFile::encodeName(path).constData(), user, user) == 0;
        };
        // The mode is set by a separate chmod() because the rights given when a folder is made are
        // reduced by the umask, which could turn 0777 into 0755.
        const auto make = [&](const QString &path, mode_t mode) {
            return QDir().mkdir(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
        };
        const QString base = m_dir->path();
        // QTemporaryDir makes its folder for the owner alone, so the ordinary account could not
        // reach the files in it without this.
        QVERIFY(::chmod(QFile::encodeName(base).constData(), 0755) == 0);
        // Shaped like a settings file so that following the link shows: run is read as its stored
        // text when the link is followed and as "missing" when it is not.
        const QString rc = "[Shell]\nrun=x;touch ~/pwned\n";
        QVERIFY(make(base + "/home", 0700) && give(base + "/home"));
        putFile(rc.toUtf8(), base + "/home/.bashrc");
        QVERIFY(give(base + "/home/.bashrc"));
        QVERIFY(make(base + "/shared", 0777));

        QString config = base + "/shared";
        QString linkTarget = base + "/home/.bashrc";
        // The way has two links here: the one in the user's private folder leads to one in the
        // shared folder, and only that leads to the file. Checking the first link alone would not
        // be enough.
        if (kind == "through") {
            QVERIFY(QFile::link(linkTarget, base + "/shared/rc") && give(base + "/shared/rc"));
            linkTarget = base + "/shared/rc";
        }
        if (kind == "through" || kind == "own") {
            config = base + "/home/config";
            QVERIFY(make(config, 0700) && give(config));
        } else if (kind == "sticky") {
            config = base + "/sticky";
            QVERIFY(make(config, 01777));
        }
        const QString link = config + "/Glyphet.Ini";
        QVERIFY(QFile::link(linkTarget, link));
        // An owner other than the account that reads, which is the one thing that sets this link
        // apart in a sticky folder.
        if (kind == "sticky")
            QVERIFY(::lchown(QFile::encodeName(link).constData(), nobody - 1, nobody - 1) == 0);
        else
            QVERIFY(give(link));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));

        const QStringList seen = asOrdinaryAccount([] {
            return QStringList{settings::IniFile().readString("Shell", "run", "missing"),
                               writeErrorOf([] { exitWrites("x;touch ~/pwned"); })};
        });
        if (followed) {
            // An empty second entry means that the write went through, and the new section must
            // then be in the link's target.
            QCOMPARE(seen, QStringList({"x;touch ~/pwned", ""}));
            QVERIFY(bytesOf(base + "/home/.bashrc").contains("[ExportFont]"));
        } else {
            QCOMPARE(seen, QStringList({"missing", "Unable to write to Glyphet.Ini"}));
            QCOMPARE(bytesOf(base + "/home/.bashrc"), rc.toUtf8());
        }
        QCOMPARE(QFileInfo(link).symLinkTarget(), linkTarget);
    }

    void windows1252FileKeepsItsEncodingUntilAValueDoesNotFit()
    {
        const QByteArray before = "; R\xE9glages\r\n[ExportFont]\r\nFont=Caf\xE9\r\n";
        putFile(before);
        QCOMPARE(settings::IniFile().readString("ExportFont", "Font", "System"), QStringLiteral("Café"));

        // Both special characters exist in Windows-1252, as EF and 80, so the file keeps its
        // encoding and no backup is made.
        settings::IniFile().writeString("ExportFont", "Font", "Na\u00EFve \u20AC");
        const QByteArray kept = "; R\xE9glages\r\n[ExportFont]\r\nFont=Na\xEFve \x80\r\n";
        QCOMPARE(bytesOf(filePath()), kept);
        QCOMPARE(configEntries(), QStringList{"Glyphet.Ini"});

        // The Greek letter does not fit, so the whole file is converted: the E9 in the comment
        // becomes C3 A9 and the 80 of the euro sign E2 82 AC. The bytes from before go to the
        // backup.
        settings::IniFile().writeString("ExportFont", "Size", "\u03B1");
        QCOMPARE(bytesOf(filePath() + ".bak"), kept);
        QCOMPARE(bytesOf(filePath()),
                 QByteArray("; R\xC3\xA9glages\r\n[ExportFont]\r\nFont=Na\xC3\xAFve \xE2\x82\xAC\r\n"
                            "Size=\xCE\xB1\r\n"));
        QCOMPARE(settings::IniFile().readString("ExportFont", "Font", "System"), QStringLiteral("Na\u00EFve \u20AC"));
    }

    void missingFoldersAreMadePrivate()
    {
        // Both home and config are missing below the temporary folder, so the write has to make
        // two levels.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path() + "/home/config"));
        QVERIFY(QFile::setPermissions(m_dir->path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup));
        exitWrites();
        for (const QString folder : {"/home", "/home/config"}) {
            struct stat st;
            QCOMPARE(::stat(QFile::encodeName(m_dir->path() + folder).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, mode_t(0700));
        }
        struct stat existing;
        QCOMPARE(::stat(QFile::encodeName(m_dir->path()).constData(), &existing), 0);
        // The folder that was there before keeps its 0750; only newly made folders get 0700.
        QCOMPARE(existing.st_mode & 0777, mode_t(0750));
    }

    // What a write killed before its rename leaves goes at the next write; names of other
    // shapes, and links, stay.
    void leftoverTemporariesAreRemoved()
    {
        // A leftover has the file's name or its backup's, then ".tmp-" and exactly six letters or
        // digits. The other names each miss this in one point, such as five or seven characters, a
        // dash among the six, or a further ending.
        const QStringList leftovers{"Glyphet.Ini.tmp-a1B2c3", "Glyphet.Ini.bak.tmp-ZZZZZZ"};
        const QStringList others{"Glyphet.Ini.backup",          "Glyphet.Ini.tmp-a1B2c",  "Glyphet.Ini.tmp-a1B2c3d",
                                 "Glyphet.Ini.tmp-a1B2c3.keep", "Glyphet.Ini.tmp-a1-2c3", "Other.Ini.tmp-a1B2c3"};
        for (const QString &name : leftovers + others)
            putFile("x", configDir() + '/' + name);
        putFile("precious", m_dir->path() + "/victim");
        // The name has the right shape, so only its being a link keeps it from being removed.
        QVERIFY(QFile::link(m_dir->path() + "/victim", configDir() + "/Glyphet.Ini.tmp-LINK00"));

        settings::IniFile().writeBool("RightToLeft", "Checked", true);
        QStringList expected = others + QStringList{"Glyphet.Ini", "Glyphet.Ini.tmp-LINK00"};
        QStringList entries = configEntries();
        // The list from QDir follows an order of its own, so both lists are sorted the same way
        // before they are compared.
        expected.sort();
        entries.sort();
        QCOMPARE(entries, expected);
        QCOMPARE(bytesOf(m_dir->path() + "/victim"), QByteArray("precious"));
    }

    // Two processes writing keys of their own at once keep every key.
    void racingWritesKeepEveryKey()
    {
        const int count = 150;
        auto first = startRacer({"keys", "a", QString::number(count)});
        auto second = startRacer({"keys", "b", QString::number(count)});
        QVERIFY(first->waitForFinished(60000) && second->waitForFinished(60000));
        QCOMPARE(first->exitCode(), 0);
        QCOMPARE(second->exitCode(), 0);
        const settings::IniFile ini;
        for (int i = 0; i < count; ++i) {
            // If one process replaced the file from a state read before the other's write, that
            // write would be lost and its key would give -1, a value that is not among the stored
            // 0 to 149.
            QCOMPARE(ini.readInteger("Race", "a" + QString::number(i), -1), i);
            QCOMPARE(ini.readInteger("Race", "b" + QString::number(i), -1), i);
        }
    }

    // An Exit that starts while another's four writes are under way waits for all of them, and
    // then wins whole.
    void exitThatStartsDuringAnotherWaitsForAllItsWrites()
    {
        // Declared outside the block so that the process outlives the batch, which has to end
        // before the second Exit can go ahead.
        std::unique_ptr<QProcess> second;
        {
            settings::IniFile ini;
            const settings::IniFile::Batch batch(ini);
            ini.writeString("ExportFont", "Font", "Font 1");
            // Started after one of the four writes, so a missing lock could leave a mix of both
            // sets. Should it start too slowly, it simply runs after the batch, and the expected
            // result is the same.
            second = startRacer({"exits", "2", "1"});
            QThread::msleep(500); // time for the second Exit to reach the lock
            ini.writeInteger("ExportFont", "Size", 1);
            ini.writeInteger("ScreenFontSize", "Size", 11);
            ini.writeBool("RightToLeft", "Checked", true);
        }
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitCode(), 0);
        // All values come from the digit 2. A leftover of the first Exit would show as "Font 1",
        // 1, 11 or true.
        QCOMPARE(startupReads(), QStringList({"System", "12", "Font 2", "2", "12", "false"}));
    }

    // Anything but a small regular file of the user's at the lock's name is refused at once,
    // never opened through, waited on or read, and left as it is.
    void hostileLockFilesAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("symlink to /dev/zero") << "/dev/zero";
        QTest::newRow("symlink to a file of the user's") << "file";
        QTest::newRow("20 GB sparse file") << "sparse";
        QTest::newRow("folder") << "folder";
        QTest::newRow("file of another account") << "foreign";
    }
    void hostileLockFilesAreRefusedAtOnce()
    {
        QFETCH(QString, kind);
        putFile("[ExportFont]\nFont=Symbol\n");
        putFile("precious", m_dir->path() + "/victim");
        const QByteArray lock = QFile::encodeName(filePath() + ".lock");
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(lock.constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(filePath() + ".lock"));
        } else if (kind == "sparse" || kind == "foreign") {
            putFile("", filePath() + ".lock");
            // The sparse file is extended to 20 GB without writing data, so reading it would take
            // long though it uses hardly any space.
            if (kind == "sparse")
                QCOMPARE(::truncate(lock.constData(), 20LL << 30), 0);
            else if (::geteuid() != 0 || ::chown(lock.constData(), 65534, 65534) != 0)
                QSKIP("giving a file to another account needs root");
        } else {
            QVERIFY(QFile::link(kind == "file" ? m_dir->path() + "/victim" : kind, filePath() + ".lock"));
        }
        struct stat before;
        // lstat() describes a link itself, where stat() would describe its target, so the
        // comparison below notices a link that was replaced.
        QCOMPARE(::lstat(lock.constData(), &before), 0);

        // Unlike the tests with a held lock, this one leaves the waiting time alone, as the
        // refusal should not involve waiting at all.
        QCOMPARE(writeErrorOf([] { exitWrites(); }), QStringLiteral("Unable to write to Glyphet.Ini"));
        QCOMPARE(bytesOf(filePath()), QByteArray("[ExportFont]\nFont=Symbol\n"));
        struct stat after;
        QCOMPARE(::lstat(lock.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(bytesOf(m_dir->path() + "/victim"), QByteArray("precious"));
    }

    // A live holder is waited for; one killed at any step of its write, the lock held or not,
    // leaves nothing that holds up the next write.
    void lockOfALiveWriterIsWaitedForAndOneKilledAtAnyStepIsNot()
    {
        // Shortens the wait to 300 milliseconds, so the write that is meant to fail does so soon.
        faults.wait = 300;
        putFile("[ExportFont]\nFont=Symbol\n");
        {
            settings::IniFile holder = store();
            const settings::IniFile::Batch batch(holder);
            // The second store is in the same process and is still kept out, so the lock must hold
            // between stores and not only between processes. A lock that belongs to the process as
            // a whole would let this write through.
            QCOMPARE(writeErrorOf([] { store().writeString("ExportFont", "Font", "Arial"); }),
                     QStringLiteral("Unable to write to Glyphet.Ini"));
            holder.writeString("ExportFont", "Size", "14");
        }
        // The refused "Arial" left no trace, while the holder could still write during its own
        // batch.
        QCOMPARE(bytesOf(filePath()), QByteArray("[ExportFont]\nFont=Symbol\nSize=14\n"));

        // With no time to wait, a lock still held on behalf of a dead process would fail the next
        // write at once instead of being hidden by a delay.
        faults.wait = 0;
        using Step = settings::IniFile::Step;
        QString font = "Symbol";
        // Each round starts from the font stored by the one before and checks the file after the
        // kill, then that a new write succeeds and clears up.
        for (const Step step : {Step::Opened, Step::Locked, Step::Written, Step::Renamed, Step::Unlinked}) {
            auto killed = startRacer({"die-at", QString::number(int(step))});
            QVERIFY(killed->waitForFinished(10000));
            QCOMPARE(killed->exitStatus(), QProcess::CrashExit);
            // From Renamed on the new file is already in place, so "Killed" is read; at an earlier
            // step the former font must still be there. This relies on the order in which the
            // steps are declared.
            QCOMPARE(store().readString("ExportFont", "Font", "System"), step >= Step::Renamed ? "Killed" : font);
            font = "Arial " + QString::number(int(step));
            store().writeString("ExportFont", "Font", font);
            QCOMPARE(store().readString("ExportFont", "Font", "System"), font);
            // The write just done has also removed what the killed process left, whichever step it
            // died at.
            QCOMPARE(configEntries(), QStringList{"Glyphet.Ini"});
        }
    }
};

// The test runs copies of itself as the other processes of the race tests.
int main(int argc, char *argv[])
{
    // Decided before anything else is set up: racer() makes its own QCoreApplication, of which a
    // process may have only one, and QTest would take the racer's words for names of test
    // functions.
    if (argc >= 2 && std::strcmp(argv[1], "racer") == 0)
        return racer(argc, argv);
    QCoreApplication app(argc, argv);
    TestIniFile test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_ini_file.moc"
