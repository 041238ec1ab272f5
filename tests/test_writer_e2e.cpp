// End to end: a real Writer, the bridge, and the three commands of an export sent over the bus.
#include "writer/office_connection.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <signal.h>

using namespace css;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

const QString exportFont = QStringLiteral("Standard Symbols PS");
const double exportSize = 20;
const QString baseFont = QStringLiteral("DejaVu Sans");
const double baseSize = 11;
// What a new document is written in before any command reaches it.
const QString documentFont = QStringLiteral("Liberation Serif");
const double documentSize = 12;

struct Run
{
    QString text;
    QString font;
    double size;
};

// Runs as one line, so that a failed comparison shows the whole document.
QString describe(const QList<Run> &runs)
{
    QStringList parts;
    for (const Run &r : runs)
        parts << QStringLiteral("\"%1\" %2 %3").arg(r.text, r.font).arg(r.size);
    return parts.join(QStringLiteral(" | "));
}

QByteArray command(const QByteArray &text)
{
    return text + '\0';
}

QByteArray fontCommand(const QString &name, double size)
{
    return command("[Font \"" + name.toLatin1() + "\"," + QByteArray::number(size) + "]");
}

// The PIDs of a process's children, from /proc; the office's wrapper starts it from a thread.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> pids;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + "/children"));
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &field : file.readAll().split(' '))
                if (!field.trimmed().isEmpty())
                    pids << field.trimmed().toLongLong();
    }
    return pids;
}

// Still the office, not a process that took its PID over.
bool isOffice(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("soffice.bin");
}

} // namespace

class TestWriterE2e : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void exportLandsInTheExportFont_data();
    void exportLandsInTheExportFont();
    void refusedCommandChangesNothing_data();
    void refusedCommandChangesNothing();
    void otherTopicsAndFormatsAreRefused();
    // Last: it ends the office and starts another.
    void officeGoingAwayEndsTheConversation();

    void terminated(const QString &topic) { m_terminated << topic; }

private:
    void startOffice();
    bool openConnection();
    void stopOffice();
    Reference<text::XTextDocument> newDocument(const QString &text, int caret);
    QList<Run> runs() const;
    void typeAtCaret(const QString &text);
    // Sends Connect and then the commands as the link does, all at once; returns the error of each
    // reply (empty when it succeeded), once all have come.
    QStringList send(const QList<QByteArray> &commands);

    QTemporaryDir m_dir;
    QString m_pipe;
    QString m_service;
    QString m_soffice;
    QProcess m_office;
    QList<qint64> m_officePids;
    QStringList m_terminated;
    QProcess m_bridge;
    OfficeConnection m_connection;
    Reference<text::XTextDocument> m_doc;
};

void TestWriterE2e::initTestCase()
{
    const QString soffice = QStringLiteral(GLYPHET_OFFICE_PROGRAM_DIR "/soffice");
    if (!QFile::exists(soffice))
        QSKIP("LibreOffice Writer is not installed (scripts/setup packages-writer.txt)");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    OfficeConnection::prepareEnvironment();
    QVERIFY(m_dir.isValid());

    const QString unique = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(
        QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    m_pipe = QStringLiteral("glyphet-test-") + unique;
    m_service = QStringLiteral("Test_") + unique;

    m_soffice = soffice;
    startOffice();
    QVERIFY2(m_office.state() != QProcess::NotRunning, qPrintable(m_office.errorString()));

    m_bridge.setProgram(QStringLiteral(GLYPHET_WRITER_BRIDGE));
    m_bridge.setArguments({"--service", m_service, "--pipe", m_pipe, "--no-start", "--timeout", "120"});
    m_bridge.setProcessChannelMode(QProcess::ForwardedChannels);
    m_bridge.start();
    QVERIFY2(m_bridge.waitForStarted(), qPrintable(m_bridge.errorString()));
    const QString busName = "org.glyphet.dde." + m_service;
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(busName), 10000);

    QVERIFY(openConnection());
}

void TestWriterE2e::startOffice()
{
    m_office.setProgram(m_soffice);
    m_office.setArguments({"--norestore", "--nologo", "--nodefault", "--nolockcheck", "--minimized",
                           "-env:UserInstallation=" + QUrl::fromLocalFile(m_dir.filePath("profile")).toString(),
                           "--accept=" + OfficeConnection::acceptArgument(m_pipe)});
    m_office.setProcessChannelMode(QProcess::ForwardedChannels);
    m_office.start();
    m_office.waitForStarted();
}

bool TestWriterE2e::openConnection()
{
    // A fresh profile on a slow machine takes a while before the office answers.
    QString error;
    QDeadlineTimer deadline(std::chrono::seconds(120));
    while (!m_connection.open(m_pipe, {}, &error) && !deadline.hasExpired())
        QTest::qWait(250);
    if (!m_connection.isOpen()) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    // The wrapper started the office as its child; it is running now, so note its PID.
    m_officePids = childrenOf(m_office.processId());
    return true;
}

void TestWriterE2e::cleanupTestCase()
{
    if (m_bridge.state() != QProcess::NotRunning) {
        m_bridge.terminate();
        if (!m_bridge.waitForFinished(5000))
            m_bridge.kill();
        m_bridge.waitForFinished(5000);
    }
    stopOffice();
}

void TestWriterE2e::stopOffice()
{
    if (m_office.state() == QProcess::NotRunning)
        return;
    // The wrapper's child is the office itself: ask it to end, then make sure by PID.
    if (m_connection.isOpen()) {
        try {
            frame::Desktop::create(m_connection.context())->terminate();
        } catch (const uno::Exception &) {
            // It went away while it was asked.
        }
    }
    m_connection.close();
    if (!m_office.waitForFinished(20000)) {
        for (qint64 pid : std::as_const(m_officePids))
            if (isOffice(pid))
                ::kill(pid_t(pid), SIGKILL);
        m_office.kill();
        m_office.waitForFinished(5000);
    }
    // The office may outlive the wrapper for a moment.
    for (qint64 pid : std::as_const(m_officePids)) {
        QDeadlineTimer deadline(10000);
        while (isOffice(pid) && !deadline.hasExpired())
            QTest::qWait(100);
        if (isOffice(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
    m_officePids.clear();
}

void TestWriterE2e::cleanup()
{
    if (m_doc.is()) {
        try {
            Reference<util::XCloseable>(m_doc, UNO_QUERY_THROW)->close(true);
        } catch (const uno::Exception &) {
        }
        m_doc.clear();
    }
}

Reference<text::XTextDocument> TestWriterE2e::newDocument(const QString &content, int caret)
{
    const Reference<frame::XDesktop2> desktop = frame::Desktop::create(m_connection.context());
    m_doc.set(desktop->loadComponentFromURL("private:factory/swriter", "_blank", 0, {}), UNO_QUERY_THROW);
    const Reference<text::XText> text = m_doc->getText();
    text->setString(toOUString(content));
    const Reference<beans::XPropertySet> all(text->createTextCursorByRange(text.get()), UNO_QUERY_THROW);
    all->setPropertyValue("CharFontName", uno::Any(toOUString(documentFont)));
    all->setPropertyValue("CharHeight", uno::Any(float(documentSize)));

    const Reference<text::XTextViewCursor> view =
        Reference<text::XTextViewCursorSupplier>(m_doc->getCurrentController(), UNO_QUERY_THROW)->getViewCursor();
    view->gotoStart(false);
    view->goRight(sal_Int16(caret), false);
    return m_doc;
}

QList<Run> TestWriterE2e::runs() const
{
    QList<Run> result;
    const Reference<container::XEnumeration> paragraphs =
        Reference<container::XEnumerationAccess>(m_doc->getText(), UNO_QUERY_THROW)->createEnumeration();
    while (paragraphs->hasMoreElements()) {
        const Reference<container::XEnumeration> portions =
            Reference<container::XEnumerationAccess>(paragraphs->nextElement(), UNO_QUERY_THROW)->createEnumeration();
        while (portions->hasMoreElements()) {
            const Reference<text::XTextRange> portion(portions->nextElement(), UNO_QUERY_THROW);
            const Reference<beans::XPropertySet> props(portion, UNO_QUERY_THROW);
            rtl::OUString font;
            float size = 0;
            props->getPropertyValue("CharFontName") >>= font;
            props->getPropertyValue("CharHeight") >>= size;
            const Run run{toQString(portion->getString()), toQString(font), size};
            if (run.text.isEmpty())
                continue;
            if (!result.isEmpty() && result.last().font == run.font && result.last().size == run.size)
                result.last().text += run.text;
            else
                result << run;
        }
    }
    return result;
}

void TestWriterE2e::typeAtCaret(const QString &typed)
{
    const Reference<text::XTextViewCursor> view =
        Reference<text::XTextViewCursorSupplier>(m_doc->getCurrentController(), UNO_QUERY_THROW)->getViewCursor();
    view->getText()->insertString(view.get(), toOUString(typed), false);
}

QStringList TestWriterE2e::send(const QList<QByteArray> &commands)
{
    const QString busName = "org.glyphet.dde." + m_service;
    const auto call = [&](const QString &method, const QVariantList &args) {
        QDBusMessage m = QDBusMessage::createMethodCall(busName, "/org/glyphet/dde", "org.glyphet.dde.Server", method);
        m.setArguments(args);
        return QDBusConnection::sessionBus().asyncCall(m, 120000);
    };
    QDBusPendingReply<bool, uint> connected = call("Connect", {QString()});
    connected.waitForFinished();
    if (!connected.isValid() || !connected.argumentAt<0>() || connected.argumentAt<1>() != 1)
        return {QStringLiteral("Connect was not accepted: ") + connected.error().message()};

    QList<QDBusPendingCall> pending;
    for (const QByteArray &c : commands)
        pending << call("Execute", {QString(), 1u, c});
    // The office asks this process for the clipboard while it pastes: keep the event loop running.
    QStringList errors;
    for (QDBusPendingCall &p : pending) {
        if (!QTest::qWaitFor([&] { return p.isFinished(); }, 120000))
            errors << QStringLiteral("no reply");
        else
            errors << (p.isError() ? p.error().message() : QString());
    }
    return errors;
}

void TestWriterE2e::exportLandsInTheExportFont_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<Run>>("expected");

    const QString phrase = QStringLiteral("abgd");
    const Run pasted{phrase, exportFont, exportSize};
    const Run typed{"zz", baseFont, baseSize};
    QTest::newRow("at the end") << "Alpha beta " << 11
                                << QList<Run>{{"Alpha beta ", documentFont, documentSize}, pasted, typed};
    QTest::newRow("inside a word")
        << "Alpha beta" << 2
        << QList<Run>{{"Al", documentFont, documentSize}, pasted, typed, {"pha beta", documentFont, documentSize}};
    QTest::newRow("empty document") << "" << 0 << QList<Run>{pasted, typed};
}

void TestWriterE2e::exportLandsInTheExportFont()
{
    QFETCH(QString, content);
    QFETCH(int, caret);
    QFETCH(QList<Run>, expected);

    newDocument(content, caret);
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    const QStringList errors = send({fontCommand(exportFont, exportSize), command("[EditPaste]"),
                                     fontCommand(baseFont, baseSize)});
    QCOMPARE(errors, QStringList(3, QString()));
    typeAtCaret(QStringLiteral("zz"));
    QCOMPARE(describe(runs()), describe(expected));
}

void TestWriterE2e::refusedCommandChangesNothing_data()
{
    QTest::addColumn<QByteArray>("refused");

    QTest::newRow("letters in the size") << command("[Font \"Arial\",12pt]");
    QTest::newRow("cut at 255") << ("[Font \"" + QByteArray(260, 'x')).first(255) + '\0';
    QTest::newRow("second statement") << command("[EditPaste][Font \"Arial\",12]");
    QTest::newRow("another statement") << command("[FileClose]");
}

void TestWriterE2e::refusedCommandChangesNothing()
{
    QFETCH(QByteArray, refused);

    newDocument(QStringLiteral("Alpha beta"), 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    const QList<Run> before = runs();
    const QStringList errors = send({refused});
    QCOMPARE(errors.size(), 1);
    QVERIFY2(!errors.at(0).isEmpty(), "the command was carried out");
    QCOMPARE(describe(runs()), describe(before));

    // The paste that follows takes no font from the refused command.
    QCOMPARE(send({command("[EditPaste]")}), QStringList(QString()));
    QCOMPARE(describe(runs()), describe({{"Alabgdpha beta", documentFont, documentSize}}));
}

void TestWriterE2e::otherTopicsAndFormatsAreRefused()
{
    const QString busName = "org.glyphet.dde." + m_service;
    const auto call = [&](const QString &method, const QVariantList &args) {
        QDBusMessage m = QDBusMessage::createMethodCall(busName, "/org/glyphet/dde", "org.glyphet.dde.Server", method);
        m.setArguments(args);
        return QDBusConnection::sessionBus().call(m);
    };
    const QDBusMessage connected = call("Connect", {QStringLiteral("System")});
    QCOMPARE(connected.arguments(), (QVariantList{false, 0u}));

    newDocument(QStringLiteral("Alpha beta"), 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    const QList<Run> before = runs();
    const QByteArray paste = command("[EditPaste]");
    QCOMPARE(call("Execute", {QStringLiteral("System"), 1u, paste}).type(), QDBusMessage::ErrorMessage);
    QCOMPARE(call("Execute", {QString(), 2u, paste}).type(), QDBusMessage::ErrorMessage);
    QCOMPARE(describe(runs()), describe(before));
}

void TestWriterE2e::officeGoingAwayEndsTheConversation()
{
    const QString busName = "org.glyphet.dde." + m_service;
    // The bus offers its signals to slots named by string only.
    QVERIFY(QDBusConnection::sessionBus().connect(busName, "/org/glyphet/dde", "org.glyphet.dde.Server",
                                                  "Terminated", this, SLOT(terminated(QString))));
    QCOMPARE(send({}), QStringList());

    stopOffice();
    QTRY_COMPARE_WITH_TIMEOUT(m_terminated, QStringList(QString()), 20000);
    QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(busName));

    // A later Link command connects again, and the bridge reaches the new office.
    startOffice();
    QVERIFY(openConnection());
    newDocument(QStringLiteral("Alpha "), 6);
    QGuiApplication::clipboard()->setText(QStringLiteral("abgd"));
    QCOMPARE(send({fontCommand(exportFont, exportSize), command("[EditPaste]"), fontCommand(baseFont, baseSize)}),
             QStringList(3, QString()));
    QCOMPARE(describe(runs()),
             describe({{"Alpha ", documentFont, documentSize}, {"abgd", exportFont, exportSize}}));
}

QTEST_MAIN(TestWriterE2e)
#include "test_writer_e2e.moc"
