// SPDX-License-Identifier: GPL-3.0-or-later
// End to end: a real Writer, the bridge, and the three commands of an export sent over the bus.
#include "support/office_fixture.h"

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XTextContent.hpp>

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <signal.h>

namespace {

using Run = TextRun;

// QByteArray keeps its own terminator outside size(), so the zero is added as a real byte:
// "[EditPaste]" goes out as 12 bytes, not 11.
QByteArray command(const QByteArray &text)
{
    return text + '\0';
}

// Builds the Font statement: "System" and 14 give [Font "System",14] and the closing zero.
// toLatin1() has no byte for characters beyond Latin-1, so names given here must stay within it.
QByteArray fontCommand(const QString &name, double size)
{
    return command("[Font \"" + name.toLatin1() + "\"," + QByteArray::number(size) + "]");
}

} // namespace

class TestWriterE2e : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this after each test and each data row, also after a failed one, so a document
    // left open by an early return does not reach the next.
    void cleanup();

    void exportLandsInTheExportFont_data();
    void exportLandsInTheExportFont();
    void autoCorrectLeavesThePhraseAlone();
    void systemIsTheDocumentsDefaultFace();
    void anExportIsOneUndoStep_data();
    void anExportIsOneUndoStep();
    void readOnlyAndProtectedTextAreLeftAlone_data();
    void readOnlyAndProtectedTextAreLeftAlone();
    void refusedCommandChangesNothing_data();
    void refusedCommandChangesNothing();
    void overlongFontNameIsRefusedAndLoggedShort();
    void stoppedClipboardOwnerHoldsUpOnlyThePaste();
    void otherTopicsAndFormatsAreRefused();
    void anotherClientIsDenied_data();
    void anotherClientIsDenied();
    void closedDocumentKeepsTheOffice();
    // Last: it ends the office.
    void officeGoingAwayEndsTheConversationAndTheBridge();

    void terminated(const QString &topic) { m_terminated << topic; }
    void failed(const QString &, const QByteArray &command, const QString &failure, const QString &)
    {
        m_failed << QString::fromLatin1(command.left(command.indexOf('\0'))) + u'|' + failure;
    }

private:
    // Sends Connect and then the commands as the link does, all at once; returns the error of each
    // reply (empty when it succeeded), once all have come.
    QStringList send(const QList<QByteArray> &commands);

    OfficeFixture m_office;
    QString m_service;
    QStringList m_terminated;
    QStringList m_failed;
    QProcess m_bridge;
    // What the bridge wrote on standard error, which the test passes on.
    QByteArray m_bridgeLog;
};

void TestWriterE2e::initTestCase()
{
    if (!OfficeFixture::installed())
        QSKIP("LibreOffice Writer is not installed (scripts/setup packages-writer.txt)");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(m_office.isValid());
    m_service = QStringLiteral("Test_") + OfficeFixture::uniqueSuffix();

    m_office.start();
    QVERIFY2(m_office.isRunning(), qPrintable(m_office.errorString()));

    m_bridge.setProgram(QStringLiteral(GLYPHET_WRITER_BRIDGE));
    m_bridge.setArguments({"--service", m_service, "--pipe", m_office.pipe(), "--no-start", "--timeout", "120"});
    m_bridge.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    connect(&m_bridge, &QProcess::readyReadStandardError, this, [this] {
        const QByteArray log = m_bridge.readAllStandardError();
        std::fwrite(log.constData(), 1, size_t(log.size()), stderr);
        m_bridgeLog += log;
    });
    m_bridge.start();
    QVERIFY2(m_bridge.waitForStarted(), qPrintable(m_bridge.errorString()));
    const QString busName = "org.glyphet.dde." + m_service;
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(busName), 10000);

    QVERIFY(m_office.open());
    // Sent to this client alone.
    QVERIFY(QDBusConnection::sessionBus().connect(busName, "/org/glyphet/dde", "org.glyphet.dde.Server", "Failed", this,
                                                  SLOT(failed(QString, QByteArray, QString, QString))));
}

void TestWriterE2e::cleanupTestCase()
{
    // Nothing to end if the last test has seen the bridge out or if it was never started.
    // Otherwise it gets five seconds to leave by itself before it is killed, and the final wait
    // collects the killed process.
    if (m_bridge.state() != QProcess::NotRunning) {
        m_bridge.terminate();
        if (!m_bridge.waitForFinished(5000))
            m_bridge.kill();
        m_bridge.waitForFinished(5000);
    }
    // The last test has already called stop() in a full run, so it has to bear a second call.
    m_office.stop();
}

void TestWriterE2e::cleanup()
{
    m_office.closeDocument();
}

// The commands are queued in order without waiting for one another, and the result has one entry
// for each, at the same position. A refused Connect gives a single entry with text instead, so it
// also fails a comparison with an empty list, as after send({}).
QStringList TestWriterE2e::send(const QList<QByteArray> &commands)
{
    const QString busName = "org.glyphet.dde." + m_service;
    const auto call = [&](const QString &method, const QVariantList &args) {
        QDBusMessage m = QDBusMessage::createMethodCall(busName, "/org/glyphet/dde", "org.glyphet.dde.Server", method);
        m.setArguments(args);
        return QDBusConnection::sessionBus().asyncCall(m, 120000);
    };
    // The reply is tested for validity before its values are read, since an error reply carries
    // none. The second value must be 1 because the Execute calls below pass that same number back.
    QDBusPendingReply<bool, uint> connected = call("Connect", {QString()});
    connected.waitForFinished();
    if (!connected.isValid() || !connected.argumentAt<0>() || connected.argumentAt<1>() != 1)
        return {QStringLiteral("Connect was not accepted: ") + connected.error().message()};

    QList<QDBusPendingCall> pending;
    for (const QByteArray &c : commands)
        pending << call("Execute", {QString(), 1u, c});
    // The office asks this process for the clipboard while it pastes: keep the event loop running.
    QStringList errors;
    // A reply that never comes still adds an entry, so later errors keep the position of their
    // command.
    for (QDBusPendingCall &p : pending) {
        if (!QTest::qWaitFor([&] { return p.isFinished(); }, 120000))
            errors << QStringLiteral("no reply");
        else
            errors << (p.isError() ? p.error().message() : QString());
    }
    return errors;
}

// The caret is an offset in characters. The phrase is expected in the export font and the text
// typed after it in the base font, while the text around them keeps the document's.
void TestWriterE2e::exportLandsInTheExportFont_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<Run>>("expected");

    const QString phrase = QStringLiteral("abgd");
    const Run pasted{phrase, exportFont, exportSize};
    const Run typed{"zz", baseFont, baseSize};
    // "Alpha beta " has 11 characters, so caret 11 is its end.
    QTest::newRow("at the end") << "Alpha beta " << 11
                                << QList<Run>{{"Alpha beta ", documentFont, documentSize}, pasted, typed};
    // Caret 2 splits the word: "Al", then the phrase and the typed text, then "pha beta" with its
    // font untouched.
    QTest::newRow("inside a word") << "Alpha beta" << 2
                                   << QList<Run>{{"Al", documentFont, documentSize},
                                                 pasted,
                                                 typed,
                                                 {"pha beta", documentFont, documentSize}};
    // With no text before or after the caret, no run in the document's font is left to expect.
    QTest::newRow("empty document") << "" << 0 << QList<Run>{pasted, typed};
}

void TestWriterE2e::exportLandsInTheExportFont()
{
    QFETCH(QString, content);
    QFETCH(int, caret);
    QFETCH(QList<Run>, expected);

    m_office.newDocument(content, caret);
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    // The order matters: the first Font applies to the paste, the second to what the user types
    // next.
    const QStringList errors =
        send({fontCommand(exportFont, exportSize), command("[EditPaste]"), fontCommand(baseFont, baseSize)});
    // Three empty strings: each of the three commands succeeded.
    QCOMPARE(errors, QStringList(3, QString()));
    m_office.typeAtCaret(QStringLiteral("zz"));
    QCOMPARE(describe(m_office.runs()), describe(expected));
}

// The pasted phrase is text in no language: AutoCorrect leaves it alone ("i" would become "I"),
// and what is typed after it is in the paragraph's language again.
void TestWriterE2e::autoCorrectLeavesThePhraseAlone()
{
    m_office.newDocument(QStringLiteral("Then "), 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("kai i"));
    QCOMPARE(send({fontCommand(exportFont, exportSize), command("[EditPaste]"), fontCommand(baseFont, baseSize)}),
             QStringList(3, QString()));
    // The leading space ends the word "i", which is when AutoCorrect would change it.
    QVERIFY(m_office.typeKeys(QStringLiteral(" end.")));
    // "zxx" is the language code for content in no language; the runs on both sides must still be
    // English.
    QCOMPARE(m_office.languages(), QStringLiteral(R"("Then " [en] | "kai i" [zxx] | " end." [en])"));
}

// Glyphet's default base font names no face in Writer: the document's own default face stands
// for it, at the size given.
void TestWriterE2e::systemIsTheDocumentsDefaultFace()
{
    using namespace css;
    const uno::Reference<text::XTextDocument> doc = m_office.newDocument(QStringLiteral("Alpha "), 6);
    const uno::Reference<container::XNameAccess> paragraphStyles(
        uno::Reference<style::XStyleFamiliesSupplier>(doc, uno::UNO_QUERY_THROW)
            ->getStyleFamilies()
            ->getByName("ParagraphStyles"),
        uno::UNO_QUERY_THROW);
    const QString defaultFace = QStringLiteral("DejaVu Serif");
    uno::Reference<beans::XPropertySet>(paragraphStyles->getByName("Standard"), uno::UNO_QUERY_THROW)
        ->setPropertyValue("CharFontName", uno::Any(writer::toOUString(defaultFace)));

    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    QCOMPARE(send({fontCommand(exportFont, exportSize), command("[EditPaste]"), fontCommand("System", 14)}),
             QStringList(3, QString()));
    m_office.typeAtCaret(QStringLiteral("zz"));
    QCOMPARE(
        describe(m_office.runs()),
        describe({{"Alpha ", documentFont, documentSize}, {"abgd", exportFont, exportSize}, {"zz", defaultFace, 14}}));
}

void TestWriterE2e::anExportIsOneUndoStep_data()
{
    QTest::addColumn<QByteArray>("baseFont");

    QTest::newRow("an export") << fontCommand(baseFont, baseSize);
    // The step ends once nothing more comes.
    QTest::newRow("its base font refused") << command("[Font \"DejaVu Sans\",11pt]");
}

// One Ctrl+Z takes the whole export back: the phrase, its font and language, the base font.
void TestWriterE2e::anExportIsOneUndoStep()
{
    QFETCH(QByteArray, baseFont);
    using namespace css;
    const uno::Reference<text::XTextDocument> doc = m_office.newDocument(QStringLiteral("Alpha beta"), 2);
    const uno::Reference<document::XUndoManager> undo =
        uno::Reference<document::XUndoManagerSupplier>(doc, uno::UNO_QUERY_THROW)->getUndoManager();
    undo->clear();
    const QList<Run> before = m_office.runs();
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    send({fontCommand(exportFont, exportSize), command("[EditPaste]"), baseFont});
    const auto titles = [&undo] {
        QStringList list;
        for (const rtl::OUString &title : undo->getAllUndoActionTitles())
            list << writer::toQString(title);
        return list;
    };
    QTRY_COMPARE(titles(), QStringList(QStringLiteral("Export from Glyphet: \u201cabgd\u201d")));
    QTest::qWait(4 * 100); // longer than the bridge's quiet: nothing more joins the step
    QCOMPARE(titles().size(), 1);

    undo->undo();
    QCOMPARE(describe(m_office.runs()), describe(before));
    QVERIFY(!undo->isUndoPossible());
}

void TestWriterE2e::readOnlyAndProtectedTextAreLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("failure");

    QTest::newRow("a document open read-only") << "read-only"
                                               << "ReadOnly";
    QTest::newRow("the caret in a protected section") << "protected"
                                                      << "Protected";
}

// What Writer does not let the user type into gets nothing, and the client is told of each
// command.
void TestWriterE2e::readOnlyAndProtectedTextAreLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, failure);
    using namespace css;

    if (kind == "read-only") {
        m_office.readOnlyDocument(QStringLiteral("Alpha beta"), 2);
    } else {
        const uno::Reference<text::XTextDocument> doc = m_office.newDocument(QStringLiteral("Alpha beta"), 2);
        const uno::Reference<text::XTextContent> section(
            uno::Reference<lang::XMultiServiceFactory>(doc, uno::UNO_QUERY_THROW)
                ->createInstance("com.sun.star.text.TextSection"),
            uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet>(section, uno::UNO_QUERY_THROW)
            ->setPropertyValue("IsProtected", uno::Any(true));
        const uno::Reference<text::XText> text = doc->getText();
        const uno::Reference<text::XTextCursor> all = text->createTextCursorByRange(text.get());
        text->insertTextContent(all.get(), section, true);
    }
    const QList<Run> before = m_office.runs();
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    m_failed.clear();
    const QByteArray exportFontCommand = fontCommand(exportFont, exportSize);
    const QStringList errors = send({exportFontCommand, command("[EditPaste]"), fontCommand(baseFont, baseSize)});
    QCOMPARE(errors.size(), 3);
    for (const QString &error : errors)
        QVERIFY2(!error.isEmpty(), "a command was carried out");
    QTRY_COMPARE(m_failed.size(), 3);
    QCOMPARE(m_failed.at(1), "[EditPaste]|" + failure);
    QCOMPARE(m_failed.at(0), QString::fromLatin1(exportFontCommand.chopped(1)) + '|' + failure);
    QTest::qWait(4 * 100);
    QCOMPARE(describe(m_office.runs()), describe(before));
}

void TestWriterE2e::refusedCommandChangesNothing_data()
{
    QTest::addColumn<QByteArray>("refused");

    QTest::newRow("letters in the size") << command("[Font \"Arial\",12pt]");
    // The opening is 7 bytes long, so the cut leaves 248 of the 260 letters and neither closing
    // quote nor bracket. The zero comes after the cut, so the command is still terminated.
    QTest::newRow("cut at 255") << ("[Font \"" + QByteArray(260, 'x')).first(255) + '\0';
    // The first statement is valid by itself. The command must be refused as a whole: carrying out
    // the paste and then failing would change the document.
    QTest::newRow("second statement") << command("[EditPaste][Font \"Arial\",12]");
    QTest::newRow("another statement") << command("[FileClose]");
}

void TestWriterE2e::refusedCommandChangesNothing()
{
    QFETCH(QByteArray, refused);

    m_office.newDocument(QStringLiteral("Alpha beta"), 2);
    // Filled although no paste should happen, so that one carried out by mistake shows up in the
    // runs.
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    const QList<Run> before = m_office.runs();
    const QStringList errors = send({refused});
    QCOMPARE(errors.size(), 1);
    QVERIFY2(!errors.at(0).isEmpty(), "the command was carried out");
    QCOMPARE(describe(m_office.runs()), describe(before));

    // The paste that follows takes no font from the refused command.
    QCOMPARE(send({command("[EditPaste]")}), QStringList(QString()));
    // One single run: "abgd" lands at caret 2 in the document's own font and merges with the text
    // on both sides.
    QCOMPARE(describe(m_office.runs()), describe({{"Alabgdpha beta", documentFont, documentSize}}));
}

// The link never sends a name over 255 bytes. The log line quotes the start of the bytes that
// came (not their decoded text), so a client cannot fill the log of the program that started the
// bridge.
void TestWriterE2e::overlongFontNameIsRefusedAndLoggedShort()
{
    m_office.newDocument(QStringLiteral("Alpha beta"), 2);
    const QList<Run> before = m_office.runs();
    m_bridgeLog.clear();
    m_failed.clear();
    // Each byte is written escaped in the log: 4 bytes.
    const QStringList errors = send({command("[Font \"" + QByteArray(1 << 20, '\xe9') + "\",12]"),
                                     command("[Font \"" + QByteArray(255, 'x') + "\",12]")});
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors.at(0).startsWith("refused (the font name is longer than 255 bytes): [Font \"\\xe9\\xe9"),
             qPrintable(errors.at(0).left(100)));
    // What comes back of the command is a short line, not the megabyte that went.
    QVERIFY2(errors.at(0).size() <= 300, qPrintable(errors.at(0).right(100)));
    QTRY_COMPARE(m_failed.size(), 1);
    QVERIFY2(m_failed.last().size() <= 200 + int(sizeof "|Refused"), qPrintable(m_failed.last().right(100)));
    QCOMPARE(errors.at(1), QString());
    QTRY_VERIFY(m_bridgeLog.contains("longer than 255 bytes"));
    QVERIFY2(m_bridgeLog.contains("): [Font \"\\xe9\\xe9"), m_bridgeLog.left(300).constData());
    for (const QByteArray &line : m_bridgeLog.split('\n'))
        QVERIFY2(line.size() <= 300, line.left(300).constData());
    QCOMPARE(describe(m_office.runs()), describe(before));
}

// The paste waits for the clipboard's owner until its deadline, and the bus is answered all the
// while; then it fails and changes nothing.
void TestWriterE2e::stoppedClipboardOwnerHoldsUpOnlyThePaste()
{
    m_office.newDocument(QStringLiteral("Alpha beta"), 2);
    const QList<Run> before = m_office.runs();
    QProcess owner;
    // With -quiet, xclip stays in the foreground. Otherwise it would hand the clipboard to a child
    // in the background, and the stop signal sent to processId() would miss the owner.
    owner.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-i", "-quiet"});
    QVERIFY2(owner.waitForStarted(), "xclip is needed (package xclip)");
    // Text of its own, so that the clipboard is seen to be xclip's.
    owner.write("stopped");
    // xclip reads its input to the end before it takes the clipboard, so the channel has to be
    // closed first.
    owner.closeWriteChannel();
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("stopped"));
    ::kill(pid_t(owner.processId()), SIGSTOP);

    const QString busName = "org.glyphet.dde." + m_service;
    // The limit of 60 seconds is longer than the two waits of 20 below together, so an error seen
    // there is not the call's own timeout.
    const auto call = [&](const QString &method, const QVariantList &args) {
        QDBusMessage m = QDBusMessage::createMethodCall(busName, "/org/glyphet/dde", "org.glyphet.dde.Server", method);
        m.setArguments(args);
        return QDBusConnection::sessionBus().asyncCall(m, 60000);
    };
    QDBusPendingCall connected = call("Connect", {QString()});
    QDBusPendingCall paste = call("Execute", {QString(), 1u, command("[EditPaste]")});
    // Sent after the paste on the same connection: an answer to it while the paste is pending
    // shows that the bridge still serves the bus.
    QDBusPendingCall again = call("Connect", {QString()});
    QTRY_VERIFY_WITH_TIMEOUT(again.isFinished(), 20000);
    // Has to be read at this point, since the next line waits until the paste is over.
    const bool pasteWasWaiting = !paste.isFinished();
    QTRY_VERIFY_WITH_TIMEOUT(paste.isFinished(), 20000);
    ::kill(pid_t(owner.processId()), SIGCONT);
    owner.kill();
    owner.waitForFinished();

    QVERIFY(connected.isFinished() && !connected.isError() && !again.isError());
    QVERIFY(pasteWasWaiting);
    QVERIFY2(paste.isError() && paste.error().message().contains("did not answer"),
             qPrintable(paste.error().message()));
    QCOMPARE(describe(m_office.runs()), describe(before));
}

void TestWriterE2e::otherTopicsAndFormatsAreRefused()
{
    const QString busName = "org.glyphet.dde." + m_service;
    // This call blocks without running the event loop. That is enough for requests that are
    // refused, as no paste then has to fetch the clipboard from this process.
    const auto call = [&](const QString &method, const QVariantList &args) {
        QDBusMessage m = QDBusMessage::createMethodCall(busName, "/org/glyphet/dde", "org.glyphet.dde.Server", method);
        m.setArguments(args);
        return QDBusConnection::sessionBus().call(m);
    };
    const QDBusMessage connected = call("Connect", {QStringLiteral("System")});
    // An unknown topic gets an ordinary reply, false with format 0, and not a bus error.
    QCOMPARE(connected.arguments(), (QVariantList{false, 0u}));

    m_office.newDocument(QStringLiteral("Alpha beta"), 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    const QList<Run> before = m_office.runs();
    const QByteArray paste = command("[EditPaste]");
    // Each call differs from an acceptable one in a single argument: first the topic, then the
    // format, 2 instead of 1.
    QCOMPARE(call("Execute", {QStringLiteral("System"), 1u, paste}).type(), QDBusMessage::ErrorMessage);
    QCOMPARE(call("Execute", {QString(), 2u, paste}).type(), QDBusMessage::ErrorMessage);
    QCOMPARE(describe(m_office.runs()), describe(before));
}

// The conversation belongs to the test's usual connection, which connected first: another
// client, connected or not, neither opens one nor has a command carried out.
void TestWriterE2e::anotherClientIsDenied_data()
{
    QTest::addColumn<bool>("connectFirst");

    QTest::newRow("never connected") << false;
    QTest::newRow("after its Connect") << true;
}

void TestWriterE2e::anotherClientIsDenied()
{
    QFETCH(bool, connectFirst);

    const QString name = QStringLiteral("stranger-") + OfficeFixture::uniqueSuffix();
    QDBusConnection stranger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    QVERIFY(stranger.isConnected());
    const QString busName = "org.glyphet.dde." + m_service;
    const auto call = [&](const QString &method, const QVariantList &args) {
        QDBusMessage m = QDBusMessage::createMethodCall(busName, "/org/glyphet/dde", "org.glyphet.dde.Server", method);
        m.setArguments(args);
        return stranger.call(m, QDBus::Block, 120000);
    };
    const QString denied = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");

    QCOMPARE(send({}), QStringList()); // the usual connection holds the conversation
    m_office.newDocument(QStringLiteral("Alpha beta"), 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    const QList<Run> before = m_office.runs();
    if (connectFirst)
        QCOMPARE(call("Connect", {QString()}).errorName(), denied);
    for (const QByteArray &c : {fontCommand(exportFont, exportSize), command("[EditPaste]")})
        QCOMPARE(call("Execute", {QString(), 1u, c}).errorName(), denied);
    QDBusConnection::disconnectFromBus(name);
    QCOMPARE(describe(m_office.runs()), describe(before));
}

// The font cursor of the last Font statement dies with its document; the next paste must not
// take that for the office going away.
void TestWriterE2e::closedDocumentKeepsTheOffice()
{
    m_office.newDocument(QStringLiteral("Alpha "), 6);
    QCOMPARE(send({fontCommand(baseFont, baseSize)}), QStringList(QString()));
    m_office.newDocument(QStringLiteral("Alpha beta"), 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    // No Font statement is sent for the new document: it would set a new cursor there and hide the
    // case under test.
    QCOMPARE(send({command("[EditPaste]")}), QStringList(QString()));
    QCOMPARE(describe(m_office.runs()), describe({{"Alabgdpha beta", documentFont, documentSize}}));
}

void TestWriterE2e::officeGoingAwayEndsTheConversationAndTheBridge()
{
    const QString busName = "org.glyphet.dde." + m_service;
    // The bus offers its signals to slots named by string only.
    QVERIFY(QDBusConnection::sessionBus().connect(busName, "/org/glyphet/dde", "org.glyphet.dde.Server", "Terminated",
                                                  this, SLOT(terminated(QString))));
    // With no commands, this only opens a conversation, so there is one to end even when this test
    // is run alone. The signal is connected before, so it cannot be missed.
    QCOMPARE(send({}), QStringList());

    m_office.stop();
    QTRY_COMPARE_WITH_TIMEOUT(m_terminated, QStringList(QString()), 20000);
    // No conversation is left, and no office: the bridge ends, and the link starts a new one
    // when it needs one.
    QTRY_COMPARE_WITH_TIMEOUT(m_bridge.state(), QProcess::NotRunning, 20000);
    // The bridge must have left by itself and reported success; a crash would also have brought it
    // to NotRunning.
    QCOMPARE(m_bridge.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_bridge.exitCode(), 0);
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(busName));
}

// Makes the GUI application object that the clipboard needs, then runs the tests.
QTEST_MAIN(TestWriterE2e)
#include "test_writer_e2e.moc"
