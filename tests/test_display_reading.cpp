// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the phrase display as keys are typed, with and without a
// layout: the text changes, the caret and the places of the characters. Events are sent only
// while accessibility is on, as the platform's bridge turns it on with the session's
// accessibility bus; the test hears them in the bridge's place.
#include "board/glyphet_window.h"
#include "board/phrase_display.h"
#include "form/font_faces.h"
#include "support/fakes.h"

#include <QAccessible>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <utility>

namespace {

// The text events screen readers are told of one object, as "insert 3 'ש'", "remove 1 'b'".
struct HeardText {
    HeardText(QObject *object)
    {
        watched = object;
        heard.clear();
        previous = QAccessible::installUpdateHandler(&HeardText::hear);
    }
    ~HeardText()
    {
        QAccessible::installUpdateHandler(previous);
        watched = nullptr;
    }
    QStringList take() { return std::exchange(heard, {}); }

    static void hear(QAccessibleEvent *event)
    {
        if (event->object() != watched)
            return;
        const auto said = [](const char *what, int at, const QString &text) {
            return QStringLiteral("%1 %2 '%3'").arg(QLatin1String(what)).arg(at).arg(text);
        };
        switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
            heard << said("insert", e->changePosition(), e->textInserted());
            break;
        }
        case QAccessible::TextRemoved: {
            const auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
            heard << said("remove", e->changePosition(), e->textRemoved());
            break;
        }
        case QAccessible::TextUpdated: {
            const auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
            heard << said("remove", e->changePosition(), e->textRemoved())
                  << said("insert", e->changePosition(), e->textInserted());
            break;
        }
        default:
            break;
        }
    }

    static inline QObject *watched = nullptr;
    static inline QStringList heard;
    QAccessible::UpdateHandler previous = nullptr;
};

} // namespace

class TestDisplayReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        font_faces::installSubstitutes();
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "needs the session's accessibility bus", 30000);
    }

    // A screen reader is told what each key put in or took out, where, in the characters it
    // reads; the caret stands where the next character goes.
    void theDisplaySaysWhatChanged_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QList<int>>("keys"); // 14 is the back key
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("a letter twice, back")
            << QString() << false << QList<int>{30, 30, 47, 14}
            << QStringList{"insert 0 'a'", "insert 1 'a'", "insert 2 'b'", "remove 2 'b'"} << QStringLiteral("aa") << 2;
        QTest::newRow("right to left") << QString() << true << QList<int>{30, 47, 47, 14}
                                       << QStringList{"insert 0 'a'", "insert 0 'b'", "insert 0 'b'", "remove 0 'b'"}
                                       << QStringLiteral("ba") << 0;
        // Four Hebrew letters, read in their order, the last taken back.
        QTest::newRow("Hebrew") << QStringLiteral("il") << true << QList<int>{30, 37, 22, 24, 14}
                                << QStringList{"insert 0 'ש'", "insert 1 'ל'", "insert 2 'ו'", "insert 3 'ם'",
                                               "remove 3 'ם'"}
                                << QStringLiteral("שלו") << 3;
        QTest::newRow("Greek") << QStringLiteral("gr") << false << QList<int>{38, 24}
                               << QStringList{"insert 0 'λ'", "insert 1 'ο'"} << QStringLiteral("λο") << 2;
    }
    void theDisplaySaysWhatChanged()
    {
        QFETCH(QString, layout);
        QFETCH(bool, rightToLeft);
        QFETCH(QList<int>, keys);
        WindowStandIns standIns;
        TGlyphet window(standIns.dialogs(), standIns.options);
        window.setLowerCase();
        window.FormActivate();
        if (!layout.isEmpty())
            window.setLayout(layout);
        window.setRightToLeft(rightToLeft);
        HeardText listener(window.display());
        for (int key : keys)
            window.key(key)->click();
        QFETCH(QStringList, heard);
        QCOMPARE(listener.take(), heard);

        QAccessibleInterface *display = QAccessible::queryAccessibleInterface(window.display());
        QCOMPARE(display->role(), QAccessible::EditableText);
        QVERIFY(display->state().editable);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QAccessibleTextInterface *read = display->textInterface();
        QCOMPARE(read->text(0, read->characterCount()), text);
        QCOMPARE(read->cursorPosition(), caret);
    }

    // A symbol face is read as its glyphs, from the moment its map is known; a paste or a Delete
    // in the display is told as what it changed.
    void theDisplayIsToldInTheCharactersRead()
    {
        WindowStandIns standIns;
        standIns.options.font = FontValue(QStringLiteral("Standard Symbols PS"), 16);
        TGlyphet window(standIns.dialogs(), standIns.options);
        window.setLowerCase();
        window.FormActivate();
        HeardText heard(window.display());
        window.key(38)->click();                                               // l
        window.key(24)->click();                                               // o
        QCOMPARE(heard.take(), (QStringList{"insert 0 'l'", "insert 1 'o'"})); // no map yet
        QTRY_VERIFY(window.keyGlyphs());
        QCOMPARE(heard.take(), (QStringList{"remove 0 'lo'", "insert 0 'λο'"}));
        window.key(34)->click(); // g
        QCOMPARE(heard.take(), QStringList{"insert 2 'γ'"});

        PhraseDisplay *shown = window.display();
        QTextCursor cursor = shown->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        shown->setTextCursor(cursor);
        QTest::keyClick(shown, Qt::Key_Delete);
        QCOMPARE(heard.take(), QStringList{"remove 0 'λ'"});
    }

    // Each character's box comes from the display's layout: one line, left to right, or right
    // to left for Hebrew; a point inside a box is that character's.
    void theDisplaysCharactersHaveTheirPlaces_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Latin") << QString() << false;
        QTest::newRow("Hebrew") << QStringLiteral("il") << true;
    }
    void theDisplaysCharactersHaveTheirPlaces()
    {
        QFETCH(QString, layout);
        QFETCH(bool, rightToLeft);
        WindowStandIns standIns;
        TGlyphet window(standIns.dialogs(), standIns.options);
        window.setLowerCase();
        window.FormActivate();
        if (!layout.isEmpty())
            window.setLayout(layout);
        window.setRightToLeft(rightToLeft);
        for (int key : {30, 37, 22})
            window.key(key)->click();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(window.display())->textInterface();
        const QRect shown(window.display()->mapToGlobal(QPoint(0, 0)), window.display()->size());
        QRect previous;
        for (int i = 0; i < 3; ++i) {
            const QRect place = text->characterRect(i);
            QVERIFY2(place.width() > 0 && place.height() > 0, qPrintable(QString::number(i)));
            QVERIFY(shown.contains(place));
            if (i > 0) {
                QCOMPARE(place.top(), previous.top());
                QVERIFY(rightToLeft ? place.right() <= previous.left() + 1 : place.left() >= previous.right() - 1);
            }
            QCOMPARE(text->offsetAtPoint(place.center()), i);
            previous = place;
        }
        QCOMPARE(text->characterRect(3), QRect());
    }
};

int main(int argc, char *argv[])
{
    // On whether or not the desktop asks for a screen reader, once the session's accessibility
    // bus is up: the bridge asks for it once, and gives up if it is still starting.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QProcess ask;
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
               QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
    ask.waitForFinished();
    QApplication app(argc, argv);
    TestDisplayReading test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_display_reading.moc"
