// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_box.h"
#include "form/app_icon.h"
#include "form/font_faces.h"
#include "support/modal_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Holds the about box to fixed values: its icon pixels, window, control bounds, label fonts and
// texts, and how it closes and places itself. Qt Test calls initTestCase first, then the tests in
// the order declared; a slot ending in _data fills the rows its namesake runs over, once per row.
// Tests that need a box build their own, so no dialog state passes from one to the next, while the
// font substitutes installed at the start serve them all.
class TestAboutBox : public QObject
{
    Q_OBJECT

private:
    // Ends the whole run when the control is missing or of another type, so callers use the
    // pointer unchecked. QVERIFY would not do here: its bare return does not fit a function with a
    // result.
    template<typename T>
    static T *child(about::TAboutBox &box, const char *name)
    {
        auto *widget = box.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

private Q_SLOTS:
    void initTestCase() { form::font_faces::installSubstitutes(); }

    // The icon is built from pixels written at build time: they must be its PNGs' pixels.
    void iconHoldsItsPngImages()
    {
        const QIcon icon = form::glyphetIcon();
        // Matches the sizes listed in the loop, so an image added to the icon but not to the list
        // fails here.
        QCOMPARE(icon.availableSizes().size(), 6);
        for (int size : {16, 22, 24, 32, 48, 64}) {
            // Both places of %1 take the same number: 16 gives 16x16.
            const QString png = QStringLiteral(GLYPHET_SOURCE_DATA "/icons/hicolor/%1x%1/apps/glyphet.png").arg(size);
            // Image comparison takes the pixel format into account, so both sides are brought to
            // the same one first.
            const QImage expected = QImage(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(!expected.isNull(), qPrintable(png));
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
        }
        QCOMPARE(form::glyphetIconPixmap32().toImage(), icon.pixmap(QSize(32, 32)).toImage());
    }

    void windowIsAFixedSilverDialog()
    {
        about::TAboutBox box;
        QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        QCOMPARE(box.size(), QSize(342, 230));
        // Equal limits are what keep the user from resizing the dialog.
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(box.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(box.font().family(), form::font_faces::standIn(QStringLiteral("System")));
        QCOMPARE(box.font().pixelSize(), 14);
    }

    // Bounds are relative to the parent, which onPanel selects: Image1 at 52,19 on Panel1, itself
    // at 15,16, stands at 67,35 in the box.
    void controlsStandAtTheirBounds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onPanel");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("BitBtn1") << "BitBtn1" << false << QRect(133, 187, 71, 27);
        QTest::newRow("Panel1") << "Panel1" << false << QRect(15, 16, 312, 155);
        QTest::newRow("NoticeLabel1") << "NoticeLabel1" << true << QRect(50, 90, 236, 16);
        QTest::newRow("NoticeLabel2") << "NoticeLabel2" << true << QRect(96, 114, 123, 16);
        QTest::newRow("Version") << "Version" << true << QRect(121, 62, 73, 16);
        QTest::newRow("Image1") << "Image1" << true << QRect(52, 19, 35, 32);
        QTest::newRow("ProgramName") << "ProgramName" << true << QRect(94, 11, 166, 46);
    }

    void controlsStandAtTheirBounds()
    {
        QFETCH(QString, name);
        QFETCH(bool, onPanel);
        QFETCH(QRect, bounds);
        about::TAboutBox box;
        auto *widget = box.findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), bounds);
        QCOMPARE(widget->parentWidget()->objectName(), onPanel ? QStringLiteral("Panel1") : QStringLiteral("AboutBox"));
    }

    // The families are the design's names; the test turns them into the installed faces before
    // comparing.
    void labelsAreCentredInTheirFontsAndFit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::newRow("NoticeLabel1") << "NoticeLabel1"
                                      << "System" << 13 << false;
        QTest::newRow("NoticeLabel2") << "NoticeLabel2"
                                      << "System" << 13 << false;
        QTest::newRow("Version") << "Version"
                                 << "System" << 13 << false;
        QTest::newRow("ProgramName") << "ProgramName"
                                     << "Arial" << 40 << true;
    }

    void labelsAreCentredInTheirFontsAndFit()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        about::TAboutBox box;
        auto *label = box.findChild<QLabel *>(name);
        QVERIFY(label);
        QVERIFY(!label->text().isEmpty());
        QVERIFY(!label->text().contains(QLatin1Char('\n')));
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QVERIFY(!label->autoFillBackground());
        // The design face is named by the face installed for it.
        QCOMPARE(label->font().family(), form::font_faces::standIn(family));
        QCOMPARE(label->font().pixelSize(), pixels);
        QCOMPARE(label->font().bold(), bold);
        // One line, whole, within the bounds, in the face that stands in for the design face.
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(QStringLiteral("%1 px wide").arg(metrics.horizontalAdvance(label->text()))));
        // The height may exceed the label by one pixel, 17 in a label of 16, while the width gets
        // no such allowance.
        QVERIFY2(metrics.height() <= label->height() + 1,
                 qPrintable(QStringLiteral("%1 px high").arg(metrics.height())));
    }

    void fixedContent()
    {
        about::TAboutBox box;
        QCOMPARE(child<QLabel>(box, "Version")->text(), QStringLiteral("Version 1.1"));
        QCOMPARE(child<QLabel>(box, "NoticeLabel1")->text(), QStringLiteral("Copyright the Glyphet developers"));
        QCOMPARE(child<QLabel>(box, "NoticeLabel2")->text(), QStringLiteral("GNU GPL 3 or later"));
        auto *name = child<QLabel>(box, "ProgramName");
        QCOMPARE(name->text(), QStringLiteral("Glyphet"));
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));

        // The picture is 32 wide in a label of 35; unscaled and aligned to the top left, it leaves
        // the three spare pixels at the right.
        auto *image = child<QLabel>(box, "Image1");
        QCOMPARE(image->pixmap().size(), QSize(32, 32));
        QVERIFY(!image->hasScaledContents());
        QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);

        auto *panel = child<QFrame>(box, "Panel1");
        QCOMPARE(panel->frameShape(), QFrame::WinPanel);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);

        auto *ok = child<QPushButton>(box, "BitBtn1");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
    }

    void okEnterCloseAndEscapeAllCloseWithOk_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK clicked") << "click";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("window closed") << "close";
        QTest::newRow("Escape") << "escape";
    }

    // Every way out must give Accepted, Escape and closing the window included, which a plain
    // QDialog would report as Rejected.
    void okEnterCloseAndEscapeAllCloseWithOk()
    {
        QFETCH(QString, how);
        about::TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *ok = child<QPushButton>(box, "BitBtn1");
        // The keys below go to the box, not to the button, so Enter closes it only by way of the
        // default button.
        QCOMPARE(box.focusWidget(), ok);
        QVERIFY(!ok->icon().isNull()); // the standard OK picture, taken at the first showing
        if (how == QLatin1String("click"))
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(&box, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.close();
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void showModalWaitsUntilClosed()
    {
        QWidget owner;
        owner.show();
        about::TAboutBox box(&owner);
        // Stays false unless the handler runs while this very box is showing, so a showModal that
        // returned at once would fail the test.
        bool wasModal = false;
        // Set up before showModal, which holds this function until the box closes; the click
        // inside the handler is what lets it return.
        onModalDialog([&](QDialog &dialog) {
            wasModal = box.isVisible() && &dialog == &box;
            child<QPushButton>(box, "BitBtn1")->click();
        });
        box.showModal();
        QVERIFY(wasModal);
        QVERIFY(!box.isVisible());
    }

    void centredAtFirstShowingThenWhereItWasLeft()
    {
        QWidget owner;
        // A small owner in the screen's corner has its centre near 100,50, so a box centred on its
        // owner instead of the screen would normally be told apart.
        owner.setGeometry(0, 0, 200, 100);
        owner.show();
        about::TAboutBox box(&owner);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect area = owner.screen()->availableGeometry();
        // The frame is included, as the window is centred with its title bar. The two offsets are
        // added without sign: 1,1 passes with 2, while 2,1 fails with 3.
        const QPoint offCentre = box.frameGeometry().center() - area.center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

        // The box is moved by hand and the owner shifted while it is hidden, so centring again or
        // following the owner would show as a position other than 40,50.
        box.move(40, 50);
        box.hide();
        owner.move(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.pos(), QPoint(40, 50));
        // Closing with a result must keep the place just as hide does.
        box.accept();
        box.show();
        QCOMPARE(box.pos(), QPoint(40, 50));
    }
};

// Makes the main function with a QApplication, which widgets need. The class has Q_OBJECT in a
// .cpp file, so its moc output is included after it.
QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
