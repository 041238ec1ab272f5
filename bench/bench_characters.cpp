// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the Characters window: its first showing, until the grid has painted, a search
// keystroke until the grid has repainted, on a symbol face's bytes and on the characters of faces
// with thousands and tens of thousands, a pasted query of 32,000 characters, and the memory an
// open window holds.
#include "characters/characters_window.h"
#include "glyphs/glyph_map.h"
#include "paint_counter.h"
#include "samples.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <malloc.h>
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

// The heap in use now, in MiB, mapped blocks included.
double heapMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Whether Qt draws the family from its own face (bench/README: the faces a row needs).
bool installed(const QString &family)
{
    return QFontInfo(QFont(family)).family().startsWith(family, Qt::CaseInsensitive);
}

} // namespace

class BenchCharacters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The windows' places go to a state folder of the run's own.
    void initTestCase()
    {
        QVERIFY(m_state.isValid());
        qputenv("XDG_STATE_HOME", m_state.path().toLocal8Bit());
    }

    // First, while no other window has left freed memory behind: what a shown window holds on
    // the heap, its cells, names and the faces' caches that its painting fills.
    void memoryOfAnOpenWindow()
    {
        for (const char *family : {"DejaVu Sans", "Noto Sans CJK SC"}) {
            const QString name = QString::fromLatin1(family);
            if (!installed(name)) {
                std::printf("bench: %s is not installed; its memory row is left out\n", family);
                continue;
            }
            const QFont keyboard = font(name);
            const glyphs::GlyphMap map = glyphs::GlyphMap::build(keyboard);
            const double before = heapMiB();
            auto window = std::make_unique<characters::CharactersWindow>();
            window->setKeyboardFont(keyboard, &map);
            window->showCharacters();
            PaintCounter counter;
            window->show();
            counter.watch(window->findChild<QListView *>(QStringLiteral("CharactersGrid"))->viewport());
            QVERIFY(waitForPaint(counter, 0));
            const double held = heapMiB() - before;
            const int cells = window->findChild<QListView *>(QStringLiteral("CharactersGrid"))->model()->rowCount();
            std::printf("ROW\tCharacters window: heap an open window holds (%s, %d cells)\t%.1f MB\t<= 5 MB\t%s\n",
                        family, cells, held, held <= 5 ? "met" : "MISSED");
            std::fflush(stdout);
        }
    }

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
            auto window = std::make_unique<characters::CharactersWindow>();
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
        QTest::addColumn<double>("limit"); // the median's, in milliseconds
        QTest::newRow("bytes") << "Standard Symbols PS" << false << "summation" << 5.0;
        QTest::newRow("characters") << "DejaVu Sans" << true << "greek small alpha" << 5.0;
        QTest::newRow("6,000 characters, hyphenated") << "DejaVu Sans" << true << "less-than sign" << 50.0;
        QTest::newRow("45,000 characters") << "Noto Sans CJK SC" << true << "ideograph" << 50.0;
        QTest::newRow("57,000 characters") << "Unifont" << true << "ideograph" << 50.0;
        QTest::newRow("57,000 characters, a name") << "Unifont" << true << "greek small alpha" << 50.0;
    }
    // Each key typed, then each Backspace, until the grid has repainted.
    void searchKeystroke()
    {
        QFETCH(QString, family);
        QFETCH(bool, characterMode);
        QFETCH(QString, typed);
        QFETCH(double, limit);
        if (!installed(family))
            QSKIP("the face is not installed (scripts/packages-bench.txt)");
        const QFont keyboard = font(family);
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(keyboard);
        characters::CharactersWindow window;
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
        const int rounds =
            window.findChild<QListView *>(QStringLiteral("CharactersGrid"))->model()->rowCount() > 10000 ? 3 : 30;
        for (int round = 0; round < rounds; ++round) {
            for (const QChar c : typed)
                key([&] { QTest::keyClick(search, c.toLatin1()); });
            for (qsizetype i = 0; i < typed.size(); ++i)
                key([&] { QTest::keyClick(search, Qt::Key_Backspace); });
        }
        QVERIFY(search->text().isEmpty());
        QVERIFY(size_t(counter.count()) >= samples.count());
        const QString mode =
            characterMode ? QStringLiteral("characters of %1").arg(family) : QStringLiteral("bytes of %1").arg(family);
        samples.row(
            qPrintable(
                QStringLiteral("Characters window: search keystroke to repainted grid (%1, \"%2\")").arg(mode, typed)),
            limit);
    }

    void longQuery_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("one word many times over") << QStringLiteral("l ").repeated(16017);
        QString words;
        for (int i = 0; words.size() < 32000; ++i)
            words += QStringLiteral("w%1 ").arg(i, 0, 36);
        QTest::newRow("thousands of words") << words;
    }
    // A paste of 32,000 characters (the box keeps 1,000), then a Backspace.
    void longQuery()
    {
        QFETCH(QString, pasted);
        const QFont keyboard = font(QStringLiteral("DejaVu Sans"));
        characters::CharactersWindow window;
        window.setKeyboardFont(keyboard, nullptr);
        window.showCharacters();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *search = window.findChild<QLineEdit *>(QStringLiteral("CharactersSearch"));
        auto *grid = window.findChild<QListView *>(QStringLiteral("CharactersGrid"));
        Samples samples;
        for (int round = 0; round < 20; ++round) {
            samples.time([&] {
                search->setText(pasted);
                QCoreApplication::processEvents();
                grid->viewport()->repaint();
            });
            samples.time([&] {
                QTest::keyClick(search, Qt::Key_Backspace);
                QCoreApplication::processEvents();
                grid->viewport()->repaint();
            });
            search->clear();
            QCoreApplication::processEvents();
        }
        samples.row(qPrintable(QStringLiteral("Characters window: a 32,000-character paste of %1, and a Backspace "
                                              "(DejaVu Sans)")
                                   .arg(QString::fromLatin1(QTest::currentDataTag()))),
                    50);
    }

private:
    QTemporaryDir m_state;
};

QTEST_MAIN(BenchCharacters)
#include "bench_characters.moc"
