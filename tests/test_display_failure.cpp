// SPDX-License-Identifier: GPL-3.0-or-later
// Glyphet and its help viewer started where no display can be reached: each ends with one line
// on stderr and exit code 1, never with Qt's abort.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Runs both programs as child processes in environments where no display can be opened and checks
// how they end. initTestCase starts an Xvfb that demands a cookie and notes its display number;
// the data slot pairs each program with each environment; the test slot builds the child's
// environment, runs it and examines exit status and stderr. The server lives until
// cleanupTestCase, since the refusal rows need it running.
class TestDisplayFailure : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir temp;
    QProcess refusingServer; // an X server whose access control refuses every client
    QString refusingDisplay;

    // A number counts as unused when neither its socket nor its lock file exists: if :400 has
    // either one, the search moves on to :401.
    static QString unusedDisplay()
    {
        for (int n = 400;; ++n) {
            if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
                && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                return QStringLiteral(":%1").arg(n);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(temp.isValid());
        // The server admits only clients holding this cookie; the clients get an empty authority file.
        const QString authority = temp.filePath(QStringLiteral("server.auth"));
        // Two 64-bit numbers in hex, each padded to 16 digits, make a 32-digit cookie. Without the
        // padding a small number such as ff would leave it short.
        const QByteArray cookie =
            QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0')
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0');
        QProcess xauth;
        // The "." is xauth's shorthand for the MIT-MAGIC-COOKIE-1 protocol.
        xauth.start(QStringLiteral("xauth"),
                    {QStringLiteral("-q"), QStringLiteral("-f"), authority, QStringLiteral("add"), QStringLiteral(":0"),
                     QStringLiteral("."), QString::fromLatin1(cookie)});
        QVERIFY2(xauth.waitForFinished(10000) && xauth.exitCode() == 0, "needs xauth");
        // Opening for writing creates the file, and nothing is put in it, so a client pointed at
        // it finds no cookie to present.
        QFile empty(temp.filePath(QStringLiteral("client.auth")));
        QVERIFY(empty.open(QIODevice::WriteOnly));

        refusingServer.setStandardErrorFile(QProcess::nullDevice());
        refusingServer.start(QStringLiteral("Xvfb"),
                             {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-auth"), authority,
                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY2(refusingServer.waitForStarted(10000), "needs Xvfb");
        // With -displayfd 1 the server picks a free display itself and writes its number to
        // stdout. Waiting for a whole line avoids reading half a number; a line of "57" gives
        // ":57".
        QTRY_VERIFY_WITH_TIMEOUT(refusingServer.canReadLine(), 10000);
        refusingDisplay = QLatin1Char(':') + QString::fromLatin1(refusingServer.readLine().trimmed());
    }

    void cleanupTestCase()
    {
        refusingServer.terminate();
        refusingServer.waitForFinished(10000);
    }

    void endsWithOneLine_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("environment"); // NAME=value; every other display setting is unset
        QTest::addColumn<QString>("names");           // what the line must mention

        // A placeholder that endsWithOneLine replaces with the real display, both in the settings
        // and in the text expected on stderr.
        const QString refusing = QStringLiteral("REFUSING"); // the display of refusingServer
        const QString dead = unusedDisplay();
        // A Wayland client looks for a relative socket name in XDG_RUNTIME_DIR; the temporary
        // directory holds no glyphet-none, so the connection must fail.
        const QString runtime = QStringLiteral("XDG_RUNTIME_DIR=") + temp.path();
        const struct {
            const char *name;
            QStringList environment;
            QString names;
        } cases[] = {
            {"no display", {}, QStringLiteral("DISPLAY is not set")},
            {"a display nobody serves", {QStringLiteral("DISPLAY=") + dead}, dead},
            {"xcb without a display", {QStringLiteral("QT_QPA_PLATFORM=xcb")}, QStringLiteral("DISPLAY is not set")},
            {"a Wayland display nobody serves",
             {QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=glyphet-none"), runtime},
             QStringLiteral("glyphet-none")},
            {"a server that refuses the connection",
             {QStringLiteral("DISPLAY=") + refusing,
              QStringLiteral("XAUTHORITY=") + temp.filePath(QStringLiteral("client.auth"))},
             refusing},
        };
        for (const QString &program : {QStringLiteral(GLYPHET_PROGRAM), QStringLiteral(GLYPHET_HELP_PROGRAM)}) {
            for (const auto &c : cases) {
                QTest::addRow("%s: %s", qPrintable(QFileInfo(program).fileName()), c.name)
                    << program << c.environment << c.names;
            }
        }
    }

    void endsWithOneLine()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, environment);
        QFETCH(QString, names);
        names.replace(QLatin1String("REFUSING"), refusingDisplay);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removes the display settings inherited from the session running the tests, which could
        // otherwise let the program reach a real display. The row's own settings go in afterwards.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
            env.remove(QLatin1String(name));
        for (QString setting : environment) {
            setting.replace(QLatin1String("REFUSING"), refusingDisplay);
            // Splits at the first "=" only: the name is what stands before it, and the value keeps
            // any later ones.
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, {});
        // A program that did open a window would keep running, and the row would fail here once 30
        // seconds have passed.
        QVERIFY(process.waitForFinished(30000));

        const QString name = QFileInfo(program).fileName();
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        // An abort ends the process by a signal, which QProcess reports as CrashExit, so this is
        // checked before the exit code is given any meaning.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.startsWith(name + QLatin1String(": ")), qPrintable(err));
        QVERIFY2(err.endsWith(QLatin1String("use: xvfb-run -a ") + name + QLatin1Char('\n')), qPrintable(err));
        // Together with the checks on start and end, a single line break proves that the message
        // is the whole of stderr, with no extra lines from Qt.
        QVERIFY2(err.count(QLatin1Char('\n')) == 1, qPrintable(err));
        QVERIFY2(err.contains(names), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(TestDisplayFailure)
#include "test_display_failure.moc"
