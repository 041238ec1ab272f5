// SPDX-License-Identifier: GPL-3.0-or-later
// The label a desktop shows for the minimised window, read back from the X server.
#include "platform/icon_text.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

// Asks the X server for the property as stored there, of whatever type. The atom is created when
// the name is unknown, so a property nobody set gives an empty array rather than a failed lookup.
// The limit of 1024 counts units of four bytes, so 4096 bytes are read at most.
QByteArray windowProperty(QWidget &window, const char *name)
{
    xcb_connection_t *connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window.winId()), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    // The value points into the reply, so it is copied before the reply is freed.
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    free(reply);
    free(atom);
    return value;
}

} // namespace

class TestIconText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // windowProperty() dereferences this interface, which is null on other platforms.
        QVERIFY2(qGuiApp->nativeInterface<QNativeInterface::QX11Application>(), "needs an X display");
    }

    // Both names, whether the window has its native window yet or gets it later; the caption
    // stays apart.
    void bothIconNamesAreSetAndTheCaptionStays()
    {
        // In the first round the text is set on a widget without a native window; in the second,
        // winId() has created one before the call.
        for (bool createdFirst : {false, true}) {
            QWidget window;
            window.setWindowTitle(QStringLiteral("Standard Symbols PS"));
            if (createdFirst)
                window.winId();
            platform::setIconText(&window, QStringLiteral("Glyphet1.1"));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(windowProperty(window, "WM_ICON_NAME"), QByteArray("Glyphet1.1"));
            QCOMPARE(windowProperty(window, "_NET_WM_ICON_NAME"), QByteArray("Glyphet1.1"));
            QCOMPARE(windowProperty(window, "_NET_WM_NAME"), QByteArray("Standard Symbols PS"));
        }
    }
};

QTEST_MAIN(TestIconText)
#include "test_icon_text.moc"
