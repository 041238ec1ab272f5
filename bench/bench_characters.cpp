// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the Characters window: its first showing, until the grid has painted, and a
// search keystroke until the grid has repainted, on a symbol face's bytes and on the characters
// of a face with thousands.
#include "characters/characters_window.h"
#include "glyphs/glyph_map.h"
#include "paint_counter.h"
#include "samples.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <memory>

namespace {

QFont font(const QString &family)
{
    QFont f(family);
    f.setPointSize(12);
    return f;
}

// Runs the event loop until the watched widget has painted (the window system's next frame).
bool waitForPaint(const PaintCounter &counter, int before)
{
    QElapsedTimer waited;
    waited.start();
    while (counter.count() == before && waited.elapsed() < 1000)
        QCoreApplication::processEvents();
    return counter.count() != before;
}

} // namespace

class BenchCharacters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstShowing_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("characterMode");
        QTest::newRow("bytes") << "Standard Symbols PS" << false;
        QTest::newRow("characters") << "DejaVu Sans" << true;
    }
    // The first window of the process pays for what later ones find loaded (the Unicode names,
    // the face's character set): it has a row of its own.
    void firstShowing()
    {
        QFETCH(QString, family);
        QFETCH(bool, characterMode);
        const QFont keyboard = font(family);
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(keyboard);
        Samples first;
        Samples later;
        for (int i = 0; i < 51; ++i) {
            QElapsedTimer timer;
            timer.start();
            auto window = std::make_unique<CharactersWindow>();
            window->setKeyboardFont(keyboard, &map);
            if (characterMode)
                window->showCharacters();
            // Built in show(): the grid is watched once it exists.
            PaintCounter counter;
            window->show();
            auto *grid = window->findChild<QListView *>(QStringLiteral("CharactersGrid"));
            counter.watch(grid->viewport());
            QVERIFY(waitForPaint(counter, 0));
            (i == 0 ? first : later).add(timer.nsecsElapsed());
        }
        const QString mode =
            characterMode ? QStringLiteral("characters of %1").arg(family) : QStringLiteral("bytes of %1").arg(family);
        first.row(qPrintable(QStringLiteral("Characters window: first showing, the process's first (%1)").arg(mode)),
                  30);
        later.row(qPrintable(QStringLiteral("Characters window: first showing (%1)").arg(mode)), 30);
    }

    void searchKeystroke_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("characterMode");
        QTest::addColumn<QString>("typed");
        QTest::newRow("bytes") << "Standard Symbols PS" << false << "summation";
        QTest::newRow("characters") << "DejaVu Sans" << true << "greek small alpha";
    }
    // Each key typed, then each Backspace, until the grid has repainted.
    void searchKeystroke()
    {
        QFETCH(QString, family);
        QFETCH(bool, characterMode);
        QFETCH(QString, typed);
        const QFont keyboard = font(family);
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(keyboard);
        CharactersWindow window;
        window.setKeyboardFont(keyboard, &map);
        if (characterMode)
            window.showCharacters();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *search = window.findChild<QLineEdit *>(QStringLiteral("CharactersSearch"));
        auto *grid = window.findChild<QListView *>(QStringLiteral("CharactersGrid"));
        PaintCounter counter;
        counter.watch(grid->viewport());
        Samples samples;
        // The window system paints at its next frame; the grid is repainted at once instead,
        // after the event loop's pass that lays it out.
        const auto key = [&](auto &&press) {
            samples.time([&] {
                press();
                QCoreApplication::processEvents();
                grid->viewport()->repaint();
            });
            QCoreApplication::processEvents();
        };
        for (int round = 0; round < 30; ++round) {
            for (const QChar c : typed)
                key([&] { QTest::keyClick(search, c.toLatin1()); });
            for (qsizetype i = 0; i < typed.size(); ++i)
                key([&] { QTest::keyClick(search, Qt::Key_Backspace); });
        }
        QVERIFY(search->text().isEmpty());
        QVERIFY(size_t(counter.count()) >= samples.count());
        const QString mode =
            characterMode ? QStringLiteral("characters of %1").arg(family) : QStringLiteral("bytes of %1").arg(family);
        samples.row(qPrintable(QStringLiteral("Characters window: search keystroke to repainted grid (%1)").arg(mode)),
                    5);
    }
};

QTEST_MAIN(BenchCharacters)
#include "bench_characters.moc"
