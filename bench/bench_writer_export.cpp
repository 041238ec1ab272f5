// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of Export as a user lives it: Glyphet's Export click, over a private bus, through
// glyphet-writer into a real Writer with a private profile, until the document read over UNO
// holds the phrase; then the bridge's wake-ups while all is idle (bench/idle_wakeups). Run it
// under scripts/headless: the office and the clipboard need a display.
#include "app/application.h"
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "preferences/preferences_dialog.h"
#include "samples.h"
#include "support/bus_peer.h"
#include "support/office_fixture.h"
#include "word_link/conversation.h"
#include "word_link/word_link.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int Rounds = 100;
constexpr int TimeoutMs = 10000; // a round that takes longer counts as failed

const QString busName = QStringLiteral("org.glyphet.dde.Winword");
// "lambda", key by key.
const std::initializer_list<int> phraseKeys = {38, 30, 49, 47, 32, 30};
const rtl::OUString phrase = "lambda";

bool fail(const char *what)
{
    std::fprintf(stderr, "bench_writer_export: %s\n", what);
    return false;
}

// Runs the event loop until `done` holds, testing it every millisecond; false after the time-out.
template<typename F>
bool runUntil(F &&done)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(TimeoutMs, &loop, [&] { loop.exit(1); });
    poll.start(1);
    return loop.exec() == 0;
}

class Bench
{
public:
    bool run()
    {
        if (!OfficeFixture::installed())
            return fail("LibreOffice Writer is not installed (scripts/setup packages-writer.txt)");
        form::font_faces::installSubstitutes();
        form::font_faces::boundGlyphCache();
        // Glyphet always talks to "Winword": a bus of the benchmark's own keeps that name to it.
        if (m_bus.address().isEmpty())
            return fail("cannot start dbus-daemon (package dbus-daemon)");
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QFile ini(m_config.filePath(QStringLiteral("Glyphet.Ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return fail("cannot write the settings file");
        ini.write(exportFontsSettings());
        ini.close();

        m_office.start();
        if (!m_office.isRunning() || !m_office.open())
            return fail("the office did not start or never answered");
        m_bridge.setProgram(QStringLiteral(GLYPHET_WRITER_BRIDGE));
        m_bridge.setArguments({"--pipe", m_office.pipe(), "--no-start", "--timeout", "120"});
        m_bridge.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_bridge.start();
        if (!runUntil([] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(busName).value(); }))
            return fail("the bridge never owned its bus name");

        app::GlyphetApplication app;
        app.startUp();
        QTimer::singleShot(0, &app.preferences(), [&app] { app.preferences().reject(); });
        app.showStartUpDialog();
        app.openLink();
        app.showKeyboard();
        if (!app.glyphet().link()->isConnected())
            return fail("the link did not connect to the bridge");
        auto *conversation = app.glyphet().link()->findChild<word_link::Conversation *>();
        auto *sendPhrase = app.glyphet().findChild<QPushButton *>(QStringLiteral("SendPhrase"));

        const css::uno::Reference<css::text::XText> text = m_office.newDocument(QString(), 0)->getText();
        Samples toDocument;
        Samples toAnswers;
        int failures = 0;
        // The first round loads the office's paste and font code; it is not counted.
        for (int round = -1; round < Rounds; ++round) {
            text->setString(rtl::OUString());
            app.glyphet().showNormal();
            for (int n : phraseKeys)
                app.glyphet().key(n)->click();
            // The document is read on a thread of its own: Glyphet's event loop must stay free to
            // hand over the clipboard, as it is when nobody watches.
            std::atomic<qint64> documentNs{-1};
            std::atomic<bool> stop{false};
            QElapsedTimer clock;
            int answers = 0;
            qint64 answersNs = -1;
            const QMetaObject::Connection counting =
                QObject::connect(conversation, &word_link::Conversation::transactionComplete, [&] {
                    if (++answers == 3)
                        answersNs = clock.nsecsElapsed();
                });
            clock.start();
            std::thread reader([&] {
                while (!stop) {
                    if (text->getString().indexOf(phrase) >= 0) {
                        documentNs = clock.nsecsElapsed();
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
            sendPhrase->click();
            const bool inDocument = runUntil([&documentNs] { return documentNs >= 0; });
            const bool allAnswered = runUntil([&answersNs] { return answersNs >= 0; });
            QObject::disconnect(counting);
            stop = true;
            reader.join();
            if (!inDocument || !allAnswered) {
                std::fprintf(stderr, "bench_writer_export: round %d: %s after %lld ms\n", round + 1,
                             inDocument ? "not all three commands answered" : "the phrase never reached the document",
                             clock.elapsed());
                ++failures;
                continue;
            }
            if (round >= 0) {
                toDocument.add(documentNs);
                toAnswers.add(answersNs);
            }
        }
        if (failures > 0)
            std::fprintf(stderr, "bench_writer_export: %d of %d exports never reached the document\n", failures,
                         Rounds + 1);
        toDocument.row("Export into Writer, click to the phrase in the document", 50.0, 150.0);
        toAnswers.row("Export into Writer, click to the bridge's third answer", 0);
        idleBridge();
        m_office.closeDocument();
        return failures == 0;
    }

    ~Bench()
    {
        m_bridge.terminate();
        if (!m_bridge.waitForFinished(5000))
            m_bridge.kill();
        m_bridge.waitForFinished(5000);
    }

private:
    // The bridge, linked to Glyphet and to an office with a document open, while nothing happens.
    void idleBridge()
    {
        QProcess trace;
        trace.setProgram(QStringLiteral(GLYPHET_IDLE_WAKEUPS));
        trace.setArguments({"--label", "glyphet-writer, linked, its office idle", "--settle", "1", "--pid",
                            QString::number(m_bridge.processId())});
        trace.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        trace.start();
        if (!trace.waitForFinished(30000)) {
            trace.kill();
            trace.waitForFinished();
        }
        std::fputs(trace.readAllStandardOutput().constData(), stdout);
        std::fflush(stdout);
    }

    PrivateBus m_bus;
    QTemporaryDir m_config;
    OfficeFixture m_office;
    QProcess m_bridge;
};

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        std::fputs("bench_writer_export: no display (DISPLAY is not set); run it under scripts/headless\n", stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    Bench bench;
    return bench.run() ? 0 : 1;
}
