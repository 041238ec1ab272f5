// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/office_pipe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// Uses lstat, so a symbolic link reports its own mode (0777 on Linux) and not its target's; a link
// left in place therefore fails a comparison with 0600. The mask drops the file type bits, and a
// missing path gives 0.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

// Each case calls the name functions against a private runtime folder, then checks both the
// returned name and the modes left on disk. The folder and the environment outlive a case, so
// init() has to reset both.
class TestWriterPipe : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    QString m_file;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Runs before every data row too, so no name stored by an earlier one is found again.
        QDir(m_runtime.filePath("glyphet-writer")).removeRecursively();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // Put back each time, because the first case leaves the display at ":8".
        qputenv("DISPLAY", ":7");
        // Built from the same folder and display as the environment above, so it is the file
        // sessionName() works on.
        m_file = office_pipe::nameFile(m_runtime.path(), ":7");
    }

    // Made once, in a file only this user can read, and the same for every later bridge.
    void theNameIsSecretAndKept()
    {
        QString error;
        const QString name = office_pipe::sessionName(&error);
        QVERIFY2(QRegularExpression("^glyphet-writer-[0-9a-f]{32}$").match(name).hasMatch(), qPrintable(name + error));
        QCOMPARE(modeOf(m_runtime.filePath("glyphet-writer")), mode_t(0700));
        QCOMPARE(modeOf(m_file), mode_t(0600));
        // The second call has to read the stored name back; making a new one would give a
        // different value.
        QCOMPARE(office_pipe::sessionName(&error), name);

        // Another display is another session, with an office of its own.
        qputenv("DISPLAY", ":8");
        const QString other = office_pipe::sessionName(&error);
        QVERIFY(!other.isEmpty());
        QVERIFY(other != name);
    }

    // A refused name is replaced for every later bridge; one that another bridge has renewed
    // meanwhile is kept.
    void aRefusedNameIsRenewedOnce()
    {
        QString error;
        const QString refused = office_pipe::sessionName(&error);
        const QString renewed = office_pipe::renewSessionName(refused, &error);
        QVERIFY2(QRegularExpression("^glyphet-writer-[0-9a-f]{32}$").match(renewed).hasMatch(),
                 qPrintable(renewed + error));
        QVERIFY(renewed != refused);
        QCOMPARE(modeOf(m_file), mode_t(0600));
        QCOMPARE(office_pipe::sessionName(&error), renewed);
        // The stored name no longer equals the refused one, so a second bridge reporting the old
        // name gets the renewed one and not a third.
        QCOMPARE(office_pipe::renewSessionName(refused, &error), renewed);
    }

    // Whatever else is found at the file's path is replaced, never read through or written to.
    void whatIsNoSecretOfOursIsReplaced_data()
    {
        QTest::addColumn<QString>("kind");

        QTest::newRow("garbage") << "garbage";
        QTest::newRow("readable by others") << "readable";
        QTest::newRow("link to another file") << "link";
    }

    void whatIsNoSecretOfOursIsReplaced()
    {
        QFETCH(QString, kind);

        QVERIFY(QDir().mkpath(m_runtime.filePath("glyphet-writer")));
        // 32 hex digits, the form of a real secret, so in the "readable" and "link" rows the
        // content itself gives no cause for replacement.
        const QString secret = QString(32, u'a');
        const QString target = m_runtime.filePath("target");
        QFile file(kind == "link" ? target : m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind == "garbage" ? "not a secret\n" : (secret + '\n').toLatin1());
        file.close();
        if (kind == "link")
            QVERIFY(QFile::link(target, m_file));
        if (kind == "readable")
            QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        // Others could enter the folder: it is closed again.
        QFile::setPermissions(m_runtime.filePath("glyphet-writer"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                  | QFile::ExeOther);

        QString error;
        const QString name = office_pipe::sessionName(&error);
        QVERIFY2(!name.isEmpty(), qPrintable(error));
        // A name ends in its 32 digits, so this ending would show that the planted secret had been
        // used.
        QVERIFY(!name.endsWith(secret));
        QCOMPARE(modeOf(m_file), mode_t(0600));
        QCOMPARE(modeOf(m_runtime.filePath("glyphet-writer")), mode_t(0700));
        // The target must keep its bytes: the link itself is replaced, and nothing is written
        // through it.
        if (kind == "link") {
            QFile kept(target);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), (secret + '\n').toLatin1());
        }
    }
};

// No GUI application is created, so ":7" and ":8" need no X server behind them.
QTEST_GUILESS_MAIN(TestWriterPipe)
#include "test_writer_pipe.moc"
