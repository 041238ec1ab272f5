// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the three programs write keeps one rule (text/private_file.h): the settings file,
// the help viewer's and the Characters window's state and the bridge's office log, attacked by
// another account.
#include "characters/window_place.h"
#include "help/viewer_state.h"
#include "settings/ini_file.h"
#include "support/other_account.h"
#include "writer/office_log.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using other_account::nobody;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Writes the named file as its program does; "written" or "refused".
QString writeAsItsProgram(const QString &file)
{
    if (file == "Glyphet.Ini") {
        try {
            settings::IniFile().writeString("ExportFont", "Font", "Symbol");
        } catch (const settings::WriteError &) {
            return "refused";
        }
        return "written";
    }
    if (file == "glyphet-help.ini")
        return help::viewer_state::saveSize(QSize(920, 680)) ? "written" : "refused";
    if (file == "characters.ini") {
        characters::window_place::save(QRect(10, 20, 300, 200));
        return characters::window_place::saved() == QRect(10, 20, 300, 200) ? "written" : "refused";
    }
    const int log = writer::office_log::startKeeper(writer::office_log::defaultPath());
    if (log < 0)
        return "refused";
    const bool sent = ::write(log, "pipe name: OSL_PIPE_secret\n", 27) == 27;
    ::close(log);
    // The keeper writes what it takes in a moment later.
    bool kept = false;
    for (int i = 0; i < 500 && !kept; ++i) {
        kept = bytesOf(writer::office_log::defaultPath()).contains("secret");
        if (!kept)
            ::usleep(10 * 1000);
    }
    return sent && kept ? "written" : "lost";
}

} // namespace

class TestPrivateFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Where each file lives below the folders that XDG_CONFIG_HOME and XDG_STATE_HOME name.
    QString folderOf(const QString &file) const
    {
        return m_dir->path() + (file == "Glyphet.Ini" ? "/home/config" : "/home/state/glyphet");
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path() + "/home/config"));
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->path() + "/home/state"));
    }

    void cleanup() { m_dir.reset(); }

    // A link that another account planted in a folder others may write, at the name of any of the
    // files, leaves the file it points to as it was, and the program refuses the place; in the
    // user's own folders, made private where missing, every file is the user's alone.
    void everyFileKeepsTheRule_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("planted");
        for (const char *file : {"Glyphet.Ini", "glyphet-help.ini", "characters.ini", "office.log"}) {
            QTest::addRow("%s, a link planted in a shared folder", file) << file << true;
            QTest::addRow("%s, in the user's own folders", file) << file << false;
        }
    }

    void everyFileKeepsTheRule()
    {
        QFETCH(QString, file);
        QFETCH(bool, planted);
        const bool root = ::geteuid() == 0;
        if (planted && !root)
            QSKIP("planting a link as another account needs root");
        const uid_t user = root ? nobody : ::geteuid();
        const auto give = [&](const QString &path) {
            return ::lchown(QFile::encodeName(path).constData(), user, user) == 0;
        };
        const QString home = m_dir->path() + "/home";
        QVERIFY(QDir().mkdir(home) && ::chmod(QFile::encodeName(home).constData(), 0700) == 0 && give(home));
        const QString folder = folderOf(file);
        const QString victim = home + "/.bashrc";
        const QByteArray rc = "echo the user's own\n";
        if (planted) {
            // The user's folder, left open to others; another account plants its link there.
            QVERIFY(QDir().mkpath(folder));
            for (QString way = folder; way != home; way = QFileInfo(way).absolutePath())
                QVERIFY(give(way));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
            QFile rcFile(victim);
            QVERIFY(rcFile.open(QIODevice::WriteOnly) && rcFile.write(rc) == rc.size());
            rcFile.close();
            QVERIFY(give(victim));
            QVERIFY(QFile::link(victim, folder + "/" + file));
            QVERIFY(::lchown(QFile::encodeName(folder + "/" + file).constData(), nobody - 1, nobody - 1) == 0);
        }

        const QStringList outcome =
            other_account::asOrdinaryAccount([&] { return QStringList{writeAsItsProgram(file)}; });
        if (planted) {
            QCOMPARE(outcome, QStringList{"refused"});
            QCOMPARE(bytesOf(victim), rc);
            QVERIFY(QFileInfo(folder + "/" + file).isSymLink());
            return;
        }
        QCOMPARE(outcome, QStringList{"written"});
        QCOMPARE(modeOf(folder + "/" + file), mode_t(0600));
        for (QString way = folder; way != m_dir->path(); way = QFileInfo(way).absolutePath())
            QCOMPARE(modeOf(way), mode_t(0700));
    }

    // The state files that earlier versions wrote through QSettings still read, negative places
    // included.
    void stateFilesOfEarlierVersionsStillRead()
    {
        {
            QSettings help(help::viewer_state::filePath(), QSettings::IniFormat);
            help.setValue("Window/Size", QSize(920, 680));
            QSettings characters(characters::window_place::stateFile(), QSettings::IniFormat);
            characters.setValue("Window/Place", QPoint(-1280, 24));
            characters.setValue("Window/Size", QSize(640, 480));
        }
        QCOMPARE(help::viewer_state::savedSize(), QSize(920, 680));
        QCOMPARE(characters::window_place::saved(), QRect(QPoint(-1280, 24), QSize(640, 480)));
    }

    // One office run writes at most the cap into the log, then a line saying the rest was cut;
    // the office can go on writing (the keeper reads on), and the next run starts its own count.
    void theOfficeLogIsCappedWithinARun()
    {
        const QString path = m_dir->path() + "/state/office.log";
        constexpr qint64 limit = 1000;
        QByteArray chatter;
        for (int i = 0; chatter.size() < 5 * limit; ++i)
            chatter += "office line " + QByteArray::number(i) + '\n';
        const auto run = [&] {
            const int log = writer::office_log::startKeeper(path, limit);
            QVERIFY(log >= 0);
            QCOMPARE(::write(log, chatter.constData(), size_t(chatter.size())), chatter.size());
            ::close(log);
        };
        const QByteArray cut = "glyphet-writer: the office's output past 1000 bytes in this run was cut\n";
        run();
        QTRY_VERIFY(bytesOf(path).endsWith(cut));
        const QByteArray first = bytesOf(path);
        QVERIFY(first.size() <= limit + 1 + cut.size());
        QVERIFY(first.startsWith(chatter.first(limit)));
        QCOMPARE(modeOf(path), mode_t(0600));

        run();
        QTRY_COMPARE(bytesOf(path).count(cut), 2);
        QVERIFY(bytesOf(path).startsWith(first + chatter.first(limit)));
    }

    // A log from an older version, open to others' reading, becomes the user's alone; a FIFO at
    // its name is refused at once rather than waited on.
    void theOfficeLogIsNeverReadableByOthersNorAFifo()
    {
        const QString path = m_dir->path() + "/state/office.log";
        QVERIFY(QDir().mkpath(m_dir->path() + "/state"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older\n") == 6);
        old.close();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        const int log = writer::office_log::startKeeper(path);
        QVERIFY(log >= 0);
        ::close(log);
        QCOMPARE(modeOf(path), mode_t(0600));

        QVERIFY(QFile::remove(path));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QCOMPARE(writer::office_log::startKeeper(path), -1);
    }
};

QTEST_MAIN(TestPrivateFiles)
#include "test_private_files.moc"
