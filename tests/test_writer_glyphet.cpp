// SPDX-License-Identifier: GPL-3.0-or-later
// End to end with Glyphet itself: its Export, over a private bus, to the bridge and a real Writer.
#include "app/application.h"
#include "board/glyphet_window.h"
#include "core/font_value.h"
#include "exporting/export_failures.h"
#include "form/font_faces.h"
#include "preferences/preferences_dialog.h"
#include "support/app_driver.h"
#include "support/bus_peer.h"
#include "support/fakes.h"
#include "support/office_fixture.h"
#include "word_link/conversation.h"
#include "word_link/word_link.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <functional>
#include <signal.h>

namespace {

using Run = TextRun;

const QString busName = QStringLiteral("org.glyphet.dde.Winword");
const QString bridgeProgram = QStringLiteral(GLYPHET_WRITER_BRIDGE);

// Key by key; the symbol face shows it in Greek letters. Other tests on the display paste other text.
const QString typedPhrase = QStringLiteral("lambda");
const std::initializer_list<int> phraseKeys = {38, 30, 49, 47, 32, 30};

using Boxes = std::function<void(preferences::TPreferences &)>;

QString commandLineOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().replace('\0', ' ')) : QString();
}

// Gone, or a zombie nobody has reaped yet.
bool processGone(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray stat = file.readAll();
    const qsizetype end = stat.lastIndexOf(')');
    return end < 0 || stat.mid(end + 2, 1) == "Z";
}

} // namespace

class TestWriterGlyphet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // First: nothing runs yet, neither the bridge nor the office.
    void firstExportAfterAColdStartLands();
    void exportLandsInTheExportFont_data();
    void exportLandsInTheExportFont();
    void refusedCommandChangesNothing_data();
    void refusedCommandChangesNothing();
    void pasteByHandKeepsTheExportFont();
    void aReadOnlyDocumentGetsNothingAndTheUserIsTold();
    void exportUnicodeLandsAsTheCharactersInTheExportFont_data();
    void exportUnicodeLandsAsTheCharactersInTheExportFont();
    void layoutPhraseLandsAsItsCharactersInItsFace_data();
    void layoutPhraseLandsAsItsCharactersInItsFace();
    void autoCorrectLeavesAPasteByHandAlone_data();
    void autoCorrectLeavesAPasteByHandAlone();

private:
    bool serving() const { return QDBusConnection::sessionBus().interface()->isServiceRegistered(busName); }
    void startBridge();
    void stopBridge();
    // Start-up to the running keyboard window; `boxes` may retype the Preferences dialog's boxes
    // or press its Ok, else it is closed without.
    void startUp(app::GlyphetApplication &app, const Boxes &boxes = {});
    // Types the phrase, presses Export and waits until the bridge has answered all three commands.
    void exportPhrase(app::GlyphetApplication &app);
    // Presses Export and, over the link, waits for the three answers; by hand, pastes with
    // Writer's own command what Glyphet left on the clipboard, in the flavour given.
    void exportAndPaste(app::GlyphetApplication &app, const QString &byHand);

    std::unique_ptr<PrivateBus> m_bus;
    QTemporaryDir m_config;
    std::unique_ptr<OfficeFixture> m_office;
    // The bridge serving the link: one Glyphet's launcher started, or one of the test's own.
    qint64 m_bridgePid = 0;
    QProcess m_ownBridge;
};

void TestWriterGlyphet::initTestCase()
{
    if (!OfficeFixture::installed())
        QSKIP("LibreOffice Writer is not installed (scripts/setup packages-writer.txt)");
    form::font_faces::installSubstitutes();

    // Glyphet always talks to "Winword": a bus of the test's own keeps that name to this run.
    // Set before the first use of the session bus, so the application, the bridge and the
    // office all use it.
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(!m_bus->address().isEmpty(), "dbus-daemon is needed (package dbus-daemon)");
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(!serving());

    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    QFile ini(m_config.filePath(QStringLiteral("Glyphet.Ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(exportFontsSettings());
    ini.close();

    // Not started here: the first case leaves it to the bridge that Glyphet's launcher starts,
    // which starts it on this pipe with this profile, its temporary files beside them.
    m_office = std::make_unique<OfficeFixture>();
    QVERIFY(m_office->isValid());
    qputenv("GLYPHET_WRITER_PIPE", m_office->pipe().toUtf8());
    qputenv("GLYPHET_WRITER_PROFILE", m_office->profile().toLocal8Bit());
    const QString officeTemp = QFileInfo(m_office->profile()).absolutePath() + "/tmp";
    QVERIFY(QDir().mkpath(officeTemp));
    qputenv("TMPDIR", officeTemp.toLocal8Bit());
    // The launchers are built beside glyphet in the build root; the test program lives in a folder
    // below it, where the link looks first and finds none, so they are reached through PATH.
    const QString buildRoot = QFileInfo(bridgeProgram).absolutePath();
    QVERIFY(QFileInfo(buildRoot + "/Winword").isExecutable());
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/Winword"));
    qputenv("PATH", buildRoot.toLocal8Bit() + ':' + qgetenv("PATH"));
}

void TestWriterGlyphet::cleanupTestCase()
{
    stopBridge();
    m_office.reset();
    m_bus.reset();
}

void TestWriterGlyphet::init()
{
    if (QByteArray(QTest::currentTestFunction()) == "firstExportAfterAColdStartLands")
        return;
    // Later cases have an office and a bridge of the test's own. The cold start's go first: with
    // Glyphet gone and its document closed, that bridge closes the office it started and ends,
    // and it may be doing so just now.
    if (m_bridgePid != 0 && m_ownBridge.state() == QProcess::NotRunning) {
        stopBridge();
        m_office->stopAttached();
    }
    if (!m_office->isRunning()) {
        m_office->start();
        QVERIFY2(m_office->isRunning(), qPrintable(m_office->errorString()));
        QVERIFY(m_office->open());
    }
    if (!serving())
        startBridge();
}

void TestWriterGlyphet::cleanup()
{
    m_office->closeDocument();
}

void TestWriterGlyphet::startBridge()
{
    m_ownBridge.setProgram(bridgeProgram);
    m_ownBridge.setArguments({"--pipe", m_office->pipe(), "--no-start", "--timeout", "120"});
    m_ownBridge.setProcessChannelMode(QProcess::ForwardedChannels);
    m_ownBridge.start();
    QVERIFY2(m_ownBridge.waitForStarted(), qPrintable(m_ownBridge.errorString()));
    m_bridgePid = m_ownBridge.processId();
    QTRY_VERIFY_WITH_TIMEOUT(serving(), 10000);
}

void TestWriterGlyphet::stopBridge()
{
    if (m_bridgePid == 0)
        return;
    // A launched bridge is no child of this process: it is stopped by the PID the bus gave for it.
    if (!processGone(m_bridgePid) && commandLineOf(m_bridgePid).contains(bridgeProgram)) {
        ::kill(pid_t(m_bridgePid), SIGTERM);
        if (!QTest::qWaitFor([this] { return processGone(m_bridgePid); }, 5000))
            ::kill(pid_t(m_bridgePid), SIGKILL);
        if (!QTest::qWaitFor([this] { return processGone(m_bridgePid); }, 5000))
            qWarning("the bridge %lld did not end", m_bridgePid);
    }
    m_ownBridge.waitForFinished(1000);
    m_bridgePid = 0;
}

void TestWriterGlyphet::startUp(app::GlyphetApplication &app, const Boxes &boxes)
{
    startAndShow(app, boxes);
}

void TestWriterGlyphet::exportPhrase(app::GlyphetApplication &app)
{
    QVERIFY(app.glyphet().link()->isConnected());
    for (int n : phraseKeys)
        app.glyphet().key(n)->click();
    QCOMPARE(app.glyphet().display()->toPlainText(), typedPhrase);

    auto *conversation = app.glyphet().link()->findChild<word_link::Conversation *>();
    QVERIFY(conversation);
    QSignalSpy answered(conversation, &word_link::Conversation::transactionComplete);
    app.glyphet().findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();
    // Glyphet owns the X clipboard the bridge reads: its event loop runs while this waits. No
    // bound of its own: a busy machine slows the office, not what is tested, and the bridge
    // answers every command within its own bounds (the office's time-out, the clipboard's).
    while (answered.count() < 3)
        QTest::qWait(50);
}

void TestWriterGlyphet::firstExportAfterAColdStartLands()
{
    RecordingBoxes boxes;
    app::GlyphetApplication app({.messageBoxes = &boxes});
    startUp(app, [](preferences::TPreferences &prefs) {
        prefs.findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    });
    if (QTest::currentTestFailed())
        return;

    // The start-up open found nothing and ran "Winword ", which started the bridge; the launcher
    // returned once the bridge owned its name, so the one more attempt connected.
    QVERIFY(serving());
    const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(busName);
    QVERIFY(pid.isValid());
    m_bridgePid = pid.value();
    QVERIFY2(commandLineOf(m_bridgePid).startsWith(bridgeProgram + ' '), qPrintable(commandLineOf(m_bridgePid)));
    QVERIFY(app.glyphet().link()->isConnected());

    // Export at once: the bridge carries the commands out once the office it starts is up.
    exportPhrase(app);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_office->open());
    QVERIFY(m_office->adoptDocument());
    m_office->typeAtCaret(QStringLiteral("zz"));
    QCOMPARE(describe(m_office->runs()), describe({{typedPhrase, exportFont, exportSize}, {"zz", baseFont, baseSize}}));
    QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
}

void TestWriterGlyphet::exportLandsInTheExportFont_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<Run>>("expected");

    const Run pasted{typedPhrase, exportFont, exportSize};
    const Run typed{"zz", baseFont, baseSize};
    QTest::newRow("at the end") << "Alpha beta " << 11
                                << QList<Run>{{"Alpha beta ", documentFont, documentSize}, pasted, typed};
    QTest::newRow("inside a word") << "Alpha beta" << 2
                                   << QList<Run>{{"Al", documentFont, documentSize},
                                                 pasted,
                                                 typed,
                                                 {"pha beta", documentFont, documentSize}};
}

void TestWriterGlyphet::exportLandsInTheExportFont()
{
    QFETCH(QString, content);
    QFETCH(int, caret);
    QFETCH(QList<Run>, expected);

    RecordingBoxes boxes;
    m_office->newDocument(content, caret);
    app::GlyphetApplication app({.messageBoxes = &boxes});
    startUp(app);
    exportPhrase(app);
    if (QTest::currentTestFailed())
        return;
    m_office->typeAtCaret(QStringLiteral("zz"));
    QCOMPARE(describe(m_office->runs()), describe(expected));
    QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
}

void TestWriterGlyphet::refusedCommandChangesNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Run>>("expected");

    // The paste after a refused export font takes the font around it; the base font still applies.
    QTest::newRow("letters in the export size") << "ExportFontSizeEditBox"
                                                << "20pt"
                                                << QList<Run>{{"Al" + typedPhrase, documentFont, documentSize},
                                                              {"zz", baseFont, baseSize},
                                                              {"pha beta", documentFont, documentSize}};
    // After a refused base font, typing goes on in the font of the phrase.
    const QList<Run> noBaseFont{{"Al", documentFont, documentSize},
                                {typedPhrase + "zz", exportFont, exportSize},
                                {"pha beta", documentFont, documentSize}};
    QTest::newRow("quote in the base font") << "BaseFontEditBox"
                                            << "DejaVu \"Sans\"" << noBaseFont;
    QTest::newRow("base font cut at 255") << "BaseFontEditBox" << QString(255, u'x') << noBaseFont;
}

void TestWriterGlyphet::refusedCommandChangesNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QList<Run>, expected);

    RecordingBoxes boxes;
    RecordingNotifier notifier;
    m_office->newDocument(QStringLiteral("Alpha beta"), 2);
    app::GlyphetApplication app({.messageBoxes = &boxes, .notifier = &notifier});
    startUp(app, [box, text](preferences::TPreferences &prefs) { prefs.findChild<QLineEdit *>(box)->setText(text); });
    exportPhrase(app);
    if (QTest::currentTestFailed())
        return;
    m_office->typeAtCaret(QStringLiteral("zz"));
    QCOMPARE(describe(m_office->runs()), describe(expected));
    // The user is told, in a notice: no box interrupts the work in the document.
    // What landed and what did not, in words: no command text.
    QTRY_COMPARE(notifier.notices.size(), 1);
    const QString notice = notifier.notices.at(0);
    QVERIFY2(notice.contains("The phrase was pasted. Switching ") && notice.contains(" was refused: ")
                 && !notice.contains("[Font"),
             qPrintable(notice));
    QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
}

void TestWriterGlyphet::pasteByHandKeepsTheExportFont()
{
    RecordingBoxes boxes;
    m_office->newDocument(QStringLiteral("Alpha "), 6);
    app::GlyphetApplication app({.messageBoxes = &boxes});
    startUp(app);
    // Nothing linked: Export leaves the phrase on the clipboard alone.
    app.glyphet().link()->close();
    for (int n : phraseKeys)
        app.glyphet().key(n)->click();
    // A byte above 0x7F as well, which a symbol face must get unmapped (mu, drawn as the face's 0xB5).
    app.glyphet().display()->textCursor().insertText(QStringLiteral("\u00b5"));
    app.glyphet().findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();

    // Writer's own paste, as Ctrl+V in its window does it.
    QVERIFY(m_office->dispatch(QStringLiteral(".uno:Paste")));
    QCOMPARE(describe(m_office->runs()),
             describe({{"Alpha ", documentFont, documentSize}, {typedPhrase + "\u00b5", exportFont, exportSize}}));
    QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
}

// Glyphet, minimised after Export, tells the user in one notice what failed and that the phrase
// is on the clipboard.
void TestWriterGlyphet::aReadOnlyDocumentGetsNothingAndTheUserIsTold()
{
    RecordingBoxes boxes;
    RecordingNotifier notifier;
    m_office->readOnlyDocument(QStringLiteral("Alpha beta"), 2);
    const QList<Run> before = m_office->runs();
    app::GlyphetApplication app({.messageBoxes = &boxes, .notifier = &notifier});
    startUp(app);
    exportPhrase(app);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(notifier.notices.size(), 1);
    QVERIFY2(notifier.notices.at(0).startsWith("Export did not reach the document|The document is open read-only. "
                                               "The phrase is on the clipboard: paste it by hand."),
             qPrintable(notifier.notices.at(0)));
    QTest::qWait(2 * exporting::ExportFailures::GatherMs);
    QCOMPARE(notifier.notices.size(), 1);
    QCOMPARE(describe(m_office->runs()), describe(before));
    QCOMPARE(QGuiApplication::clipboard()->text(), typedPhrase);
    QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
}

void TestWriterGlyphet::exportUnicodeLandsAsTheCharactersInTheExportFont_data()
{
    QTest::addColumn<bool>("byHand");
    QTest::newRow("over the link") << false;
    QTest::newRow("pasted by hand, from the RTF") << true;
}

// With Export Unicode characters on, the document holds the Greek letters the export font draws
// at the phrase's bytes, in that font.
void TestWriterGlyphet::exportUnicodeLandsAsTheCharactersInTheExportFont()
{
    QFETCH(bool, byHand);
    RecordingBoxes boxes;
    m_office->newDocument(QStringLiteral("Alpha "), 6);
    app::GlyphetApplication app({.messageBoxes = &boxes});
    // Ticked and left without Ok, so the settings file of the later cases stays as it is.
    startUp(app, [](preferences::TPreferences &prefs) {
        prefs.findChild<QCheckBox *>(QStringLiteral("ExportUnicodeCheckBox"))->click();
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(app.preferences().exportUnicode());
    if (byHand)
        app.glyphet().link()->close();
    else
        QVERIFY(app.glyphet().link()->isConnected());
    app.glyphet().setPhrase(QByteArrayLiteral("logoV"));

    auto *conversation = app.glyphet().link()->findChild<word_link::Conversation *>();
    QVERIFY(conversation);
    QSignalSpy answered(conversation, &word_link::Conversation::transactionComplete);
    app.glyphet().findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();
    if (byHand) {
        QVERIFY(m_office->dispatch(QStringLiteral(".uno:Paste")));
    } else {
        while (answered.count() < 3)
            QTest::qWait(50);
        m_office->typeAtCaret(QStringLiteral("zz"));
    }
    QList<Run> expected{{"Alpha ", documentFont, documentSize}, {"λογος", exportFont, exportSize}};
    if (!byHand)
        expected << Run{"zz", baseFont, baseSize};
    QCOMPARE(describe(m_office->runs()), describe(expected));
    QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
}

void TestWriterGlyphet::exportAndPaste(app::GlyphetApplication &app, const QString &byHand)
{
    auto *conversation = app.glyphet().link()->findChild<word_link::Conversation *>();
    QVERIFY(conversation);
    QSignalSpy answered(conversation, &word_link::Conversation::transactionComplete);
    app.glyphet().findChild<QPushButton *>(QStringLiteral("SendPhrase"))->click();
    if (byHand.isEmpty()) {
        while (answered.count() < 3)
            QTest::qWait(50);
        return;
    }
    // Writer takes the RTF over the HTML: for the HTML, the clipboard keeps the text and the HTML
    // alone. The office learns of the new content a moment later; a paste before that asks for
    // the RTF and stops at a message box.
    if (byHand == QLatin1String("text/html")) {
        const QMimeData *exported = QGuiApplication::clipboard()->mimeData();
        auto *mime = new QMimeData;
        mime->setText(exported->text());
        mime->setHtml(exported->html());
        QGuiApplication::clipboard()->setMimeData(mime);
        while (m_office->clipboardTypes().contains(QStringLiteral("text/rtf")))
            QTest::qWait(50);
    }
    QVERIFY(m_office->dispatch(QStringLiteral(".uno:Paste")));
}

void TestWriterGlyphet::layoutPhraseLandsAsItsCharactersInItsFace_data()
{
    QTest::addColumn<QString>("byHand");
    QTest::newRow("over the link") << QString();
    QTest::newRow("pasted by hand, from the RTF") << "text/rtf";
    QTest::newRow("pasted by hand, from the HTML") << "text/html";
}

// With a layout, the phrase is characters: a Greek word with its tonos and a Hebrew word land as
// those characters, in reading order, in the keyboard font, the Hebrew too (Writer keeps a face of
// its own for Hebrew and Arabic). What is typed after an export over the link, in either script,
// is in the base font.
void TestWriterGlyphet::layoutPhraseLandsAsItsCharactersInItsFace()
{
    QFETCH(QString, byHand);
    RecordingBoxes boxes;
    m_office->newDocument(QStringLiteral("Alpha "), 6);
    app::GlyphetApplication app({.messageBoxes = &boxes});
    startUp(app);
    if (QTest::currentTestFailed())
        return;
    if (!byHand.isEmpty())
        app.glyphet().link()->close();
    app.glyphet().setKeyboardFont(core::FontValue(baseFont, 16));
    board::TGlyphet &board = app.glyphet();
    board.setLayout(QStringLiteral("gr"));
    for (int n : {38, 39, 24, 34, 24, 17, 56}) // λ, the tonos, ο, γ, ο, ς, the space
        board.key(n)->click();
    board.setLayout(QStringLiteral("il"));
    for (int n : {30, 37, 22, 24}) // ש ל ו ם
        board.key(n)->click();
    const QString words = QStringLiteral("λόγος שלום");
    QCOMPARE(board.display()->toPlainText(), words);

    exportAndPaste(app, byHand);
    if (QTest::currentTestFailed())
        return;
    QList<Run> expected{{"Alpha ", documentFont, documentSize}, {words, baseFont, exportSize}};
    if (byHand.isEmpty()) {
        m_office->typeAtCaret(QStringLiteral("zzא"));
        expected << Run{"zzא", baseFont, baseSize};
    }
    QCOMPARE(describe(m_office->runs()), describe(expected));
    QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
}

void TestWriterGlyphet::autoCorrectLeavesAPasteByHandAlone_data()
{
    QTest::addColumn<QString>("byHand");
    QTest::newRow("from the RTF") << "text/rtf";
    QTest::newRow("from the HTML") << "text/html";
}

// A phrase pasted by hand is in no language, as one over the link is: typing on after it,
// AutoCorrect leaves it as exported ("i" would become "I").
void TestWriterGlyphet::autoCorrectLeavesAPasteByHandAlone()
{
    QFETCH(QString, byHand);
    RecordingBoxes boxes;
    m_office->newDocument(QStringLiteral("Then "), 5);
    app::GlyphetApplication app({.messageBoxes = &boxes});
    startUp(app);
    if (QTest::currentTestFailed())
        return;
    app.glyphet().link()->close();
    for (int n : {37, 30, 23, 56, 23}) // k a i, the space, i
        app.glyphet().key(n)->click();
    exportAndPaste(app, byHand);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_office->typeKeys(QStringLiteral(" end.")));
    QCOMPARE(m_office->text(), QStringLiteral("Then kai i end."));
    QVERIFY2(m_office->languages().startsWith(QStringLiteral("\"Then \" [en] | \"kai i")),
             qPrintable(m_office->languages()));
    QVERIFY(boxes.warnings.isEmpty() && boxes.errors.isEmpty());
}

QTEST_MAIN(TestWriterGlyphet)
#include "test_writer_glyphet.moc"
