// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the word-processor link: Export from its click until the clipboard is set and the
// three commands are handed to the bus, and the start-up open when no word processor is there.
#include "app/application.h"
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "preferences/preferences_dialog.h"
#include "samples.h"
#include "support/bus_peer.h"
#include "support/modal_dialog.h"
#include "word_link/word_link.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Exports = 300;

} // namespace

class BenchExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateBus> m_bus;
    QTemporaryDir m_config;
    QTemporaryDir m_emptyPath; // no word processor to start

    static void startUp(app::GlyphetApplication &app)
    {
        app.startUp();
        onModalDialog([](QDialog &) {});
        app.showStartUpDialog();
    }

private Q_SLOTS:
    void initTestCase()
    {
        form::font_faces::installSubstitutes();
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(!m_bus->address().isEmpty(), "dbus-daemon is needed (package dbus-daemon)");
        // Before the first use of the session bus, so the application talks on the private one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        qputenv("PATH", QFile::encodeName(m_emptyPath.path()));
    }

    void cleanupTestCase() { m_bus.reset(); }

    // Start-up's open with nobody on the bus: the Connect call must fail at once, not wait.
    void linkOpenWithoutAPeer()
    {
        app::GlyphetApplication app;
        startUp(app);
        Samples samples;
        samples.time([&] { app.openLink(); });
        QVERIFY(!app.glyphet().link()->isConnected());
        for (int i = 0; i < 50; ++i) {
            app.glyphet().link()->setServiceApplication(QString());
            samples.time([&] { app.glyphet().LinkClick(); });
            QVERIFY(!app.glyphet().link()->isConnected());
        }
        samples.row("link open with no word processor on the bus", 0);
    }

    void exportToTheBus()
    {
        Peer peer(m_bus->address(), {"--raw"});
        QVERIFY(peer.waitServing());
        app::GlyphetApplication app;
        startUp(app);
        app.openLink();
        app.showKeyboard();
        QVERIFY(QTest::qWaitForWindowActive(&app.glyphet()));
        QVERIFY(app.glyphet().link()->isConnected());
        auto *exportButton = app.glyphet().findChild<QPushButton *>(QStringLiteral("SendPhrase"));

        Samples samples;
        for (int i = 0; i < Exports; ++i) {
            for (int n : {30, 47, 45, 32})
                app.glyphet().key(n)->click();
            samples.time([&] { exportButton->click(); });
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abcd"));
            app.glyphet().showNormal();
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE_WITH_TIMEOUT(peer.lines().size(), 3 * Exports, 20000);
        samples.row("Export, click to clipboard and three commands on the bus", 5.0);
    }
};

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchExport bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_export.moc"
