// SPDX-License-Identifier: GPL-3.0-or-later
// The character keys show their glyphs at every size, clipped at the key's edge, never dropped.
#include "board/key_map.h"
#include "form/font_faces.h"
#include "form/form_style.h"
#include "support/started_board.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// The glyph as an outline, placed as a centred one-line caption of the key is: drawn without
// Qt's glyph cache, so it has ink wherever the key should.
QImage expectedInk(const QPushButton &key)
{
    QStyleOptionButton option;
    option.initFrom(&key);
    const QRectF contents = key.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &key);
    QString caption = key.text();
    caption.replace(QLatin1String("&&"), QLatin1String("&"));
    const QFontMetricsF metrics(key.font());
    const QPointF baseline(contents.x() + (contents.width() - metrics.horizontalAdvance(caption)) / 2,
                           contents.y() + (contents.height() - metrics.height()) / 2 + metrics.ascent());
    QPainterPath outline;
    outline.addText(baseline, key.font(), caption);
    QImage image(key.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline, Qt::black);
    return image;
}

bool inked(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 128;
}
bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// A pixel of the glyph's inside: inked with its four neighbours, so that a placement a pixel
// off still finds it in the key.
bool solid(const QImage &image, int x, int y)
{
    return inked(image, x, y) && inked(image, x - 1, y) && inked(image, x + 1, y) && inked(image, x, y - 1)
        && inked(image, x, y + 1);
}

bool darkNear(const QImage &image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dark(image, x + dx, y + dy))
                return true;
        }
    }
    return false;
}

} // namespace

class TestKeyGlyphs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // What a user set to bring large glyphs back; the application starts as main does.
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", "1000");
        form::font_faces::installSubstitutes();
        form::font_faces::boundGlyphCache();
        QApplication::setStyle(new form::FormStyle(QApplication::style()));
    }

    void keysHoldTheirGlyphsInkAtTheirCentre_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("size");
        for (const char *face : {"DejaVu Sans", "Standard Symbols PS"}) {
            for (int size : {1, 12, 48, 49, 72, 127})
                QTest::addRow("%s %d", face, size) << QString::fromLatin1(face) << size;
        }
    }

    void keysHoldTheirGlyphsInkAtTheirCentre()
    {
        QFETCH(QString, face);
        QFETCH(int, size);
        StartedBoard b;
        b.window.setKeyboardFont(core::FontValue(face, 0));
        b.window.setScreenFontSize(qint16(size));
        b.window.UpdateKeyboard();
        int checked = 0;
        for (bool upper : {false, true}) {
            upper ? b.window.UpperClick() : b.window.LowerClick();
            for (const board::CharacterKey &k : board::key_map::characterKeys()) {
                QPushButton *key = b.window.key(k.number);
                const QImage shown = key->grab().toImage().convertToFormat(QImage::Format_ARGB32);
                const QImage expected = expectedInk(*key);
                // The middle half of the key, away from its bevel.
                const QRect centre(key->width() / 4, key->height() / 4, key->width() / 2, key->height() / 2);
                int ink = 0;
                int found = 0;
                for (int y = centre.top(); y <= centre.bottom(); ++y) {
                    for (int x = centre.left(); x <= centre.right(); ++x) {
                        if (!solid(expected, x, y))
                            continue;
                        ++ink;
                        found += darkNear(shown, x, y);
                    }
                }
                if (ink == 0)
                    continue;
                ++checked;
                QVERIFY2(found * 10 >= ink * 9,
                         qPrintable(QStringLiteral("%1 %2: %3 of %4 pixels of ink shown")
                                        .arg(key->objectName(), key->text())
                                        .arg(found)
                                        .arg(ink)));
            }
        }
        // From 12 points on, many keys have a glyph whose inside reaches their centre.
        if (size >= 12)
            QVERIFY2(checked >= 12, qPrintable(QStringLiteral("only %1 keys had ink to check").arg(checked)));
    }
};

QTEST_MAIN(TestKeyGlyphs)
#include "test_key_glyphs.moc"
