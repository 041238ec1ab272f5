// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/glyphet_window.h"
#include "exporting/export_failures.h"
#include "support/fakes.h"
#include "text/link_contract.h"
#include "word_link/conversation.h"
#include "word_link/launcher.h"
#include "word_link/word_link.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <deque>

namespace {

// Answers connects from a script and records every call.
class FakeConversation : public word_link::Conversation
{
public:
    std::deque<std::optional<quint32>> answers; // one per connect; none left means refused
    QStringList connects;
    QList<QPair<QByteArray, quint32>> executes;
    bool acceptExecutes = true;
    int disconnects = 0;

    // Scripted reply of the service. The value handed back is the format that the link is then
    // expected to pass to execute; std::nullopt stands for a refused connect.
    std::optional<quint32> connectTo(const QString &service, const QString &topic) override
    {
        // Recorded before the answer is looked up, so a refused attempt counts too. An empty topic
        // leaves the separator at the end: "Winword|".
        connects.append(service + u'|' + topic);
        // A queued std::nullopt refuses as well, but uses up its place, so a script can refuse the
        // first connect and answer the second.
        if (answers.empty())
            return std::nullopt;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool execute(const QByteArray &data, quint32 format) override
    {
        // Kept even when acceptExecutes is false: the list shows what was sent, not what was
        // accepted.
        executes.append({data, format});
        return acceptExecutes;
    }
    // Counts without emitting disconnected(), which keeps an ending asked for by the link distinct
    // from one made by the service through endByService().
    void disconnectFromService() override { ++disconnects; }

    void endByService() { emit disconnected(); }
    // Stands for one answered command. An export of three commands needs three calls before it
    // counts as fully answered.
    void complete() { emit transactionComplete(); }
    void fail(const QByteArray &command, const char *failure)
    {
        // The reason is fixed here; a test that needs another one emits failed() on the
        // conversation itself.
        emit failed(command, QLatin1String(failure), QStringLiteral("because"));
    }
};

// Starts no process: it notes the command line, lets onStart change the scene, and reports the
// result set beforehand.
class FakeLauncher : public word_link::Launcher
{
public:
    // With this default, a test that sets nothing up sees an unanswered open end in failure after
    // a single connect.
    Result result = Result::NotFound;
    QStringList started;
    // Runs between the start and the second connect, as a program coming up would.
    std::function<void()> onStart;

    Result start(const QString &commandLine) override
    {
        started.append(commandLine);
        // Calling an empty std::function throws, and a test may leave onStart unset or reset it to
        // nullptr.
        if (onStart)
            onStart();
        return result;
    }
};

} // namespace

// Drives a real WordLink over the two fakes. Tests queue connect answers, call the link, then
// raise service signals on the fake conversation; results are read from the fakes' records, the
// link's own state or a recording notifier. Tests of late or gathered notices must let the event
// loop run before they look.
class TestWordLink : public QObject
{
    Q_OBJECT

    FakeConversation *conversation = nullptr;
    // The fixture owns both fakes and the link merely uses them, so they have to outlive it.
    FakeLauncher *launcher = nullptr;
    word_link::WordLink *link = nullptr;

    // Opens the link at the first attempt. It needs a closed link that still has its service name,
    // and an empty answer queue, since an older answer would be taken first. A failed QVERIFY
    // leaves this helper alone: the calling test runs on, though already marked as failed.
    void openConnected(quint32 format = 1)
    {
        conversation->answers.push_back(format);
        QVERIFY(link->open());
        QVERIFY(link->isConnected());
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so no queued
    // answer or recorded call carries over.
    void init()
    {
        conversation = new FakeConversation;
        launcher = new FakeLauncher;
        link = new word_link::WordLink(conversation, launcher);
    }

    void cleanup()
    {
        // The link goes first because destroying an open one still calls disconnectFromService()
        // on the conversation. Deleting a null link is harmless.
        delete link;
        delete launcher;
        delete conversation;
    }

    void startsClosedWithTheFixedNames()
    {
        QVERIFY(!link->isConnected());
        QCOMPARE(link->serviceName(), QStringLiteral("Winword"));
        QCOMPARE(link->topic(), QString());
        QCOMPARE(link->serviceApplication(), QString());
        QCOMPARE(link->objectName(), QStringLiteral("DdeClientConv1"));
        QVERIFY(conversation->connects.isEmpty());
    }

    void openConnectsOnceAndOnlyOnce()
    {
        openConnected();
        QCOMPARE(conversation->connects, QStringList{"Winword|"});
        QVERIFY(launcher->started.isEmpty());

        // This answer would let a second connect succeed, so the unchanged count shows that open()
        // on an open link returns false without trying.
        conversation->answers.push_back(1);
        QVERIFY(!link->open());
        QCOMPARE(conversation->connects.size(), 1);
        QVERIFY(link->isConnected());
    }

    void unansweredOpenStartsTheServiceApplication_data()
    {
        QTest::addColumn<QString>("serviceApplication");
        QTest::addColumn<word_link::Launcher::Result>("launchResult");
        QTest::addColumn<bool>("answersAfterStart");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<int>("connects");
        QTest::addColumn<bool>("opened");

        using enum word_link::Launcher::Result;
        // Columns after the row name: service application, launch result, whether an answer is
        // queued during the start, expected command line, expected connects, expected outcome.
        // With no service application the command line is the service name followed by a space. A
        // second connect is expected after Started alone.
        QTest::newRow("start-up, started, answers") << "" << Started << true << "Winword " << 2 << true;
        QTest::newRow("start-up, started, silent") << "" << Started << false << "Winword " << 2 << false;
        // An answer is queued here although the launch fails. Connects stays at 1, which shows
        // that the launch result, not the waiting answer, decides whether a second attempt is
        // made.
        QTest::newRow("start-up, no program") << "" << NotFound << true << "Winword " << 1 << false;
        QTest::newRow("start-up, start failed") << "" << Failed << true << "Winword " << 1 << false;
        QTest::newRow("Link command") << "word" << Started << true << "word" << 2 << true;
        QTest::newRow("Link command, start failed") << "word" << Failed << true << "word" << 1 << false;
    }

    void unansweredOpenStartsTheServiceApplication()
    {
        QFETCH(QString, serviceApplication);
        QFETCH(word_link::Launcher::Result, launchResult);
        QFETCH(bool, answersAfterStart);
        QFETCH(QString, commandLine);
        QFETCH(int, connects);
        QFETCH(bool, opened);

        link->setServiceApplication(serviceApplication);
        launcher->result = launchResult;
        // Captures locals by reference, so it may run only while this function does; open() below
        // is what triggers it.
        launcher->onStart = [&] {
            if (answersAfterStart)
                conversation->answers.push_back(7);
        };
        // Refuses the first connect. In the first row the start then queues 7, and the second
        // connect takes it; in the "silent" row the second connect finds the queue empty and is
        // refused.
        conversation->answers.push_back(std::nullopt);

        QCOMPARE(link->open(), opened);
        QCOMPARE(link->isConnected(), opened);
        QCOMPARE(launcher->started, QStringList{commandLine});
        QCOMPARE(conversation->connects.size(), connects);
        if (opened) {
            // The format must come from the connect that succeeded: the 7 queued during the start
            // has to arrive with the command.
            QVERIFY(link->execute("[EditPaste]"));
            QCOMPARE(conversation->executes.last().second, 7u);
        }
        QCOMPARE(link->serviceName(), QStringLiteral("Winword"));
    }

    void executeSendsTheCommandWithItsZero()
    {
        // On a link not yet opened the command is refused before it reaches the conversation.
        QVERIFY(!link->execute("[EditPaste]"));
        QVERIFY(conversation->executes.isEmpty());

        openConnected(5);
        QVERIFY(link->execute("[Font \"Symbol\",12]"));
        QVERIFY(link->execute("[EditPaste]"));
        // Explicit length, as the plain constructor would stop at the inner zero. The command is
        // expected to be cut there: "ab\0cd" goes out as the three bytes "ab\0".
        QVERIFY(link->execute(QByteArray("ab\0cd", 5)));
        QVERIFY(link->execute(QByteArray()));
        // Lengths include the closing zero: "[EditPaste]" has 11 characters and is sent as 12
        // bytes. An empty command is still sent, as a single zero byte. Each carries the format 5
        // from the connect.
        const QList<QPair<QByteArray, quint32>> expected{
            {QByteArray("[Font \"Symbol\",12]\0", 19), 5},
            {QByteArray("[EditPaste]\0", 12), 5},
            {QByteArray("ab\0", 3), 5},
            {QByteArray("\0", 1), 5},
        };
        QCOMPARE(conversation->executes, expected);
    }

    void refusedExecuteReturnsFalse()
    {
        openConnected();
        // A refusal by the service must not close the link: the same command goes through once the
        // service accepts again.
        conversation->acceptExecutes = false;
        QVERIFY(!link->execute("[EditPaste]"));
        conversation->acceptExecutes = true;
        QVERIFY(link->execute("[EditPaste]"));
    }

    void serviceEndingKeepsTheNames()
    {
        link->setServiceApplication("word");
        openConnected();
        QVERIFY(link->execute("[A]"));
        conversation->endByService();

        QVERIFY(!link->isConnected());
        QCOMPARE(link->serviceName(), QStringLiteral("Winword"));
        QCOMPARE(link->topic(), QString());
        QCOMPARE(link->serviceApplication(), QStringLiteral("word"));
        QVERIFY(!link->execute("[B]"));
        // The service has already ended the conversation, so the link must not disconnect it a
        // second time.
        QCOMPARE(conversation->disconnects, 0);

        // A repeated ending on a closed link is expected to change nothing; the names are kept, so
        // the next open works.
        conversation->endByService();
        openConnected();
        // One connect per opening. The refused execute in between has made no attempt of its own
        // by this point.
        QCOMPARE(conversation->connects.size(), 2);
        QVERIFY(link->execute("[B]"));
    }

    void closeEmptiesTheNamesSoOpenDoesNothing()
    {
        link->setServiceApplication("word");
        openConnected();
        link->close();
        QVERIFY(!link->isConnected());
        QCOMPARE(conversation->disconnects, 1);
        QCOMPARE(link->serviceName(), QString());
        QCOMPARE(link->topic(), QString());
        QCOMPARE(link->serviceApplication(), QStringLiteral("word"));

        // An answer is waiting, yet open() must fail without a connect or a launch: close()
        // emptied the service name, while the service application "word" stayed.
        conversation->answers.push_back(1);
        QVERIFY(!link->open());
        QCOMPARE(conversation->connects.size(), 1);
        QVERIFY(launcher->started.isEmpty());
        QVERIFY(!link->execute("[A]"));

        // Closing twice disconnects once.
        link->close();
        QCOMPARE(conversation->disconnects, 1);
    }

    void closeWithoutConversationOnlyEmptiesTheNames()
    {
        link->close();
        QCOMPARE(conversation->disconnects, 0);
        QCOMPARE(link->serviceName(), QString());
        QVERIFY(!link->open());
        QVERIFY(conversation->connects.isEmpty());
    }

    void reportsEachOpeningAndEnding()
    {
        QSignalSpy changed(link, &word_link::WordLink::connectedChanged);
        // Returns the values signalled since the last call and clears the spy, so each comparison
        // covers just the steps before it.
        const auto take = [&changed] {
            QList<bool> values;
            for (const QList<QVariant> &signal : std::as_const(changed))
                values << signal.at(0).toBool();
            changed.clear();
            return values;
        };

        // Nothing is queued and the launcher finds no program, so this open fails and must not
        // signal a change.
        QVERIFY(!link->open());
        QCOMPARE(take(), QList<bool>{});
        openConnected();
        QVERIFY(!link->open());
        QCOMPARE(take(), QList<bool>{true});
        conversation->endByService();
        conversation->endByService();
        QCOMPARE(take(), QList<bool>{false});
        openConnected();
        link->close();
        link->close();
        QCOMPARE(take(), (QList<bool>{true, false}));
    }

    // The Export button says what Export does now, as the link opens and closes.
    void exportButtonFollowsTheLink()
    {
        const QString unlinked =
            QStringLiteral("Copies the phrase to the clipboard (no word processor is linked; choose Link)");
        const QString linked = QStringLiteral("Copies the phrase and pastes it into the word processor");
        WindowStandIns standIns;
        // Tooltip and accessible description must agree, so that a screen reader tells the same as
        // the mouse pointer; the label stays "Export" in both states.
        const auto says = [](board::TGlyphet &window, const QString &text) {
            auto *exportButton = window.findChild<QPushButton *>(QStringLiteral("SendPhrase"));
            return exportButton->text() == QStringLiteral("Export") && exportButton->toolTip() == text
                && exportButton->accessibleDescription() == text;
        };
        {
            // Without a link argument the window must show the unlinked text. The block destroys
            // it before the next window is made.
            board::TGlyphet unlinkedWindow(standIns.dialogs(), standIns.options);
            QVERIFY(says(unlinkedWindow, unlinked));
        }

        // The window owns the link it is given; this one is open already.
        auto *owned = new word_link::WordLink(conversation, launcher);
        // This link shares the fake conversation with the fixture's own link, which stays closed
        // throughout this test.
        conversation->answers.push_back(1);
        QVERIFY(owned->open());
        {
            board::TGlyphet window(standIns.dialogs(), standIns.options, owned);
            QVERIFY(says(window, linked));
            conversation->endByService();
            QVERIFY(says(window, unlinked));
            conversation->answers.push_back(1);
            QVERIFY(owned->open());
            QVERIFY(says(window, linked));
            owned->close();
            QVERIFY(says(window, unlinked));
        }

        // Destroyed with a conversation open, the window hears nothing from its closing link.
        auto *closing = new word_link::WordLink(conversation, launcher);
        // Destroyed when the function returns, before cleanup() deletes the conversation that its
        // link still has to disconnect.
        board::TGlyphet window(standIns.dialogs(), standIns.options, closing);
        conversation->answers.push_back(1);
        QVERIFY(closing->open());
        QVERIFY(says(window, linked));
    }

    // What the service could not carry out reaches the user as one notice per export; a failure
    // of the conversation itself is told by the next Export only, which finds the link closed.
    void serviceFailuresAreToldOncePerExport()
    {
        RecordingNotifier notifier;
        // Declared after the notifier it points to, so it is destroyed first.
        exporting::ExportFailures failures(&notifier);
        connect(link, &word_link::WordLink::commandFailed, &failures, &exporting::ExportFailures::add);
        const QString clipboard = QStringLiteral("The phrase is on the clipboard: paste it by hand.");
        // Waits a gathering's time, then takes what was told.
        const auto told = [&notifier] {
            // Twice the gathering time, so an expected silence is a real one and not a notice
            // still on its way.
            QTest::qWait(exporting::ExportFailures::GatherMs * 2);
            return std::exchange(notifier.notices, {});
        };

        openConnected();
        // A read-only document refuses all three commands.
        for (const char *command : {"[Font \"a\",1]", "[EditPaste]", "[Font \"b\",2]"})
            conversation->fail(command, text::link_contract::failureReadOnly);
        // Joins the same gathering: four failures of two kinds become one notice, in which the
        // read-only sentence stands once.
        conversation->fail("[Font \"b\",x]", text::link_contract::failureRefused);
        QCOMPARE(told(),
                 QStringList("Export did not reach the document|The document is open read-only. The word "
                             "processor did not accept a font or a size from the Preferences. "
                             + clipboard));

        // The service cannot reach its word processor and ends the conversation: nothing yet.
        conversation->fail({}, text::link_contract::failureOtherSession);
        conversation->endByService();
        QCOMPARE(told(), QStringList());
        // One export's three commands, all refused by the closed link, must give one notice; a
        // further export is then silent.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!link->execute("[EditPaste]"));
        QCOMPARE(told().size(), 1);
        QVERIFY(!link->execute("[EditPaste]"));
        QCOMPARE(told(), QStringList());

        // Another kind, and failures after the link is closed, are told as they come or not at all.
        openConnected();
        // A failure name without a text of its own falls back to the general sentence.
        conversation->fail("[EditPaste]", "Unknown");
        QCOMPARE(told(),
                 QStringList("Export did not reach the document|The word processor could not carry the "
                             "export out. "
                             + clipboard));
        link->close();
        conversation->fail("[EditPaste]", text::link_contract::failureNoClipboard);
        QCOMPARE(told(), QStringList());
    }

    // A service that has answered nothing for a while (an office starting) is told once per wait:
    // an answer ends the wait, and a second export during it adds nothing.
    void aLateAnswerIsToldOnce()
    {
        RecordingNotifier notifier;
        exporting::ExportFailures failures(&notifier);
        connect(link, &word_link::WordLink::answerLate, &failures, &exporting::ExportFailures::tellLate);
        // Shortened to keep the test quick; the notice text says 2 s regardless. The waits of 300
        // ms below are well past it.
        link->setLateAnswerMs(100);
        const auto exportOnce = [this] {
            for (const char *command : {"[Font \"a\",1]", "[EditPaste]", "[Font \"b\",2]"})
                QVERIFY(link->execute(command));
        };
        openConnected();

        exportOnce();
        // One answer of three is enough to stop the notice, though two commands are still open.
        // The two calls further down settle those before the next export.
        conversation->complete();
        QTest::qWait(300);
        QCOMPARE(notifier.passing, QStringList());
        conversation->complete();
        conversation->complete();

        exportOnce();
        QTRY_COMPARE(notifier.passing,
                     QStringList("Export is on its way|The word processor has not answered for 2 s. The phrase will "
                                 "follow once it does."));
        exportOnce();
        QTest::qWait(300);
        QCOMPARE(notifier.passing.size(), 1);
        // Two exports of three commands are outstanding, hence six answers.
        for (int i = 0; i < 6; ++i)
            conversation->complete();
        // The next wait is a new one; a closed link waits for nothing.
        exportOnce();
        QTRY_COMPARE(notifier.passing.size(), 2);
        exportOnce();
        // Closes with commands unanswered; the count must stay at 2 after the wait.
        link->close();
        QTest::qWait(300);
        QCOMPARE(notifier.passing.size(), 2);
        QVERIFY(notifier.notices.isEmpty());
    }

    // A service Glyphet started is said to be starting until it first answers; one that was
    // running is said to be slow. A late notice goes once the commands have been answered
    // without a failure; with one, the failure takes its place.
    void aLateNoticeSaysWhatIsKnownAndGoesWhenThePhraseLands()
    {
        RecordingNotifier notifier;
        exporting::ExportFailures failures(&notifier);
        connect(link, &word_link::WordLink::commandSent, &failures, &exporting::ExportFailures::sent);
        connect(link, &word_link::WordLink::commandFailed, &failures, &exporting::ExportFailures::add);
        connect(link, &word_link::WordLink::answerLate, &failures, &exporting::ExportFailures::tellLate);
        connect(link, &word_link::WordLink::allAnswered, &failures, &exporting::ExportFailures::allAnswered);
        link->setLateAnswerMs(50);
        const QByteArrayList commands{"[Font \"a\",1]", "[EditPaste]", "[Font \"b\",2]"};
        const auto exportOnce = [&] {
            for (const QByteArray &command : commands)
                QVERIFY(link->execute(command));
        };
        // Nothing answers at first; the launcher starts the service, which then does.
        launcher->result = word_link::Launcher::Result::Started;
        // The queue is empty when open() first connects, so that attempt is refused; the start
        // queues 1 and the second connect takes it.
        launcher->onStart = [this] { conversation->answers.push_back(1); };
        QVERIFY(link->open());

        exportOnce();
        QTRY_COMPARE(notifier.passing.size(), 1);
        QVERIFY(notifier.passing.at(0).contains("is starting"));
        for (int i = 0; i < 3; ++i)
            conversation->complete();
        // With one notice shown so far, equal lists mean that exactly this notice was withdrawn
        // after the third answer.
        QTRY_COMPARE(notifier.withdrawn, notifier.numbers);

        // It has answered once: later it is only slow, and a refusal replaces that notice.
        exportOnce();
        QTRY_COMPARE(notifier.passing.size(), 2);
        QVERIFY(notifier.passing.at(1).contains("has not answered for 2 s"));
        // All three commands are answered before the failure is reported, so the late notice must
        // not be withdrawn at once on the last answer.
        conversation->complete();
        conversation->complete();
        conversation->complete();
        conversation->fail(commands.at(2), text::link_contract::failureRefused);
        QTRY_COMPARE(notifier.notices.size(), 1);
        // The failure is a third notice under the second one's number: it replaces the late notice
        // on screen. The withdrawn count therefore stays at 1.
        QCOMPARE(notifier.numbers.size(), 3);
        QCOMPARE(notifier.numbers.at(2), notifier.numbers.at(1));
        QCOMPARE(notifier.withdrawn.size(), 1);
        QVERIFY(notifier.numbers.at(1) != notifier.numbers.at(0));
    }

    // What landed is told apart from what did not, by where the failed command stood.
    void whatLandedIsTold_data()
    {
        QTest::addColumn<QByteArrayList>("failed");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("told");
        // The switch made before the paste and the one made after it. Only their place around
        // "[EditPaste]" tells "Switching to" from "Switching back to" in the expected texts.
        const QByteArray exportFont = "[Font \"Standard Symbols PS\",12]";
        const QByteArray baseFont = "[Font \"Liberation Serif\",abc]";
        QTest::newRow("switching back refused")
            << QByteArrayList{baseFont} << QStringLiteral("\"abc\" is not a size in points")
            << QStringLiteral("Export pasted the phrase, not all of its fonts|The phrase was pasted. Switching back to "
                              "Liberation Serif was refused: \"abc\" is not a size in points.");
        QTest::newRow("both switches refused")
            << QByteArrayList{exportFont, baseFont} << QString()
            << QStringLiteral("Export pasted the phrase, not all of its fonts|The phrase was pasted. Switching to "
                              "Standard Symbols PS was refused. Switching back to Liberation Serif was refused.");
        // As a server names them: the bytes sent, zero included.
        QTest::newRow("the paste too")
            << QByteArrayList{exportFont + '\0', QByteArray("[EditPaste]\0", 12)}
            << QStringLiteral("/build/office/source.cxx:12")
            << QStringLiteral("Export did not reach the document|The word processor did not accept a font or a size "
                              "from the Preferences. The phrase is on the clipboard: paste it by hand.");
    }

    void whatLandedIsTold()
    {
        // The commands are sent first so that their order is known, then the row's failures are
        // raised. In the first row only the third command fails, so the paste before it counts as
        // done and the notice says so.
        QFETCH(QByteArrayList, failed);
        QFETCH(QString, reason);
        QFETCH(QString, told);
        RecordingNotifier notifier;
        exporting::ExportFailures failures(&notifier);
        connect(link, &word_link::WordLink::commandSent, &failures, &exporting::ExportFailures::sent);
        connect(link, &word_link::WordLink::commandFailed, &failures, &exporting::ExportFailures::add);
        openConnected();
        for (const char *command :
             {"[Font \"Standard Symbols PS\",12]", "[EditPaste]", "[Font \"Liberation Serif\",abc]"})
            QVERIFY(link->execute(command));
        // Emitted directly because fail() cannot carry the row's reason. In the last row that
        // reason looks like a source file position, and the expected notice leaves it out.
        for (const QByteArray &command : failed)
            emit conversation->failed(command, QLatin1String(text::link_contract::failureRefused), reason);
        QTRY_COMPARE(notifier.notices, QStringList{told});
    }

    // A service that ends the conversation without a word (the word processor quit): the next
    // export says so, once, and starts it again as the first open does.
    void aClosedLinkIsToldAndStartedAgain()
    {
        RecordingNotifier notifier;
        exporting::ExportFailures failures(&notifier);
        connect(link, &word_link::WordLink::commandFailed, &failures, &exporting::ExportFailures::add);
        link->setServiceApplication(QStringLiteral("word"));
        openConnected();
        conversation->endByService();
        QVERIFY(!link->isConnected());

        launcher->result = word_link::Launcher::Result::Started;
        launcher->onStart = [this] { conversation->answers.push_back(1); };
        // All three return false, and the link comes back later by itself, as the event loop runs.
        // The three refusals must lead to a single start with "word".
        for (int i = 0; i < 3; ++i)
            QVERIFY(!link->execute("[EditPaste]"));
        QTRY_VERIFY(link->isConnected());
        QCOMPARE(launcher->started, QStringList{"word"});
        QTRY_COMPARE(notifier.notices,
                     QStringList{"Export did not reach the document|The word processor has "
                                 "closed. The phrase is on the clipboard."});

        // Ended again, and nothing can be started: that is told by the export after.
        conversation->endByService();
        launcher->result = word_link::Launcher::Result::NotFound;
        // No answer gets queued this time, and NotFound rules out a second connect.
        launcher->onStart = nullptr;
        QVERIFY(!link->execute("[EditPaste]"));
        QTRY_COMPARE(launcher->started.size(), 2);
        QTRY_COMPARE(notifier.notices.size(), 2);
        // The failed restart is told here, by the export that follows it; the next one stays
        // silent, and the start count of 2 shows that neither tried to launch again.
        QVERIFY(!link->execute("[EditPaste]"));
        QTRY_COMPARE(notifier.notices.size(), 3);
        QVERIFY(notifier.notices.at(2).contains("could not be reached or started"));
        QVERIFY(!link->execute("[EditPaste]"));
        QTest::qWait(2 * exporting::ExportFailures::GatherMs);
        QCOMPARE(notifier.notices.size(), 3);
        QCOMPARE(launcher->started.size(), 2);
    }

    void destructionEndsAnOpenConversation()
    {
        openConnected();
        delete link;
        // Keeps cleanup() from deleting the link twice.
        link = nullptr;
        QCOMPARE(conversation->disconnects, 1);
    }
};

// Supplies main() with an application object and its event loop, which the windows and the timed
// waits need.
QTEST_MAIN(TestWordLink)
#include "test_word_link.moc"
