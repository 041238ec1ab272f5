// SPDX-License-Identifier: GPL-3.0-or-later
// A layout's characters in any face: drawn by the face, at the byte where a font-encoded face keeps
// them, or from another face in grey; never a blank key, never a blank character of the phrase.
#include "board/key_map.h"
#include "form/design.h"
#include "form/font_faces.h"
#include "form/form_style.h"
#include "glyphs/face_characters.h"
#include "glyphs/face_runs.h"
#include "glyphs/glyph_map.h"
#include "support/started_board.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using Source = glyphs::DrawnRun::Source;

const QString Symbols = QStringLiteral("Standard Symbols PS");

// Pixels where two pictures of one control differ: the ink a caption or a text adds.
int inkBetween(const QImage &blank, const QImage &drawn)
{
    int ink = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            ink += qAbs(qGray(drawn.pixel(x, y)) - qGray(blank.pixel(x, y))) > 48;
    }
    return ink;
}

QImage picture(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The key as drawn, and as drawn with no caption.
int keyInk(QPushButton *key)
{
    const QString caption = key->text();
    const QImage drawn = picture(key);
    key->setText(QString());
    const QImage blank = picture(key);
    key->setText(caption);
    return inkBetween(blank, drawn);
}

bool showsToolTip(QPushButton *key, const QString &text)
{
    QHelpEvent event(QEvent::ToolTip, key->rect().center(), key->mapToGlobal(key->rect().center()));
    QApplication::sendEvent(key, &event);
    return key->toolTip().contains(text);
}

struct FaceBoard : StartedBoard {
    FaceBoard(const QString &face, int size, const QString &layout)
    {
        window.setKeyboardFont(core::FontValue(face, 0));
        window.setScreenFontSize(qint16(size));
        window.UpdateKeyboard();
        QTRY_VERIFY(window.keyGlyphs());
        window.setLayout(layout);
    }
    QWidget *display() const { return window.display()->viewport(); }
};

} // namespace

class TestLayoutFaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        form::font_faces::installSubstitutes();
        form::font_faces::useSystemStandInForTheApplication();
        form::font_faces::boundGlyphCache();
        QApplication::setStyle(new form::FormStyle(QApplication::style()));
    }

    // Where each character of a text is drawn from, as one letter per character: F the face,
    // B its byte, S another face; and what the face is handed.
    void charactersFindTheirFace_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sources");
        QTest::addColumn<QString>("drawn");
        // The symbol face keeps Greek at the ASCII bytes; its 'a' is alpha, so a Latin a is not
        // in it at all.
        QTest::newRow("symbol Greek") << Symbols << QStringLiteral("αβλΩ") << "BBBB"
                                      << "ablW";
        QTest::newRow("symbol digits") << Symbols << QStringLiteral("1,") << "BB"
                                       << "1,";
        QTest::newRow("symbol Latin") << Symbols << QStringLiteral("aα") << "SB"
                                      << "aa";
        QTest::newRow("symbol Cyrillic, Hebrew") << Symbols << QStringLiteral("жש") << "SS"
                                                 << "жש";
        QTest::newRow("unicode face") << QStringLiteral("DejaVu Sans") << QStringLiteral("aαжש") << "FFFF"
                                      << QStringLiteral("aαжש");
        QTest::newRow("Latin face") << QStringLiteral("LM Roman 10") << QStringLiteral("aαж") << "FSS"
                                    << QStringLiteral("aαж");
        // A joiner stays with its neighbours whatever the face has.
        QTest::newRow("joiner") << Symbols << QStringLiteral("α\u200Dβ") << "BFB" << QStringLiteral("a\u200Db");
    }

    void charactersFindTheirFace()
    {
        QFETCH(QString, face);
        QFETCH(QString, text);
        QFETCH(QString, sources);
        QFETCH(QString, drawn);
        const QFont font(face);
        const glyphs::GlyphMap map = glyphs::GlyphMap::build(font);
        const glyphs::FaceRuns runs(font, &map);
        QString found;
        qsizetype covered = 0;
        for (const glyphs::DrawnRun &run : runs.runs(text)) {
            QCOMPARE(run.start, covered);
            covered += run.length;
            const char letter = run.source == Source::Face ? 'F' : run.source == Source::Byte ? 'B' : 'S';
            found += QString(run.drawn.size(), QLatin1Char(letter));
        }
        QCOMPARE(covered, text.size());
        QCOMPARE(found, sources);
        QCOMPARE(runs.drawnText(text), drawn);
        QCOMPARE(runs.drawsAll(text), !sources.contains(u'S'));
    }

    // What no installed face has is told apart, so that a key shows its code point, not a box.
    void facesInstalledAreAsked()
    {
        QVERIFY(glyphs::someFaceHas(QStringLiteral("aαש")));
        QVERIFY(!glyphs::someFaceHas(QStringLiteral("a\U0010FFFD")));
    }

    void everyKeyHasInk_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("lettersStandIn"); // the layout's letters are not in the face
        const struct {
            QString face;
            bool standIn[3];
        } faces[] = {
            {Symbols, {false, true, true}},
            {QStringLiteral("DejaVu Sans"), {false, false, false}},
            {QStringLiteral("LM Roman 10"), {true, true, true}},
        };
        const char *layouts[] = {"gr", "il", "ru"};
        for (const auto &face : faces) {
            for (int i = 0; i < 3; ++i) {
                for (int size : {12, 24})
                    QTest::addRow("%s %s %d", qPrintable(face.face), layouts[i], size)
                        << face.face << QString::fromLatin1(layouts[i]) << size << face.standIn[i];
            }
        }
    }

    // Each key that gives a character shows it, in grey with a tool tip that says so where
    // another face draws it; the key of A shows the layout's small letter in the face or not, as
    // the face has it.
    void everyKeyHasInk()
    {
        QFETCH(QString, face);
        QFETCH(QString, layout);
        QFETCH(int, size);
        QFETCH(bool, lettersStandIn);
        FaceBoard b(face, size, layout);
        const QColor grey = QColor::fromRgb(form::Grey);
        for (bool upper : {false, true}) {
            upper ? b.window.UpperClick() : b.window.LowerClick();
            for (const board::CharacterKey &k : board::key_map::characterKeys()) {
                QPushButton *key = b.window.key(k.number);
                if (key->text().trimmed().isEmpty())
                    continue; // nothing at this level of the layout
                QVERIFY2(keyInk(key) > 0,
                         qPrintable(QStringLiteral("%1 %2 is blank").arg(key->objectName(), key->text())));
                const bool standIn = key->palette().color(QPalette::ButtonText) == grey;
                QCOMPARE(showsToolTip(key, QStringLiteral("drawn from another face")), standIn);
                if (k.number == 30 && !upper)
                    QCOMPARE(standIn, lettersStandIn);
            }
        }
    }

    // Each character a key gives shows in the display, which holds the characters themselves.
    void everyCharacterOfThePhraseHasInk_data() { everyKeyHasInk_data(); }
    void everyCharacterOfThePhraseHasInk()
    {
        QFETCH(QString, face);
        QFETCH(QString, layout);
        QFETCH(int, size);
        FaceBoard b(face, size, layout);
        b.window.ClrClick();
        const QImage blank = picture(b.display());
        for (const board::CharacterKey &k : board::key_map::characterKeys()) {
            b.window.ClrClick();
            b.window.key(k.number)->click();
            const QString phrase = b.window.layoutPhrase();
            if (phrase.isEmpty() || phrase.trimmed().isEmpty())
                continue; // a dead key waiting, or an empty level
            QCOMPARE(b.window.displayText(), phrase);
            QVERIFY2(inkBetween(blank, picture(b.display())) > 0, qPrintable(phrase + QStringLiteral(" is blank")));
        }
    }

    // A character the symbol face keeps at a byte is drawn where and as the byte itself is: the
    // Greek phrase looks as the font's own bytes do, right to left as well.
    void charactersAtBytesLookLikeTheBytes_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("characters");
        const QByteArray word = "logoV abg ";
        const QString greek = QStringLiteral("λογος αβγ ");
        QTest::newRow("left to right") << false << word << greek;
        // No blank at the end: right to left, the bidirectional rules put it on the left.
        QTest::newRow("right to left") << true << word.trimmed() << greek.trimmed();
        QTest::newRow("lines wrapped") << false << word.repeated(6) << greek.repeated(6);
    }
    void charactersAtBytesLookLikeTheBytes()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, characters);
        FaceBoard b(Symbols, 30, QString());
        b.window.setRightToLeft(rightToLeft);
        b.window.ClrClick();
        const QImage blank = picture(b.display());
        b.window.setPhrase(bytes);
        const QImage drawnBytes = picture(b.display());
        b.window.setLayout(QStringLiteral("gr")); // the phrase goes over as its characters
        QCOMPARE(b.window.layoutPhrase(), characters);
        QCOMPARE(b.window.displayText(), characters);
        const int shown = inkBetween(blank, drawnBytes);
        QVERIFY(shown > 100);
        const int differing = inkBetween(drawnBytes, picture(b.display()));
        QVERIFY2(differing * 20 < shown,
                 qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(shown)));
    }

    // Arabic harakat and Hebrew points alone on their keys stand on a dotted circle, centred over
    // it, not beside it as a speck.
    void marksStandOnADottedCircle_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("size");
        for (int size : {12, 24}) {
            QTest::addRow("ara %d", size) << QStringLiteral("ara") << true << size;
            QTest::addRow("il(biblical) %d", size) << QStringLiteral("il(biblical)") << false << size;
        }
    }
    void marksStandOnADottedCircle()
    {
        QFETCH(QString, layout);
        QFETCH(bool, upper);
        QFETCH(int, size);
        FaceBoard b(QStringLiteral("DejaVu Sans"), size, layout);
        upper ? b.window.UpperClick() : b.window.LowerClick();
        const QString circle(QChar(0x25CC));
        int marks = 0;
        for (const board::CharacterKey &k : board::key_map::characterKeys()) {
            QPushButton *key = b.window.key(k.number);
            const QString caption = key->text();
            if (!caption.contains(circle))
                continue;
            ++marks;
            const QImage drawn = picture(key);
            key->setText(board::key_map::caption(circle));
            const QImage alone = picture(key);
            key->setText(caption);
            // The mark's ink, where the two differ.
            int ink = 0;
            qint64 xs = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    if (qAbs(qGray(drawn.pixel(x, y)) - qGray(alone.pixel(x, y))) > 48) {
                        ++ink;
                        xs += x;
                    }
                }
            }
            const QString what = key->objectName() + caption;
            QVERIFY2(ink > 0, qPrintable(what + QStringLiteral(": no mark")));
            const qreal centre = qreal(xs) / ink;
            QVERIFY2(
                qAbs(centre - key->width() / 2.0) < key->width() / 8.0,
                qPrintable(
                    QStringLiteral("%1: the mark's ink centres at %2 of %3").arg(what).arg(centre).arg(key->width())));
        }
        QVERIFY(marks >= 3);
    }
};

QTEST_MAIN(TestLayoutFaces)
#include "test_layout_faces.moc"
