// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard window on a screen scaled by 2 (run with QT_SCALE_FACTOR=2): the layout keeps
// its design units and the pictures come in device pixels, not blown up from 32 by 32.
#include "board/glyphet_window.h"
#include "board/layout.h"
#include "form/app_icon.h"
#include "support/fakes.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestHiDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (qGuiApp->devicePixelRatio() != 2.0)
            QSKIP("needs QT_SCALE_FACTOR=2");
    }

    void layoutScalesAsAWhole()
    {
        WindowStandIns standIns;
        TGlyphet window(standIns.dialogs(), standIns.options);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.devicePixelRatio(), 2.0);
        // Every key stays at its design place in logical pixels, which map to exactly twice as
        // many device pixels: neighbours keep sharing their borders.
        for (const layout::Key &design : layout::keys())
            QCOMPARE(window.key(design.number)->geometry(),
                     QRect(design.left, layout::rowTop(design.row), design.width, layout::KeyHeight));
        QWidget *client = window.centralWidget();
        QCOMPARE(client->grab().size(), 2 * QSize(layout::ClientWidth, layout::ClientHeight));
    }

    void picturesComeInDevicePixels()
    {
        const QPixmap icon = glyphetIconPixmap32();
        QCOMPARE(icon.devicePixelRatio(), 2.0);
        QCOMPARE(icon.size(), QSize(64, 64));
        WindowStandIns standIns;
        TGlyphet window(standIns.dialogs(), standIns.options);
        const QLabel *picture = window.findChild<QLabel *>(QStringLiteral("Image1"));
        QCOMPARE(picture->pixmap().size(), QSize(64, 64));
        QCOMPARE(picture->pixmap().devicePixelRatio(), 2.0);
    }
};

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
