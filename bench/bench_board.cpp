// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the keyboard window: a key click, a typed character, a held Shift, a new keyboard
// font and an arrow step, each timed until the window has repainted what changed; and how a click
// and UpdateKeyboard grow with the face's glyph set and the size.
#include "app/application.h"
#include "board/glyphet_window.h"
#include "board/key_map.h"
#include "form/font_faces.h"
#include "paint_counter.h"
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

#include <fontconfig/fontconfig.h>

namespace {

constexpr int Rounds = 2000;
constexpr int PhraseLength = 40; // the phrase is cleared, untimed, after this many characters

// Paints what is dirty, as the event loop does on its next pass.
void paintPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

struct Face {
    QString family;
    int glyphs; // characters in the family's largest charset
};

// The installed families, the one with the most characters first.
QList<Face> facesByGlyphs()
{
    QMap<QString, int> glyphs;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, nullptr);
    if (FcFontSet *set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8 *family = nullptr;
            FcCharSet *charset = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch
                || FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch)
                continue;
            int &most = glyphs[QString::fromUtf8(reinterpret_cast<const char *>(family))];
            most = std::max(most, int(FcCharSetCount(charset)));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    QList<Face> faces;
    for (auto it = glyphs.cbegin(); it != glyphs.cend(); ++it)
        faces.append({it.key(), it.value()});
    std::sort(faces.begin(), faces.end(), [](const Face &a, const Face &b) { return a.glyphs > b.glyphs; });
    return faces;
}

} // namespace

class BenchBoard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<app::GlyphetApplication> m_app;

    board::TGlyphet &board() { return m_app->glyphet(); }
    QTextEdit *display() { return board().display(); }
    QWidget *focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : &board(); }

    void startOver()
    {
        board().ClrClick();
        paintPending();
    }

    // The phrase's length in either mode: bytes, or with a layout its characters.
    qsizetype phraseLength()
    {
        return board().layoutName().isEmpty() ? board().phrase().size() : board().layoutPhrase().size();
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
            const qsizetype before = phraseLength();
            samples.time([&] {
                type();
                display()->viewport()->repaint();
            });
            QCOMPARE(phraseLength(), before + 1);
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
            board().setKeyboardFont(core::FontValue(faces[i % 2], 0));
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
        form::font_faces::installSubstitutes();
        form::font_faces::boundGlyphCache();
        m_app = std::make_unique<app::GlyphetApplication>();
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
        for (const board::CharacterKey &k : board::key_map::characterKeys())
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
        for (const board::CharacterKey &k : board::key_map::characterKeys())
            paints.watch(board().key(k.number));
        const Samples samples = timeUpdateKeyboard({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Sans")});
        // Every step repaints the 47 keys (the first may find them painted in that font already).
        QVERIFY2(paints.count() >= int(board::key_map::characterKeys().size()) * (Rounds / 4 - 1),
                 qPrintable(QString::number(paints.count())));
        samples.row("UpdateKeyboard with a new font, with repaint", 2.0);
    }

    // Faces whose glyphs are other characters: each step finds the face's glyph map (built right
    // after the first UpdateKeyboard with it) and gives the 47 keys their characters' names.
    void updateKeyboardWithGlyphMaps()
    {
        const QString faces[] = {QStringLiteral("Standard Symbols PS"), QStringLiteral("D050000L")};
        for (const QString &face : faces) {
            board().setKeyboardFont(core::FontValue(face, 0));
            board().UpdateKeyboard();
            QTRY_VERIFY(board().keyGlyphs() && !board().keyGlyphs()->isEmpty());
        }
        const Samples samples = timeUpdateKeyboard({faces[0], faces[1]});
        QVERIFY(board().keyGlyphs());
        QVERIFY(board().key(30)->accessibleName().contains(u','));
        samples.row("UpdateKeyboard with a new font and its glyph map, with repaint", 2.0);

        // A character without a byte, typed through the map: Greek in the symbol face.
        board().setKeyboardFont(core::FontValue(faces[0], 0));
        board().UpdateKeyboard();
        paintPending();
        QKeyEvent alpha(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(u"α"));
        timeTyping([&] { QCoreApplication::sendEvent(focus(), &alpha); },
                   "typed Greek character through the glyph map to repainted display");
    }

    // Choosing a keyboard layout in the menu and the keys redrawn with its characters, two
    // layouts in turn; the first choice of each compiles its keymap.
    void layoutChosenAndKeysRedrawn()
    {
        const QString ids[] = {QStringLiteral("gr"), QStringLiteral("il")};
        Samples first;
        Samples samples;
        for (int i = 0; i < Rounds / 4; ++i) {
            (i < 2 ? first : samples).time([&] {
                board().setLayout(ids[i % 2]);
                paintPending();
            });
        }
        QCOMPARE(board().layoutName(), ids[(Rounds / 4 - 1) % 2]);
        first.row("layout chosen the first time (its keymap compiled), keys redrawn", 0);
        samples.row("layout chosen again, keys redrawn", 2.0);
        board().setLayout(QString());
        paintPending();
    }

    // The same with a layout in a symbol face, whose keys and display draw the layout's letters at
    // the face's bytes and the rest from another face, and in a Unicode face: the layout chosen
    // again (gr and ru in turn) until the keys are redrawn, then with gr a key click and a typed
    // key until the display has repainted.
    void layoutsInASymbolAndAUnicodeFace()
    {
        const QString faceBefore = board().keyboardFont().name();
        for (const QString &face : {QStringLiteral("Standard Symbols PS"), QStringLiteral("DejaVu Sans")}) {
            board().setKeyboardFont(core::FontValue(face, 0));
            board().UpdateKeyboard();
            QTRY_VERIFY(board().keyGlyphs());
            const QString ids[] = {QStringLiteral("gr"), QStringLiteral("ru")};
            for (const QString &id : ids)
                board().setLayout(id); // compiled once, untimed
            paintPending();
            Samples samples;
            for (int i = 0; i < Rounds / 4; ++i) {
                samples.time([&] {
                    board().setLayout(ids[i % 2]);
                    paintPending();
                });
            }
            const QByteArray in = (QStringLiteral(" in ") + face).toUtf8();
            samples.row(QByteArray("layout chosen again, keys redrawn" + in).constData(), 2.0);

            board().setLayout(ids[0]);
            paintPending();
            QPushButton *key = board().key(30); // α
            timeTyping([key] { QTest::mouseClick(key, Qt::LeftButton); },
                       QByteArray("key click with gr to repainted display" + in).constData());
            QVERIFY(board().layoutPhrase().startsWith(u'α'));
            timeTyping([this] { QTest::keyClick(focus(), Qt::Key_A); },
                       QByteArray("typed key with gr to repainted display" + in).constData());
            QVERIFY(board().layoutPhrase().startsWith(u'α'));
        }
        board().setLayout(QString());
        board().setKeyboardFont(core::FontValue(faceBefore, 0));
        board().UpdateKeyboard();
        paintPending();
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

    // For the faces with the largest glyph sets and a symbol face, from 1 point to the arrows'
    // top: UpdateKeyboard from another face and size into that face and size, its first time apart
    // (nothing of the face cached yet), and a key click drawn in it. One CURVE line per face and
    // size; the table gets the worst median of each.
    void growthWithFaceAndSize()
    {
        const QList<Face> installed = facesByGlyphs();
        QList<Face> faces = installed.mid(0, 3);
        for (const Face &face : installed) {
            if (face.family == QLatin1String("Standard Symbols PS"))
                faces.append(face);
        }
        const int sizes[] = {1, 8, 12, 24, 48, 72, 96, 127};
        constexpr int Updates = 100;
        constexpr int Clicks = 300;
        QPushButton *key = board().key(30);
        const qint16 sizeBefore = board().screenFontSize();
        const QString faceBefore = board().keyboardFont().name();
        // Each timed step starts from a face and size that none of the steps asks for.
        const QString fromFace = QStringLiteral("Liberation Serif");
        constexpr qint16 fromSize = 10;
        double worstUpdate = 0, worstClick = 0;
        QString worstUpdateAt, worstClickAt;

        for (const Face &face : std::as_const(faces)) {
            for (int size : sizes) {
                Samples updates;
                double firstMs = 0;
                for (int i = 0; i <= Updates; ++i) {
                    board().setKeyboardFont(core::FontValue(fromFace, 0));
                    board().setScreenFontSize(fromSize);
                    board().UpdateKeyboard();
                    paintPending();
                    board().setKeyboardFont(core::FontValue(face.family, 0));
                    board().setScreenFontSize(qint16(size));
                    const auto update = [&] {
                        board().UpdateKeyboard();
                        paintPending();
                    };
                    if (i > 0) {
                        updates.time(update);
                    } else {
                        Samples first;
                        first.time(update);
                        firstMs = first.medianMs();
                    }
                }
                Samples clicks;
                startOver();
                for (int i = 0; i < Clicks; ++i) {
                    if (i % PhraseLength == 0)
                        startOver();
                    clicks.time([&] {
                        QTest::mouseClick(key, Qt::LeftButton);
                        display()->viewport()->repaint();
                    });
                    paintPending();
                }
                QCOMPARE(display()->font().family(), QFont(face.family).family());
                std::printf("CURVE\t%s\t%d\t%d\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\n", qPrintable(face.family), face.glyphs,
                            size, firstMs, updates.medianMs(), updates.p99Ms(), clicks.medianMs(), clicks.p99Ms());
                const QString at = QStringLiteral("%1 at %2 pt").arg(face.family).arg(size);
                if (updates.medianMs() > worstUpdate) {
                    worstUpdate = updates.medianMs();
                    worstUpdateAt = at;
                }
                if (clicks.medianMs() > worstClick) {
                    worstClick = clicks.medianMs();
                    worstClickAt = at;
                }
            }
        }
        startOver();
        board().setKeyboardFont(core::FontValue(faceBefore, 0));
        board().setScreenFontSize(sizeBefore);
        board().UpdateKeyboard();

        std::printf("ROW\tUpdateKeyboard, worst median over faces and sizes\t%.3f ms (%s)\tmedian < 2 ms\t%s\n",
                    worstUpdate, qPrintable(worstUpdateAt), worstUpdate < 2 ? "met" : "MISSED");
        std::printf("ROW\tkey click, worst median over faces and sizes\t%.3f ms (%s)\tmedian < 1 ms\t%s\n", worstClick,
                    qPrintable(worstClickAt), worstClick < 1 ? "met" : "MISSED");
        std::fflush(stdout);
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
