// Benchmarks of the keyboard window: a key click, a typed character, a held Shift, a new keyboard
// font and an arrow step, each timed until the window has repainted what changed.
#include "app/application.h"
#include "board/glyphet_window.h"
#include "board/key_map.h"
#include "paint_counter.h"
#include "platform/font_faces.h"
#include "preferences/preferences_dialog.h"
#include "samples.h"
#include "support/modal_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <array>
#include <functional>

namespace {

constexpr int Rounds = 2000;
constexpr int PhraseLength = 40; // the phrase is cleared, untimed, after this many characters

// Paints what is dirty, as the event loop does on its next pass.
void paintPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class BenchBoard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<GlyphetApplication> m_app;

    TGlyphet &board() { return m_app->glyphet(); }
    QTextEdit *display() { return board().display(); }
    QWidget *focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : &board(); }

    void startOver()
    {
        board().ClrClick();
        paintPending();
    }

    // Each `type()` (a click or a key) adds one character to the phrase; timed until the display
    // has repainted.
    void timeTyping(const std::function<void()> &type, const char *measure)
    {
        PaintCounter paints;
        paints.watch(display()->viewport());
        Samples samples;
        startOver();
        for (int i = 0; i < Rounds; ++i) {
            if (i % PhraseLength == 0)
                startOver();
            const qsizetype before = board().phrase().size();
            samples.time([&] {
                type();
                display()->viewport()->repaint();
            });
            QCOMPARE(board().phrase().size(), before + 1);
            paintPending();
        }
        QVERIFY(paints.count() >= Rounds);
        samples.row(measure, 1.0, 3.0);
    }

    // UpdateKeyboard with the two faces in turn, with repaint.
    Samples timeUpdateKeyboard(const std::array<QString, 2> &faces)
    {
        Samples samples;
        for (int i = 0; i < Rounds / 4; ++i) {
            board().keyboardFont().setName(faces[i % 2]);
            samples.time([&] {
                board().UpdateKeyboard();
                paintPending();
            });
        }
        return samples;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        font_faces::installSubstitutes();
        m_app = std::make_unique<GlyphetApplication>();
        m_app->startUp();
        onModalDialog([](QDialog &) {});
        m_app->showStartUpDialog();
        m_app->showKeyboard();
        QVERIFY(QTest::qWaitForWindowActive(&board()));
        paintPending();
    }

    void cleanupTestCase() { m_app.reset(); }

    void keyClickToRepaintedDisplay()
    {
        QPushButton *key = board().key(30); // "a"
        timeTyping([key] { QTest::mouseClick(key, Qt::LeftButton); }, "key click to repainted display");
    }

    void typedCharacterToRepaintedDisplay()
    {
        timeTyping([this] { QTest::keyClick(focus(), Qt::Key_A); }, "typed character to repainted display");
    }

    void heldShiftRepeats()
    {
        PaintCounter paints;
        for (const CharacterKey &k : key_map::characterKeys())
            paints.watch(board().key(k.number));
        paints.watch(display()->viewport());
        QTest::keyPress(focus(), Qt::Key_Shift);
        QTest::qWait(50); // the press's own repaint of the captions, and anything it posts
        QVERIFY(board().upperCase());
        QCOMPARE(board().key(30)->text().trimmed(), QStringLiteral("A"));

        paints.reset();
        Samples samples;
        int repeatsThatPainted = 0;
        for (int i = 0; i < Rounds; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
            const int before = paints.count();
            samples.time([&] {
                QCoreApplication::sendEvent(focus(), &repeat);
                paintPending();
            });
            repeatsThatPainted += paints.count() != before;
        }
        const int repeatPaints = paints.count();
        QTest::keyRelease(focus(), Qt::Key_Shift);
        paintPending();
        QVERIFY(!board().upperCase());

        samples.row("held Shift, one repeat", 0);
        std::printf("ROW\theld Shift, repaints per repeat\t%.2f (%d paints, in %d of %d repeats)\t0\t%s\n",
                    double(repeatPaints) / Rounds, repeatPaints, repeatsThatPainted, Rounds,
                    repeatPaints == 0 ? "met" : "MISSED");
        QCOMPARE(repeatPaints, 0);
    }

    void updateKeyboardWithANewFont()
    {
        PaintCounter paints;
        for (const CharacterKey &k : key_map::characterKeys())
            paints.watch(board().key(k.number));
        const Samples samples = timeUpdateKeyboard({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Sans")});
        // Every step repaints the 47 keys (the first may find them painted in that font already).
        QVERIFY2(paints.count() >= int(key_map::characterKeys().size()) * (Rounds / 4 - 1),
                 qPrintable(QString::number(paints.count())));
        samples.row("UpdateKeyboard with a new font, with repaint", 2.0);
    }

    // Faces whose glyphs are other characters: each step finds the face's glyph map (built right
    // after the first UpdateKeyboard with it) and gives the 47 keys their characters' names.
    void updateKeyboardWithGlyphMaps()
    {
        const QString faces[] = {QStringLiteral("Standard Symbols PS"), QStringLiteral("D050000L")};
        for (const QString &face : faces) {
            board().keyboardFont().setName(face);
            board().UpdateKeyboard();
            QTRY_VERIFY(board().keyGlyphs() && !board().keyGlyphs()->isEmpty());
        }
        const Samples samples = timeUpdateKeyboard({faces[0], faces[1]});
        QVERIFY(board().keyGlyphs());
        QVERIFY(board().key(30)->accessibleName().contains(u','));
        samples.row("UpdateKeyboard with a new font and its glyph map, with repaint", 2.0);

        // A character without a byte, typed through the map: Greek in the symbol face.
        board().keyboardFont().setName(faces[0]);
        board().UpdateKeyboard();
        paintPending();
        QKeyEvent alpha(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(u"α"));
        timeTyping([&] { QCoreApplication::sendEvent(focus(), &alpha); },
                   "typed Greek character through the glyph map to repainted display");
    }

    void arrowStep()
    {
        Samples samples;
        for (int i = 0; i < Rounds / 4; ++i) {
            const qint16 before = board().screenFontSize();
            samples.time([&] {
                if (i % 2)
                    board().SelectSizeSpinButtonDownClick();
                else
                    board().SelectSizeSpinButtonUpClick();
                paintPending();
            });
            QVERIFY(board().screenFontSize() != before);
        }
        samples.row("arrow step (size up or down), with repaint", 0);
    }
};

int main(int argc, char *argv[])
{
    // Widgets paint into memory: the figures are the program's own work, not the X server's.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchBoard bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_board.moc"
