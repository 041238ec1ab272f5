// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/office_display.h"
#include "writer/office_pipe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Asks about the entry itself: lstat() does not follow a link, so a link left at the path reports
// its own mode (0777 on Linux) and never its target's. The mask keeps the permission, set-id and
// sticky bits and drops the file type. A missing entry gives 0, which fails the comparisons with
// 0600 and 0700 too.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

class TestWriterPipe : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    // The name file that belongs to display :7. A test that moves on to another display can no
    // longer use it for that display's name.
    QString m_file;

private Q_SLOTS:
    // Qt Test runs this before every test function and again before every data row.
    void init()
    {
        QVERIFY(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The temporary folder lives as long as the test object, so a name kept by an earlier test
        // or row would otherwise be found here and taken for an existing one.
        QDir(m_runtime.filePath("glyphet-writer")).removeRecursively();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        qputenv("DISPLAY", ":7");
        m_file = writer::office_pipe::nameFile(m_runtime.path(), ":7");
    }

    // Made once, in a file only this user can read, and the same for every later bridge.
    void theNameIsSecretAndKept()
    {
        QString error;
        const QString name = writer::office_pipe::sessionName(&error);
        // Thirty-two hex digits are 128 bits. The name and the error are printed together, so a
        // failure shows either the malformed name or why there is none.
        QVERIFY2(QRegularExpression("^glyphet-writer-[0-9a-f]{32}$").match(name).hasMatch(), qPrintable(name + error));
        QCOMPARE(modeOf(m_runtime.filePath("glyphet-writer")), mode_t(0700));
        QCOMPARE(modeOf(m_file), mode_t(0600));
        // The second call has to find the first one's file: a freshly made name would differ.
        QCOMPARE(writer::office_pipe::sessionName(&error), name);

        // Another display is another session, with an office of its own.
        qputenv("DISPLAY", ":8");
        const QString other = writer::office_pipe::sessionName(&error);
        QVERIFY(!other.isEmpty());
        QVERIFY(other != name);
    }

    // A refused name is replaced for every later bridge; one that another bridge has renewed
    // meanwhile is kept.
    void aRefusedNameIsRenewedOnce()
    {
        QString error;
        const QString refused = writer::office_pipe::sessionName(&error);
        // The caller passes the name that was refused, so the renewal can tell whether the file
        // still holds it. Here it does, and a new name takes its place.
        const QString renewed = writer::office_pipe::renewSessionName(refused, &error);
        QVERIFY2(QRegularExpression("^glyphet-writer-[0-9a-f]{32}$").match(renewed).hasMatch(),
                 qPrintable(renewed + error));
        QVERIFY(renewed != refused);
        QCOMPARE(modeOf(m_file), mode_t(0600));
        QCOMPARE(writer::office_pipe::sessionName(&error), renewed);
        // The file now holds the renewed name, not the refused one passed in, so it is returned
        // unchanged. Were it replaced again, two bridges refused with the same old name would end
        // up with different ones.
        QCOMPARE(writer::office_pipe::renewSessionName(refused, &error), renewed);
    }

    // Whatever else is found at the file's path is replaced, never read through or written to.
    void whatIsNoSecretOfOursIsReplaced_data()
    {
        QTest::addColumn<QString>("kind");

        // The first row is wrong in its content. The other two hold a well-formed secret, so they
        // can be turned down solely for the file's mode or for being a link.
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("readable by others") << "readable";
        QTest::newRow("link to another file") << "link";
    }

    void whatIsNoSecretOfOursIsReplaced()
    {
        QFETCH(QString, kind);

        // init() has removed the folder, so it is made here before a file can be planted in it.
        QVERIFY(QDir().mkpath(m_runtime.filePath("glyphet-writer")));
        const QString secret = QString(32, u'a');
        const QString target = m_runtime.filePath("target");
        // In the link row the secret is written to the target, and the name file's path becomes a
        // link to it below.
        QFile file(kind == "link" ? target : m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind == "garbage" ? "not a secret\n" : (secret + '\n').toLatin1());
        file.close();
        if (kind == "link")
            QVERIFY(QFile::link(target, m_file));
        // Mode 0604: the owner's usual rights, plus reading for others.
        if (kind == "readable")
            QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        // Others could enter the folder: it is closed again.
        QFile::setPermissions(m_runtime.filePath("glyphet-writer"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                  | QFile::ExeOther);

        QString error;
        const QString name = writer::office_pipe::sessionName(&error);
        QVERIFY2(!name.isEmpty(), qPrintable(error));
        // A name ends in its 32 digits, so a planted secret that had been accepted would show as
        // its tail.
        QVERIFY(!name.endsWith(secret));
        // In the link row this also shows that the link is gone, since modeOf() would report the
        // link's own mode.
        QCOMPARE(modeOf(m_file), mode_t(0600));
        QCOMPARE(modeOf(m_runtime.filePath("glyphet-writer")), mode_t(0700));
        // The target must still hold its 33 bytes: replacing the link may neither write through it
        // nor empty the file behind it.
        if (kind == "link") {
            QFile kept(target);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), (secret + '\n').toLatin1());
        }
    }

    // Which office is this session's: its displays, as the bridge's and the office's
    // environments name them.
    void theSameScreenIsTheSameDisplay_data()
    {
        QTest::addColumn<QStringList>("bridge"); // DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR
        QTest::addColumn<QStringList>("office");
        QTest::addColumn<bool>("same");

        const QString run = QStringLiteral("/run/user/1000");
        QTest::newRow("one X display") << QStringList{":1", "", run} << QStringList{":1", "", run} << true;
        QTest::newRow("another X display") << QStringList{":1", "", run} << QStringList{":0", "", run} << false;
        QTest::newRow("the screen is no other display")
            << QStringList{":1", "", run} << QStringList{"unix:1.0", "", run} << true;
        QTest::newRow("another host") << QStringList{":1", "", run} << QStringList{"remote:1", "", run} << false;
        QTest::newRow("an office with no display") << QStringList{":1", "", run} << QStringList{"", "", run} << false;
        // The relative name is resolved against its own side's XDG_RUNTIME_DIR, giving
        // /run/user/1000/wayland-0. The full path needs no runtime folder, so that is left empty.
        QTest::newRow("one Wayland display, relative and full")
            << QStringList{"", "wayland-0", run} << QStringList{"", run + "/wayland-0", ""} << true;
        QTest::newRow("another Wayland display")
            << QStringList{"", "wayland-0", run} << QStringList{"", "wayland-1", run} << false;
        // When both sides name a Wayland display, a difference there outweighs equal X displays.
        QTest::newRow("the same X display under another compositor")
            << QStringList{":1", "wayland-0", run} << QStringList{":1", "wayland-1", run} << false;
        // With Wayland named on one side alone there is nothing to compare it with, and the X
        // display decides.
        QTest::newRow("X alone on both sides of a Wayland bridge")
            << QStringList{":1", "wayland-0", run} << QStringList{":1", "", ""} << true;
        // Two empty sets are equal but prove nothing, so they do not count as the same screen.
        QTest::newRow("nothing on either side") << QStringList{"", "", run} << QStringList{"", "", run} << false;
    }

    void theSameScreenIsTheSameDisplay()
    {
        QFETCH(QStringList, bridge);
        QFETCH(QStringList, office);
        QFETCH(bool, same);
        using writer::office_display::fromValues;
        QCOMPARE(writer::office_display::sameScreen(fromValues(bridge[0], bridge[1], bridge[2]),
                                                    fromValues(office[0], office[1], office[2])),
                 same);
    }

    // The kernel names the process behind a socket, and its environment names its display.
    void theListenerIsNamedByTheKernel()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("socket"));
        QString why;
        // Nothing is at the path yet. No listener is an answer of its own, distinct from a
        // listener of another session.
        QCOMPARE(writer::office_display::listenerOf(path, &why), -1);
        QCOMPARE(writer::office_display::prove(path, &why), writer::office_display::Proof::NoListener);

        // The zero filling also ends the path copied in below.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        // Binding creates the entry at the path, but a stream socket can be connected to only
        // after listen(), so both come before the next question.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QCOMPARE(::listen(fd, 4), 0);
        QCOMPARE(writer::office_display::listenerOf(path, &why), qint64(::getpid()));

        // This process is on the display it started with; told another, the listener is another
        // session's.
        writer::office_display::Displays started;
        // init() has already set DISPLAY to :7, yet this reads what the process was started with.
        // The listener's side therefore stays fixed while qputenv() moves the bridge's side, which
        // lets one process play both.
        QVERIFY(writer::office_display::ofProcess(::getpid(), &started, &why));
        qputenv("DISPLAY", ":4242");
        QCOMPARE(writer::office_display::prove(path, &why), writer::office_display::Proof::Other);
        QVERIFY2(why.contains(u"not on this session's DISPLAY :4242"), qPrintable(why));
        // The matching case needs an X display to put back, so without one it is skipped. It is
        // skipped under Wayland too: init() has changed XDG_RUNTIME_DIR, against which a relative
        // Wayland name is resolved.
        if (!started.x11.isEmpty() && started.wayland.isEmpty()) {
            qputenv("DISPLAY", started.x11.toLocal8Bit());
            QVERIFY2(writer::office_display::prove(path, &why) == writer::office_display::Proof::Ours, qPrintable(why));
        }
        ::close(fd);
    }
};

// Runs with a QCoreApplication, so no display is needed to start the test.
QTEST_GUILESS_MAIN(TestWriterPipe)
#include "test_writer_pipe.moc"
