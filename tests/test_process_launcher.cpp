// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Writes an executable script that records its name and arguments, one per line, into record.
void writeRecorder(const QString &path, const QString &record)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Line one of the record is the path the script was run by; each argument follows in brackets,
    // so blanks inside it stay visible. The record is written under a temporary name and then
    // renamed, so a reader that polls finds either no file or a whole one. The path stands in
    // single quotes in the script and must not contain one.
    file.write("#!/bin/sh\n{ echo \"$0\"; for a in \"$@\"; do echo \"[$a]\"; done; } > '" + record.toUtf8()
               + ".tmp' && mv '" + record.toUtf8() + ".tmp' '" + record.toUtf8() + "'\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A record that does not exist yet reads as an empty list, which lets callers poll for it with
// QTRY_COMPARE.
QStringList readRecord(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestProcessLauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsLikeAShell_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QStringList>("words");

        QTest::newRow("trailing blank") << "Winword " << QStringList{"Winword"};
        QTest::newRow("one word") << "word" << QStringList{"word"};
        QTest::newRow("blanks and tabs") << "  a \t b  c " << QStringList{"a", "b", "c"};
        QTest::newRow("double quotes") << "prog \"a b\" c" << QStringList{"prog", "a b", "c"};
        QTest::newRow("single quotes keep backslashes") << "prog 'a\\ \"b\"'" << QStringList{"prog", "a\\ \"b\""};
        QTest::newRow("backslash outside quotes") << "a\\ b c\\\"d \\\\" << QStringList{"a b", "c\"d", "\\"};
        QTest::newRow("backslash in double quotes") << "\"a\\\"b\\\\c\\d\\$\"" << QStringList{"a\"b\\c\\d$"};
        QTest::newRow("quotes join a word") << "x\"y z\"'w'" << QStringList{"xy zw"};
        // Quotes begin a word even when they enclose nothing, so this line has three words, two of
        // them empty.
        QTest::newRow("empty quoted word") << "prog \"\" ''" << QStringList{"prog", "", ""};
        QTest::newRow("no expansion") << "prog $HOME * ~ ;rm" << QStringList{"prog", "$HOME", "*", "~", ";rm"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("only blanks") << "   " << QStringList{};
    }

    void splitsLikeAShell()
    {
        QFETCH(QString, commandLine);
        QFETCH(QStringList, words);
        const auto split = platform::ProcessLauncher::splitWords(commandLine);
        // An empty line is a valid split into no words; only unfinished quoting gives no value at
        // all.
        QVERIFY(split);
        QCOMPARE(*split, words);
    }

    void unfinishedQuotingIsRefused_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("open double quote") << "prog \"a b";
        QTest::newRow("open single quote") << "prog 'a b";
        QTest::newRow("trailing backslash") << "prog a\\";
    }

    void unfinishedQuotingIsRefused()
    {
        QFETCH(QString, commandLine);
        QVERIFY(!platform::ProcessLauncher::splitWords(commandLine));
        // Bad quoting is Failed, whereas a line without words is NotFound, as the rows of
        // failuresAreNoStart show.
        QCOMPARE(platform::ProcessLauncher(QStringList()).start(commandLine), word_link::Launcher::Result::Failed);
    }

    void startsTheProgramFromTheFirstFolderBeforePath()
    {
        QTemporaryDir first, onPath;
        QVERIFY(first.isValid() && onPath.isValid());
        // All three scripts share one record; its first line tells which of them ran.
        const QString record = onPath.filePath("record");
        writeRecorder(first.filePath("glyphet-probe"), record);
        writeRecorder(onPath.filePath("glyphet-probe"), record);
        writeRecorder(onPath.filePath("glyphet-probe2"), record);
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", onPath.path().toUtf8() + ':' + oldPath);

        platform::ProcessLauncher launcher({first.path()});
        QCOMPARE(launcher.findProgram("glyphet-probe"), first.filePath("glyphet-probe"));
        QCOMPARE(launcher.findProgram("glyphet-probe2"), onPath.filePath("glyphet-probe2"));

        QCOMPARE(launcher.start("glyphet-probe \"two words\" 'x;y' "), word_link::Launcher::Result::Started);
        // Started does not mean finished, so the record is polled until the script has written it.
        QTRY_COMPARE(readRecord(record), (QStringList{first.filePath("glyphet-probe"), "[two words]", "[x;y]"}));
        // With the old record gone, whatever is read next was written by the second program.
        QFile::remove(record);

        QCOMPARE(launcher.start("glyphet-probe2 "), word_link::Launcher::Result::Started);
        QTRY_COMPARE(readRecord(record), QStringList{onPath.filePath("glyphet-probe2")});

        qputenv("PATH", oldPath);
    }

    // Installed, the helpers live in libexec/glyphet beside bin/: found there, off the PATH.
    void findsInstalledHelpersBesideTheProgramsFolder()
    {
        // The cleaned path has no ".." left, so it can be compared as text with what findProgram
        // returns.
        const QString helpers = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../libexec/glyphet");
        // Remembered so that a folder which was there before the test is left in place.
        const bool made = !QDir(helpers).exists();
        QVERIFY(QDir().mkpath(helpers));
        // The process number keeps the name apart from real helpers and from another run of this
        // test at the same time.
        const QString name = QStringLiteral("glyphet-test-helper-%1").arg(QCoreApplication::applicationPid());
        QFile helper(helpers + '/' + name);
        QVERIFY(helper.open(QIODevice::WriteOnly));
        helper.write("#!/bin/sh\n");
        helper.close();
        helper.setPermissions(helper.permissions() | QFile::ExeOwner);
        const QString found = platform::ProcessLauncher().findProgram(name);
        // The cleaning up comes before the comparison, because a failed QCOMPARE returns from the
        // test at once.
        helper.remove();
        if (made)
            QDir(helpers).removeRecursively();
        QCOMPARE(found, helper.fileName());
    }

    void failuresAreNoStart_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<std::optional<word_link::Launcher::Result>>("result");
        using enum word_link::Launcher::Result;
        QTest::newRow("empty") << "" << std::optional(NotFound);
        QTest::newRow("blank") << " " << std::optional(NotFound);
        QTest::newRow("unknown program") << "glyphet-no-such-program-here" << std::optional(NotFound);
        QTest::newRow("missing path") << "/nonexistent/glyphet/prog" << std::optional(NotFound);
        // Found or not depending on who runs it (root may see it as executable); either way it fails.
        QTest::newRow("not executable") << "/etc/hostname" << std::optional<word_link::Launcher::Result>();
    }

    void failuresAreNoStart()
    {
        QFETCH(QString, commandLine);
        QFETCH(std::optional<word_link::Launcher::Result>, result);
        const word_link::Launcher::Result actual = platform::ProcessLauncher(QStringList()).start(commandLine);
        QVERIFY(actual != word_link::Launcher::Result::Started);
        // A row without a result accepts every failure and rules out only Started.
        if (result)
            QCOMPARE(actual, *result);
    }
};

QTEST_GUILESS_MAIN(TestProcessLauncher)
#include "test_process_launcher.moc"
