// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the phrase display as keys are typed, with and without a
// layout: the text changes, the caret and the places of the characters. Events are sent only
// while accessibility is on, which the platform's bridge turns on with the session's
// accessibility bus: one test reads the display over that bus as a screen reader does, the
// others hear the events in the bridge's place.
#include "board/glyphet_window.h"
#include "board/phrase_display.h"
#include "board/window_frame.h"
#include "form/font_faces.h"
#include "support/fakes.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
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

// A screen reader's side of the accessibility bus: it asks the program's bridge for an object's
// role, states and text, and hears its text-changed events, as a real one does.
class AtSpiReader : public QObject
{
    Q_OBJECT

public:
    AtSpiReader()
        : m_bus(QDBusConnection::connectToBus(address(), QStringLiteral("reader")))
    {
        // The program's own connection to the bus, the one besides this one.
        const QStringList names = m_bus.interface()->registeredServiceNames().value();
        for (const QString &name : names) {
            if (name.startsWith(u':') && name != m_bus.baseService()
                && m_bus.interface()->servicePid(name).value() == QCoreApplication::applicationPid())
                m_program = name;
        }
        // Events go out only to a bus where someone listens.
        QDBusMessage listen = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        listen << QStringLiteral("object:text-changed");
        m_bus.call(listen);
        m_bus.connect(m_program, QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                      QStringLiteral("TextChanged"), this, SLOT(textChanged(QDBusMessage)));
    }
    ~AtSpiReader() override { QDBusConnection::disconnectFromBus(QStringLiteral("reader")); }

    bool found() const { return !m_program.isEmpty(); }

    // Calls the program and waits for its answer with the event loop running, as the program
    // answers on this thread.
    QList<QVariant> ask(QObject *object, const QString &interface, const QString &method,
                        const QList<QVariant> &args = {})
    {
        const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1")
                                 .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)));
        QDBusMessage call = QDBusMessage::createMethodCall(m_program, path, interface, method);
        call.setArguments(args);
        QDBusPendingCall pending = m_bus.asyncCall(call);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 5000))
            return {};
        return pending.reply().arguments();
    }

    QStringList heard;

private Q_SLOTS:
    void textChanged(const QDBusMessage &event)
    {
        const QList<QVariant> args = event.arguments();
        const QString text = qvariant_cast<QDBusVariant>(args.value(3)).variant().toString();
        heard << QStringLiteral("%1 %2 '%3'").arg(args.value(0).toString()).arg(args.value(1).toInt()).arg(text);
    }

private:
    static QString address()
    {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        return reply.arguments().value(0).toString();
    }

    QDBusConnection m_bus;
    QString m_program;
};

// The keyboard window readied as its first activation leaves it, in lower case, with a layout
// (none when empty) and the right-to-left option.
struct Board {
    explicit Board(const QString &layout = {}, bool rightToLeft = false, const QString &font = {})
    {
        if (!font.isEmpty())
            standIns.options.font = core::FontValue(font, 16);
        window.setLowerCase();
        window.FormActivate();
        if (!layout.isEmpty())
            window.setLayout(layout);
        window.setRightToLeft(rightToLeft);
    }

    WindowStandIns standIns;
    board::TGlyphet window{standIns.dialogs(), standIns.options};
};

} // namespace

class TestDisplayReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        form::font_faces::installSubstitutes();
        // As the program's start-up does.
        QAccessible::installFactory(board::keyboardWindowInterface);
        QAccessible::installFactory(board::PhraseDisplay::accessibleInterface);
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "needs the session's accessibility bus", 30000);
    }

    // Over the accessibility bus, as a screen reader reads it: typing "logos" with the Greek
    // layout gives an editable text whose text and caret are the phrase's, told one letter at a
    // time.
    void aScreenReaderReadsTheDisplayOverTheBus()
    {
        Board board(QStringLiteral("gr"));
        board::TGlyphet &window = board.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        AtSpiReader reader;
        QVERIFY(reader.found());
        QObject *display = window.display();
        const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
        const QString text = QStringLiteral("org.a11y.atspi.Text");
        // The bridge sends events once it has learnt of the listener: a probe, typed and cleared
        // until it is heard. The letters are the last events heard.
        QTRY_VERIFY([&] {
            window.key(38)->click();
            window.ClrClick();
            return !reader.heard.isEmpty();
        }());
        for (int key : {38, 24, 34, 24, 17}) // l o g o w, w giving the final sigma
            window.key(key)->click();
        const QStringList letters{"insert 0 'λ'", "insert 1 'ο'", "insert 2 'γ'", "insert 3 'ο'", "insert 4 'ς'"};
        QTRY_COMPARE(reader.heard.mid(reader.heard.size() - letters.size()), letters);
        QCOMPARE(reader.ask(display, text, QStringLiteral("GetText"), {0, -1}).value(0).toString(),
                 QStringLiteral("λογος"));
        QCOMPARE(reader
                     .ask(display, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                          {text, QStringLiteral("CaretOffset")})
                     .value(0)
                     .value<QDBusVariant>()
                     .variant()
                     .toInt(),
                 5);
        // The states are two words of bits; editable is bit 7.
        const auto states =
            qdbus_cast<QList<uint>>(reader.ask(display, accessible, QStringLiteral("GetState")).value(0));
        QVERIFY(!states.isEmpty());
        QVERIFY(states.first() & (1u << 7));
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
        Board board(layout, rightToLeft);
        board::TGlyphet &window = board.window;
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
        Board board({}, false, QStringLiteral("Standard Symbols PS"));
        board::TGlyphet &window = board.window;
        HeardText heard(window.display());
        window.key(38)->click();                                               // l
        window.key(24)->click();                                               // o
        QCOMPARE(heard.take(), (QStringList{"insert 0 'l'", "insert 1 'o'"})); // no map yet
        QTRY_VERIFY(window.keyGlyphs());
        QCOMPARE(heard.take(), (QStringList{"remove 0 'lo'", "insert 0 'λο'"}));
        window.key(34)->click(); // g
        QCOMPARE(heard.take(), QStringList{"insert 2 'γ'"});

        board::PhraseDisplay *shown = window.display();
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
        Board board(layout, rightToLeft);
        board::TGlyphet &window = board.window;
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
