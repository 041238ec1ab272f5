// SPDX-License-Identifier: GPL-3.0-or-later
// Export on Xvfb with a window manager (scripts/with-window-manager): from the Export click to
// the moment another X client has read the phrase off the clipboard. That client asks the
// keyboard window's process for the CLIPBOARD selection from a thread of its own, on a
// connection of its own, as a program pasting would; the answer waits until the click's handler
// has given the event loop back.
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "samples.h"
#include "support/fakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

// After Qt's headers: Xlib's macros would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int Runs = 101;

qint64 now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool activate(WId window)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)})
        == 0;
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

// Another client of the X server: asks for the clipboard as UTF-8 text until it holds the
// expected phrase, and notes when it did.
class ClipboardReader
{
public:
    ClipboardReader()
        : m_thread([this] { run(); })
    {
    }
    ~ClipboardReader()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Starts reading; read() is then the time the phrase was read, or 0 while it is not.
    void expect(const QByteArray &phrase)
    {
        m_readAt = 0;
        {
            std::lock_guard lock(m_mutex);
            m_expected = phrase;
            m_reading = true;
        }
        m_wake.notify_all();
    }
    qint64 readAt() const { return m_readAt; }
    bool failed() const { return m_failed; }

private:
    void run()
    {
        Display *display = XOpenDisplay(nullptr);
        if (!display) {
            m_failed = true;
            return;
        }
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        const Atom property = XInternAtom(display, "BENCH_CLIPBOARD", False);
        for (;;) {
            QByteArray expected;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || m_reading; });
                if (m_quit)
                    break;
                expected = m_expected;
            }
            for (;;) {
                XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
                XEvent event;
                do
                    XNextEvent(display, &event);
                while (event.type != SelectionNotify);
                QByteArray text;
                if (event.xselection.property != None) {
                    Atom type = 0;
                    int format = 0;
                    unsigned long items = 0, after = 0;
                    unsigned char *data = nullptr;
                    if (XGetWindowProperty(display, window, property, 0, 1024, True, AnyPropertyType, &type, &format,
                                           &items, &after, &data)
                            == Success
                        && data) {
                        text = QByteArray(reinterpret_cast<const char *>(data), qsizetype(items));
                        XFree(data);
                    }
                }
                if (text == expected) {
                    m_readAt = now();
                    break;
                }
            }
            std::lock_guard lock(m_mutex);
            m_reading = false;
        }
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    QByteArray m_expected;
    bool m_reading = false;
    bool m_quit = false;
    std::atomic<qint64> m_readAt{0};
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "bench_export_clipboard: needs an X display (QT_QPA_PLATFORM=xcb)\n");
        return 1;
    }
    form::font_faces::installSubstitutes();
    WindowStandIns standIns;
    standIns.options.font = core::FontValue(QStringLiteral("Standard Symbols PS"), 0);
    standIns.options.font.setSize(20);
    standIns.options.boxes = {QStringLiteral("Base"), QStringLiteral("12"), QStringLiteral("20")};
    board::TGlyphet window(standIns.dialogs(), standIns.options);
    window.FormActivate();
    auto *exportButton = window.findChild<QPushButton *>(QStringLiteral("SendPhrase"));

    ClipboardReader reader;
    Samples toRead;
    for (int run = 0; run < Runs + 1; ++run) {
        window.showNormal();
        if (!activate(window.winId()) || !waitFor([&] { return window.isActiveWindow(); }, 5000)) {
            std::fprintf(stderr, "bench_export_clipboard: the keyboard window did not take the focus\n");
            return 1;
        }
        const QByteArray phrase = "abgd" + QByteArray::number(run);
        window.setPhrase(phrase);
        waitFor([] { return false; }, 20);
        reader.expect(phrase);
        const qint64 clickedAt = now();
        exportButton->click();
        if (!waitFor([&] { return reader.readAt() != 0 || reader.failed(); }, 5000) || reader.failed()) {
            std::fprintf(stderr, "bench_export_clipboard: the clipboard was never read\n");
            return 1;
        }
        if (run > 0) // the first one warms up
            toRead.add(reader.readAt() - clickedAt);
    }
    toRead.row("Export, click to the clipboard read by another client (X11, window manager)", 5.0);
    return 0;
}
