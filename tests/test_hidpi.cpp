// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard window on a screen scaled by 2 (run with QT_SCALE_FACTOR=2): the layout keeps
// its design units and the pictures come in device pixels, not blown up from 32 by 32.
#include "board/design.h"
#include "board/glyphet_window.h"
#include "form/app_icon.h"
#include "help/help_window.h"
#include "support/fakes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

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
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.devicePixelRatio(), 2.0);
        // Every key stays at its design place in logical pixels, which map to exactly twice as
        // many device pixels: neighbours keep sharing their borders.
        for (const board::design::Key &design : board::design::keys())
            QCOMPARE(window.key(design.number)->geometry(),
                     QRect(design.left, board::design::rowTop(design.row), design.width, board::design::KeyHeight));
        QWidget *client = window.centralWidget();
        QCOMPARE(client->grab().size(), 2 * QSize(board::design::ClientWidth, board::design::ClientHeight));
    }

    void picturesComeInDevicePixels()
    {
        const QPixmap icon = form::glyphetIconPixmap32();
        QCOMPARE(icon.devicePixelRatio(), 2.0);
        QCOMPARE(icon.size(), QSize(64, 64));
        WindowStandIns standIns;
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        const QLabel *picture = window.findChild<QLabel *>(QStringLiteral("Image1"));
        QCOMPARE(picture->pixmap().size(), QSize(64, 64));
        QCOMPARE(picture->pixmap().devicePixelRatio(), 2.0);
    }

    // The help book's pictures: one drawn at twice the size beside the one named stands in for it,
    // at the named one's size; a name without one, or whose double may not be shown (a link out
    // of the book), shows the named picture.
    void helpPicturesTakeTheirDoubleSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("a double beside it") << "pic.png" << QSize(8, 6) << 2.0;
        QTest::newRow("a double in a subfolder") << "sub/pic.png" << QSize(8, 6) << 2.0;
        QTest::newRow("no double") << "solo.png" << QSize(4, 3) << 1.0;
        QTest::newRow("a double that is a link out") << "guard.png" << QSize(4, 3) << 1.0;
    }
    void helpPicturesTakeTheirDoubleSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, pixels);
        QFETCH(qreal, ratio);
        QTemporaryDir root;
        const QDir book(root.filePath(QStringLiteral("book")));
        QVERIFY(book.mkpath(QStringLiteral("sub")));
        const auto png = [](const QString &path, QSize size) {
            QVERIFY(QImage(size, QImage::Format_RGB32).save(path, "PNG"));
        };
        for (const char *single : {"pic.png", "sub/pic.png", "solo.png", "guard.png"})
            png(book.filePath(QLatin1String(single)), QSize(4, 3));
        png(book.filePath(QStringLiteral("pic@2x.png")), QSize(8, 6));
        png(book.filePath(QStringLiteral("sub/pic@2x.png")), QSize(8, 6));
        png(root.filePath(QStringLiteral("outside.png")), QSize(8, 6));
        QVERIFY(QFile::link(QStringLiteral("../outside.png"), book.filePath(QStringLiteral("guard@2x.png"))));
        QFile topic(book.filePath(QStringLiteral("Pics.hlp")));
        QVERIFY(topic.open(QIODevice::WriteOnly));
        topic.write("# Pics\n![p](" + name.toUtf8() + ")\n");
        topic.close();

        help::HelpWindow window;
        QVERIFY(window.openBook(QStringLiteral("Pics.hlp"), {book.path()}));
        auto *view = window.findChild<QTextBrowser *>(QStringLiteral("topicView"));
        QVERIFY(view);
        const QPixmap shown = view->loadResource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>();
        QCOMPARE(shown.size(), pixels);
        QCOMPARE(shown.devicePixelRatio(), ratio);
    }
};

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
