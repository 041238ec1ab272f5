// SPDX-License-Identifier: GPL-3.0-or-later
// The wait for a started program is modal: the windows paint, input waits until it is over (and
// is not lost), and a wait cursor shows. Real input, from xdotool on the test's X display.
#include "platform/bus_name_wait.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class CountingLabel : public QLabel
{
public:
    using QLabel::QLabel;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QLabel::paintEvent(event);
    }
};

} // namespace

class TestLaunchWait : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitIsModal()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs the X display of scripts/headless");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is needed (package xdotool)");
        QVERIFY(QDBusConnection::sessionBus().isConnected());

        QWidget window;
        auto *edit = new QLineEdit(&window);
        auto *label = new CountingLabel(QStringLiteral("waiting"), &window);
        auto *column = new QVBoxLayout(&window);
        column->addWidget(edit);
        column->addWidget(label);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();

        // A name nobody takes, and a started program that neither takes it nor ends by itself.
        platform::BusNameWait wait(QDBusConnection::sessionBus(),
                                   QStringLiteral("org.glyphet.test.Nobody%1").arg(QCoreApplication::applicationPid()));
        QProcess program;
        program.start(QStringLiteral("sleep"), {"30"});
        QVERIFY(program.waitForStarted());

        // While it waits: keys are typed on the display, the label is asked to repaint, and a
        // moment later what the window got is noted, before the program is ended.
        QProcess typing;
        QString typedDuring;
        int paintsBefore = 0;
        int paintsDuring = 0;
        bool waitCursor = false;
        connect(&typing, &QProcess::finished, this, [&] {
            paintsBefore = label->paints;
            label->update();
            QTimer::singleShot(300, this, [&] {
                typedDuring = edit->text();
                paintsDuring = label->paints;
                waitCursor =
                    QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
                program.kill();
            });
        });
        // Sent to this window alone: other tests share the display, and its focus.
        const QString windowId = QString::number(window.winId());
        QTimer::singleShot(0, this, [&] {
            typing.start(QStringLiteral("xdotool"), {"type", "--window", windowId, "--delay", "1", "abc"});
        });

        QCOMPARE(wait.wait(program.processId(), 20000), platform::BusNameWait::Outcome::Left);
        QCOMPARE(typing.exitCode(), 0);
        QVERIFY(waitCursor);
        QCOMPARE(typedDuring, QString());
        QVERIFY(paintsDuring > paintsBefore);
        QVERIFY(!QGuiApplication::overrideCursor());
        // The keys held back arrive now.
        QTRY_COMPARE(edit->text(), QStringLiteral("abc"));
    }
};

QTEST_MAIN(TestLaunchWait)
#include "test_launch_wait.moc"
