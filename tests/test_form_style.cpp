// SPDX-License-Identifier: GPL-3.0-or-later
// The forms' style draws push button bevels as the toolkit's style does.
#include "form/form_style.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

// Draws the same push button bevel with the toolkit's Fusion style and with the forms' style, then
// compares the two images pixel by pixel. Each row gives a size, a state and a screen ratio; one
// option and one palette serve both styles, so a difference can come only from the style. The
// sizes must be checked before the pixels, because the comparison walks the first image's area in
// both.
QImage bevel(const QStyle &style, const QStyleOptionButton &option, qreal ratio)
{
    // The image holds device pixels while the painter works in logical ones: a 71 x 27 bevel at
    // ratio 2 is drawn into 142 x 54 pixels.
    QImage image(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, so without the fill the corners a bevel leaves open
    // would differ at random.
    image.fill(Qt::white);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

class TestFormStyle : public QObject
{
    Q_OBJECT

private slots:
    // A bevel made of a narrow slice with its middle stretched is the toolkit's own bevel, to a
    // step of rounding, at every width and in every state the keys and buttons are drawn in.
    void bevelsAreTheToolkitsOwn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("state");
        QTest::addColumn<qreal>("ratio");
        const int enabled = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Active;
        QTest::newRow("key") << 41 << 41 << enabled << 1.0;
        QTest::newRow("back key") << 59 << 41 << enabled << 1.0;
        QTest::newRow("space bar") << 305 << 41 << enabled << 1.0;
        // State_Enabled is left out here, which is what makes the key inert.
        QTest::newRow("inert key") << 97 << 41 << int(QStyle::State_Raised | QStyle::State_Active) << 1.0;
        QTest::newRow("pressed") << 84 << 41 << (enabled | QStyle::State_Sunken) << 1.0;
        // Fusion draws its focus look only when both flags are set; State_HasFocus alone would
        // repeat the plain bevel.
        QTest::newRow("focused") << 42 << 41 << (enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange)
                                 << 1.0;
        QTest::newRow("under the pointer") << 219 << 26 << (enabled | QStyle::State_MouseOver) << 1.0;
        QTest::newRow("scaled screen") << 71 << 27 << enabled << 2.0;
        QTest::newRow("narrower than a slice") << 9 << 20 << enabled << 1.0;
        QTest::newRow("just wide enough to slice") << 49 << 41 << enabled << 1.0;
    }
    void bevelsAreTheToolkitsOwn()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, state);
        QFETCH(qreal, ratio);
        std::unique_ptr<QStyle> toolkit(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(toolkit);
        // The forms' style gets a Fusion instance of its own, so the reference style stays
        // untouched by it.
        form::FormStyle forms(QStyleFactory::create(QStringLiteral("Fusion")));

        QStyleOptionButton option;
        option.rect = QRect(0, 0, width, height);
        option.state = QStyle::State(state);
        option.palette = toolkit->standardPalette();
        const QImage expected = bevel(*toolkit, option, ratio);
        QVERIFY(!expected.isNull());
        QCOMPARE(bevel(forms, option, ratio).size(), expected.size());
        QVERIFY2(largestDifference(bevel(forms, option, ratio), expected) <= 1, "bevels differ");
    }
};

QTEST_MAIN(TestFormStyle)
#include "test_form_style.moc"
