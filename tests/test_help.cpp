// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/book_file.h"
#include "help/folded_text.h"
#include "help/help_book.h"
#include "help/help_search.h"
#include "help/help_service.h"
#include "help/help_window.h"
#include "help/outside_link.h"
#include "help/topic_view.h"
#include "help/viewer_state.h"
#include "platform/help_request.h"
#include "support/fakes.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrlQuery>

#include <tuple>

#include <sys/stat.h>

namespace {

// Tests help from both ends: the application's request for a viewer program, and the viewer window
// that finds, parses and shows a book. Window tests write a book to a temporary folder, open it by
// name, then drive the window through child widgets and actions looked up by object name, and
// compare the current topic, the text shown and the state of the controls. initTestCase has to run
// before any window is made, because it redirects the saved viewer state into the test's folder.
// Other tests check the folder search, text folding, links out of the book and calls arriving over
// the bus.
struct Request {
    QWidget *owner;
    QString helpFile;
    int command;
    quintptr data;
};

// Takes the place of the real viewer: each request is appended to a public list, in order, and no
// program is started.
class FakeHelpViewer final : public platform::HelpViewer
{
public:
    void request(QWidget *owner, const QString &helpFile, int command, quintptr data) override
    {
        requests.append({owner, helpFile, command, data});
    }
    QList<Request> requests;
};

// Creates the file or replaces its contents. Failure ends the whole run with qFatal, because a
// QVERIFY here would return from this helper alone and let the calling test go on without its
// file. With no permissions given, the file keeps those it was created with.
void writeFile(const QString &path, const QByteArray &text, QFile::Permissions permissions = {})
{
    QFile file(path);
    // A short write counts as failure too, so a test does not run on a truncated book.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    // Closing writes out the buffered bytes. It also matters for the program files made here:
    // Linux refuses to execute a file that is still open for writing.
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

// Each part serves a test: text before the first heading belongs to no topic, the first two
// headings carry their ids in braces, the third gets "third" from its title, the "#" line inside
// the code fence must not start a topic, and one link leads to an id that does not exist.
const QByteArray smallBook = R"(preamble, not shown

# Start here {#contents}
See [the second topic](#second).

# Second {#second}
Go on to [the third](#third), or [nowhere](#missing).

```
# not a topic
```

# Third
The end.
)";

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, holding Small.hlp, Caps.hlp and the viewer's saved state. It
    // is deleted with the test object.
    QTemporaryDir temp;

    // Writes the book anew each time, so that a test does not depend on an earlier one having run.
    // The window stays the caller's; the pointer returned is to that same window.
    help::HelpWindow *openSmallBook(help::HelpWindow &window)
    {
        writeFile(temp.filePath(QStringLiteral("Small.hlp")), smallBook);
        window.openBook(QStringLiteral("Small.hlp"), {temp.path()});
        return &window;
    }

    // Triggers an action by its object name, as its menu entry or shortcut would. It checks that
    // the action is enabled first, since triggering a disabled action does nothing and the test
    // would fail later for a less obvious reason.
    static void click(help::HelpWindow &window, const char *action)
    {
        auto *a = window.findChild<QAction *>(QLatin1String(action));
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        a->trigger();
    }

    // The view is looked up on each call; the result is null if the window has no child of that
    // name.
    static QTextBrowser *view(help::HelpWindow &window)
    {
        return window.findChild<QTextBrowser *>(QStringLiteral("topicView"));
    }

private Q_SLOTS:
    // The viewer's state goes to a folder of the test's own; a topic is read as the program's
    // start-up has it read.
    void initTestCase()
    {
        // This must come before the first HelpWindow, so that window sizes are read from and saved
        // to the temporary folder and not the user's own. windowFitsItsScreenAndKeepsItsSize
        // checks that the path was taken up.
        qputenv("XDG_STATE_HOME", temp.filePath(QStringLiteral("state")).toLocal8Bit());
        // Qt caches the accessible interface of an object once it has been asked for, so the
        // factory has to be installed before any topic view is queried.
        QAccessible::installFactory(help::TopicView::accessibleInterface);
    }

    // A second request is passed on like the first: nothing on the asking side remembers that help
    // was already shown.
    void helpCommandAsksForTheContentsEveryTime()
    {
        FakeHelpViewer fake;
        QWidget owner;
        platform::requestHelpContents(fake, &owner);
        platform::requestHelpContents(fake, &owner);
        QCOMPARE(fake.requests.size(), 2);
        for (const Request &r : fake.requests) {
            QCOMPARE(r.owner, &owner);
            QCOMPARE(r.helpFile, QStringLiteral("Glyphet.hlp"));
            QCOMPARE(r.command, 3);
            QCOMPARE(r.data, quintptr(0));
        }
    }

    void viewerProgramIsFoundBesideTheAppThenOnPath()
    {
        QTemporaryDir appDir, pathDir, emptyDir;
        const QString onPath = pathDir.filePath(QStringLiteral("glyphet-help"));
        writeFile(onPath, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray oldPath = qgetenv("PATH");
        // The two useful entries stand among a relative one and an empty one, and the
        // application's folder comes last. The expected list drops the first two kinds, puts the
        // application's folder in front and does not repeat it.
        qputenv("PATH", "relative:" + pathDir.path().toLocal8Bit() + "::" + appDir.path().toLocal8Bit());
        QCOMPARE(platform::helpProgramFolders(appDir.path()), (QStringList{appDir.path(), pathDir.path()}));

        // The application's folder holds no such program yet, so the search goes on to the folder
        // from PATH.
        QCOMPARE(platform::findHelpProgram(platform::helpProgramFolders(appDir.path())), onPath);
        // A file that cannot be run does not count.
        const QString beside = appDir.filePath(QStringLiteral("glyphet-help"));
        writeFile(beside, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(platform::findHelpProgram(platform::helpProgramFolders(appDir.path())), onPath);
        // The execute permission is all that changes, and now the program beside the application
        // wins over the one on PATH.
        QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(platform::findHelpProgram(platform::helpProgramFolders(appDir.path())), beside);

        // The application's folder and PATH are now the same empty folder, so nothing is found and
        // the result is an empty string.
        qputenv("PATH", emptyDir.path().toLocal8Bit());
        QCOMPARE(platform::findHelpProgram(platform::helpProgramFolders(emptyDir.path())), QString());
        qputenv("PATH", oldPath);
    }

    void helpThatCannotStartTheViewerSaysSo_data()
    {
        QTest::addColumn<QByteArray>("program"); // what PATH offers as glyphet-help; empty: nothing
        QTest::addColumn<QString>("says");
        QTest::newRow("not found") << QByteArray()
                                   << QStringLiteral(
                                          "was not found, so Help cannot be shown.\n\nGlyphet looked for it in:\n");
        // The file has execute permission, so the search accepts it, but its contents are neither
        // a program nor a script with a #! line, so starting it fails. The expected text stops at
        // the bracket and leaves the reason that follows open.
        QTest::newRow("cannot be run") << QByteArray("not a program\n") << QStringLiteral("could not be started (");
    }

    void helpThatCannotStartTheViewerSaysSo()
    {
        QFETCH(QByteArray, program);
        QFETCH(QString, says);
        QTemporaryDir pathDir;
        // In the "not found" row the folder stays empty.
        if (!program.isEmpty())
            writeFile(pathDir.filePath(QStringLiteral("glyphet-help")), program,
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray oldPath = qgetenv("PATH");
        // PATH is cut down to the test's folder, so that a viewer installed on the machine cannot
        // be found and started.
        qputenv("PATH", pathDir.path().toLocal8Bit());
        // Warnings are collected here instead of being shown, as a message box would wait for
        // someone to close it.
        RecordingBoxes boxes;
        platform::ProgramHelpViewer viewer(boxes);
        QWidget owner;
        platform::requestHelpContents(viewer, &owner);
        // PATH is put back before the checks, because a failing check returns from the test at
        // once.
        qputenv("PATH", oldPath);

        QCOMPARE(boxes.warnings.size(), 1);
        const QString text = boxes.warnings.first();
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("glyphet-help")), qPrintable(text));
        if (program.isEmpty()) {
            // The message lists the folders one to a line, in search order: the application's
            // folder is followed by a line break, and the folder from PATH ends the text.
            QVERIFY2(text.contains(QCoreApplication::applicationDirPath() + QLatin1Char('\n')), qPrintable(text));
            QVERIFY2(text.endsWith(pathDir.path()), qPrintable(text));
        }
    }

    void searchFolders_data()
    {
        QTest::addColumn<QString>("xdgDataDirs");
        QTest::addColumn<QStringList>("expected");
        // With the variable unset, the data folders are the standard ones, /usr/local/share and
        // /usr/share. The program's own folder and its installed data folder come before them.
        QTest::newRow("default data dirs")
            << QString()
            << QStringList{"/opt/g/bin", "/opt/g/share/glyphet", "/usr/local/share/glyphet", "/usr/share/glyphet"};
        // Of the four entries two remain. "/a/" loses its trailing slash before the subfolder is
        // added, giving /a/glyphet and not /a//glyphet.
        QTest::newRow("relative and empty entries skipped")
            << QStringLiteral("/a/:relative::/b")
            << QStringList{"/opt/g/bin", "/opt/g/share/glyphet", "/a/glyphet", "/b/glyphet"};
        // "/opt/g/share" becomes /opt/g/share/glyphet, which is already listed as the installed
        // data folder, and the second "/a" adds nothing. The first occurrence keeps its place.
        QTest::newRow("repeats listed once")
            << QStringLiteral("/opt/g/share:/a:/a") << QStringList{"/opt/g/bin", "/opt/g/share/glyphet", "/a/glyphet"};
    }

    void searchFolders()
    {
        QFETCH(QString, xdgDataDirs);
        QFETCH(QStringList, expected);
        // Everything the result depends on is passed in, so this test does not touch the
        // environment; the next one covers the variable itself.
        QCOMPARE(help::help_search::folders(QStringLiteral("/opt/g/bin"), QStringLiteral("/opt/g/share/glyphet"),
                                            xdgDataDirs),
                 expected);
    }

    void defaultFoldersFollowTheEnvironment()
    {
        const QByteArray old = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", "/first:/second");
        const QStringList folders = help::help_search::defaultFolders();
        // The variable is set back as soon as the list has been taken, before a failing check can
        // leave the test.
        qputenv("XDG_DATA_DIRS", old);
        QCOMPARE(folders.first(), QCoreApplication::applicationDirPath());
        QVERIFY(folders.size() >= 4);
        // The ends of the list are compared and the middle is not, as the installed data folder
        // depends on how the program was built and placed.
        QCOMPARE(folders.mid(folders.size() - 2), (QStringList{"/first/glyphet", "/second/glyphet"}));
    }

    // The book is written to the last folder first and then to an earlier one, so the answer has
    // to move forward: nothing, then c, then b. That shows that folder order decides and not which
    // file happens to exist.
    void bookIsFoundInTheFirstFolderThatHasIt()
    {
        QTemporaryDir a, b, c;
        const QStringList folders{a.path(), b.path(), c.path()};
        QCOMPARE(help::help_search::find(QStringLiteral("Glyphet.hlp"), folders), QString());
        writeFile(c.filePath(QStringLiteral("Glyphet.hlp")), "# C");
        QCOMPARE(help::help_search::find(QStringLiteral("Glyphet.hlp"), folders),
                 c.filePath(QStringLiteral("Glyphet.hlp")));
        writeFile(b.filePath(QStringLiteral("Glyphet.hlp")), "# B");
        QCOMPARE(help::help_search::find(QStringLiteral("Glyphet.hlp"), folders),
                 b.filePath(QStringLiteral("Glyphet.hlp")));
        // A folder of that name is no book.
        QVERIFY(QDir(a.path()).mkdir(QStringLiteral("Glyphet.hlp")));
        QCOMPARE(help::help_search::find(QStringLiteral("Glyphet.hlp"), folders),
                 b.filePath(QStringLiteral("Glyphet.hlp")));
        // A path is taken as it stands, not looked for.
        QCOMPARE(help::help_search::find(c.filePath(QStringLiteral("Glyphet.hlp")), folders),
                 c.filePath(QStringLiteral("Glyphet.hlp")));
        // A full path to a file that does not exist gives an empty result, although a book could
        // be looked for by its bare name in the same folders.
        QCOMPARE(help::help_search::find(c.filePath(QStringLiteral("Other.hlp")), folders), QString());
    }

    void translatedBookIsFoundBeforeTheBookInItsFolder()
    {
        // Each language gives its full name, then shorter ones with the last part cut off:
        // zh-Hant-TW gives zh_Hant_TW, zh_Hant and zh. Hyphens become underscores. "el" adds
        // nothing after el-GR has already given it, "C" has no translation, and the plain name
        // comes last as the fallback.
        QCOMPARE(help::help_search::translatedNames(QStringLiteral("Glyphet.hlp"), {"el-GR", "el", "C", "zh-Hant-TW"}),
                 (QStringList{"Glyphet.el_GR.hlp", "Glyphet.el.hlp", "Glyphet.zh_Hant_TW.hlp", "Glyphet.zh_Hant.hlp",
                              "Glyphet.zh.hlp", "Glyphet.hlp"}));

        QTemporaryDir first, second;
        const QStringList folders{first.path(), second.path()};
        const QStringList greek{QStringLiteral("el-GR")};
        writeFile(second.filePath(QStringLiteral("Glyphet.hlp")), "# English");
        writeFile(second.filePath(QStringLiteral("Glyphet.el.hlp")), "# Greek");
        // Both books lie in the second folder, so the language decides between them.
        QCOMPARE(help::help_search::find(QStringLiteral("Glyphet.hlp"), folders, greek),
                 second.filePath(QStringLiteral("Glyphet.el.hlp")));
        // There is no German book, so the search falls back to the plain name.
        QCOMPARE(help::help_search::find(QStringLiteral("Glyphet.hlp"), folders, {"de-DE"}),
                 second.filePath(QStringLiteral("Glyphet.hlp")));
        // Without a list of languages the Greek book is passed over, even though it is there.
        QCOMPARE(help::help_search::find(QStringLiteral("Glyphet.hlp"), folders),
                 second.filePath(QStringLiteral("Glyphet.hlp")));
        // The folders keep their order: a book in an earlier one wins over a later translation.
        writeFile(first.filePath(QStringLiteral("Glyphet.hlp")), "# Earlier");
        // Every name is tried in one folder before the next folder is looked at. The first folder
        // has just the plain book, and that is enough to end the search there.
        QCOMPARE(help::help_search::find(QStringLiteral("Glyphet.hlp"), folders, greek),
                 first.filePath(QStringLiteral("Glyphet.hlp")));
        // A path is the book asked for, whatever the language.
        QCOMPARE(help::help_search::find(second.filePath(QStringLiteral("Glyphet.hlp")), folders, greek),
                 second.filePath(QStringLiteral("Glyphet.hlp")));

        // The window reads the reader's languages from the locale.
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        help::HelpWindow window;
        window.openBook(QStringLiteral("Glyphet.hlp"), {second.path()});
        // The default locale is process-wide. It is set to C before the check, so that windows in
        // later tests look for the plain book even if this check fails.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(window.bookPath(), second.filePath(QStringLiteral("Glyphet.el.hlp")));
    }

    void bookSplitsIntoTopics()
    {
        // The book is parsed with Windows line ends, so a carriage return must not end up in an id
        // or title or keep a heading from being recognised.
        const help::HelpBook book =
            help::HelpBook::parse(QString::fromUtf8(smallBook).replace(QLatin1String("\n"), QLatin1String("\r\n")));
        // Three topics and not four: the "#" line inside the code fence stays part of the second
        // topic's text.
        QCOMPARE(book.topics().size(), 3);
        QCOMPARE(book.contents()->id, QStringLiteral("contents"));
        QCOMPARE(book.contents()->title, QStringLiteral("Start here"));
        QVERIFY(!book.contents()->markdown.contains(QLatin1String("preamble")));
        QVERIFY(!book.contents()->markdown.contains(QLatin1String("{#")));
        QVERIFY(book.find(QStringLiteral("second"))->markdown.contains(QLatin1String("# not a topic")));
        // This heading has no id in braces, so its id is made from the title. The next check shows
        // the rule: lower case, spaces turned into hyphens, punctuation dropped.
        QCOMPARE(book.topics().at(2).id, QStringLiteral("third"));
        QCOMPARE(help::HelpBook::idFromTitle(QStringLiteral("Fonts and sizes!")), QStringLiteral("fonts-and-sizes"));
        // A heading needs a space after the "#". Text with no heading gives an empty book.
        QVERIFY(help::HelpBook::parse(QStringLiteral("no heading here\n#not one either")).isEmpty());
    }

    // A topic past the caps on its length or its links is not imported but named as too long;
    // an overlong "#" line is no heading. The time is measured by bench_help.
    void topicsPastTheCapsAreNotShown()
    {
        // The second "#" line is two characters over the heading limit, because the mark and the
        // space count as well. It must therefore stay in the text of Short and not start a topic.
        QByteArray book = "# Short\nA short topic.\n# " + QByteArray(help::HelpBook::maxHeadingLength, 'x') + "\n";
        book += "# Long\n";
        // The whole book is grown to twice the topic limit, so that Long is still over it once the
        // short topic in front is taken off.
        while (book.size() < 2 * help::HelpBook::maxTopicLength)
            book += "Words and words.\n";
        book += "# Linky\n";
        // The loop runs up to and including the limit, which makes one link too many.
        for (int i = 0; i <= help::HelpBook::maxTopicLinks; ++i)
            book += "[l](#short)";
        book += "\n# Last\nThe end.\n";
        writeFile(temp.filePath(QStringLiteral("Caps.hlp")), book);
        help::HelpWindow window;
        window.openBook(QStringLiteral("Caps.hlp"), {temp.path()});
        auto *list = window.findChild<QListWidget *>(QStringLiteral("topicList"));
        // Short, Long, Linky and Last. The overlong line adds no entry, and the topics past a
        // limit are still listed.
        QCOMPARE(list->count(), 4);
        // The overlong line is shown within Short. It starts no topic, but the Markdown import
        // still strips its "#", so the letters follow directly on the line before.
        QVERIFY(view(window)->toPlainText().contains(QLatin1String("A short topic.\nxxx")));
        for (const auto &[id, title, tooLong] : {std::tuple{"long", "Long", true}, std::tuple{"linky", "Linky", true},
                                                 std::tuple{"last", "Last", false}}) {
            // Showing a topic past the limits succeeds: the reader gets its title and a notice in
            // place of its text.
            QVERIFY(window.showTopic(QLatin1String(id)));
            const QString text = view(window)->toPlainText();
            QVERIFY2(text.startsWith(QLatin1String(title)), qPrintable(text.left(80)));
            QCOMPARE(text.contains(QLatin1String("This topic is too long to show.")), tooLong);
            // The length proves that the long text was really left out and not just placed after
            // the notice. Last follows the two long topics and must be shown as normal.
            QCOMPARE(text.size() < 100, true);
        }
    }

    void opensAtTheContentsAndFollowsLinks()
    {
        help::HelpWindow window;
        openSmallBook(window);
        QCOMPARE(window.currentTopic(), QStringLiteral("contents"));
        QVERIFY(view(window)->toPlainText().contains(QLatin1String("See the second topic")));
        // The window title is made of the topic's title and the viewer's name.
        QCOMPARE(window.windowTitle(), QStringLiteral("Start here - Glyphet Help"));
        auto *list = window.findChild<QListWidget *>(QStringLiteral("topicList"));
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentRow(), 0);

        // Emitting the signal takes the same path as a click on the link, without having to find
        // where the link was drawn.
        emit view(window)->anchorClicked(QUrl(QStringLiteral("#second")));
        QCOMPARE(window.currentTopic(), QStringLiteral("second"));
        QVERIFY(view(window)->toPlainText().contains(QLatin1String("Go on to the third")));
        // The list follows the view when a link is used. Further down the list is changed instead,
        // and the view has to follow it.
        QCOMPARE(list->currentRow(), 1);

        // A link to no topic, or out of the book, leaves the reader where they are.
        emit view(window)->anchorClicked(QUrl(QStringLiteral("#missing")));
        emit view(window)->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        QCOMPARE(window.currentTopic(), QStringLiteral("second"));

        // Choosing a row is enough to show its topic, with no click or Enter needed.
        list->setCurrentRow(2);
        QCOMPARE(window.currentTopic(), QStringLiteral("third"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Third - Glyphet Help"));
    }

    void findBarFindsInTheTopicAndWrapsRound()
    {
        help::HelpWindow window;
        openSmallBook(window);
        window.show();
        // Keyboard focus is given within an active window; without this wait focusWidget() below
        // could still be null.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        emit view(window)->anchorClicked(QUrl(QStringLiteral("#second")));
        click(window, "findAction");
        auto *bar = window.findChild<QWidget *>(QStringLiteral("findBar"));
        auto *text = window.findChild<QLineEdit *>(QStringLiteral("findText"));
        QVERIFY(bar->isVisible());
        // Opening the bar puts the cursor in its text box, so the reader can type at once.
        QCOMPARE(QApplication::focusWidget(), text);

        // "o" stands in "Go", "on", "to" and "nowhere": typed, the first; Enter, the next ones,
        // round to the first again; Shift+Enter back to the last.
        QTest::keyClicks(text, QStringLiteral("O"));
        // The cursor is fetched anew on each call, because textCursor() returns a copy that does
        // not follow later moves.
        const auto selectedAt = [&] { return view(window)->textCursor().selectionStart(); };
        const QString shown = view(window)->toPlainText();
        // The places to expect are worked out from the text as shown, without regard to case since
        // a capital O is typed. Rewording the small book therefore does not break the test.
        QList<int> places;
        for (int at = shown.indexOf(QLatin1Char('o'), 0, Qt::CaseInsensitive); at >= 0;
             at = shown.indexOf(QLatin1Char('o'), at + 1, Qt::CaseInsensitive))
            places << at;
        // With three places or more, the next, the last and the first are all different, so a step
        // in the wrong direction shows.
        QVERIFY(places.size() > 2);
        QCOMPARE(selectedAt(), places.first());
        // A screen reader is told which place of how many, as the description of the box.
        const auto told = [&] { return QAccessible::queryAccessibleInterface(text)->text(QAccessible::Description); };
        QCOMPARE(told(), QStringLiteral("1 of %1").arg(places.size()));
        // Enter moves on from the current match. Typing already selected the first place, so this
        // press reaches the second.
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(selectedAt(), places.at(1));
        QCOMPARE(told(), QStringLiteral("2 of %1").arg(places.size()));
        // One press less than there are places. With five places the search stands at the second,
        // three presses reach the fifth, and the fourth wraps round to the first.
        for (int i = 2; i <= places.size(); ++i)
            QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(selectedAt(), places.first());
        // Going back from the first place wraps round the other way.
        QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(selectedAt(), places.last());

        // The letters are added to the O already in the box, so the text looked for is "Ozzz",
        // which the topic does not hold.
        QTest::keyClicks(text, QStringLiteral("zzz"));
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("notFound"))->isVisible());
        QCOMPARE(told(), QStringLiteral("Not found"));
        // Escape in the text box closes the whole bar.
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
    }

    // What a screen reader meets: the topic as a document named by its title, whose text it
    // reads; the named list of topics; the clear buttons of both search boxes.
    void theViewerIsReadAsAScreenReaderDoes()
    {
        help::HelpWindow window;
        openSmallBook(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        emit view(window)->anchorClicked(QUrl(QStringLiteral("#second")));
        auto *list = window.findChild<QListWidget *>(QStringLiteral("topicList"));
        // This goes through the factory that initTestCase installed. The interface belongs to Qt's
        // accessibility cache and must not be deleted here.
        QAccessibleInterface *topic = QAccessible::queryAccessibleInterface(view(window));
        QCOMPARE(topic->role(), QAccessible::Document);
        // The document is named by its topic and not by the widget, so the name changes as the
        // reader moves to another topic.
        QCOMPARE(topic->text(QAccessible::Name), list->currentItem()->text());
        QVERIFY(topic->state().readOnly);
        QVERIFY(!topic->state().editable);
        QAccessibleTextInterface *text = topic->textInterface();
        QVERIFY(text);
        // The range from 0 to the character count must give the whole text, exactly as the view
        // shows it.
        QCOMPARE(text->text(0, text->characterCount()), view(window)->toPlainText());
        QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), QStringLiteral("Topics"));

        // The find bar is opened first because one of the two boxes checked below lies in it.
        click(window, "findAction");
        const std::pair<const char *, QString> boxes[] = {{"searchBox", QStringLiteral("Clear the search")},
                                                          {"findText", QStringLiteral("Clear the text to find")}};
        for (const auto &[box, name] : boxes) {
            auto *edit = window.findChild<QLineEdit *>(QLatin1String(box));
            edit->setText(QStringLiteral("o"));
            const QList<QToolButton *> buttons = edit->findChildren<QToolButton *>();
            // The clear button is the one tool button in the box, which makes it certain that
            // first() is the button meant.
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(QAccessible::queryAccessibleInterface(buttons.first())->text(QAccessible::Name), name);
        }
    }

    // Places are in the text's own characters, whatever folding made of them.
    void foldedFindGivesPlacesInTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        const QString font = QStringLiteral("Η Γραμματοσειρά");
        // Counting from 0, Η is at 0, Γ at 2 and σ at 10. The five letters from there match
        // although case and the accent on the last differ.
        QTest::newRow("accent in the text") << font << QStringLiteral("ΣΕΙΡΑ") << 0 << false << 10 << 5;
        QTest::newRow("accent in the query")
            << QStringLiteral("the end") << QStringLiteral("énd") << 0 << false << 4 << 3;
        // The accent is a character of its own after the e. The four letters typed match five
        // characters, so that a selection does not cut the accent off its letter.
        QTest::newRow("a mark of its own goes with its letter")
            << QStringLiteral("cafe\u0301 x") << QStringLiteral("cafe") << 0 << false << 0 << 5;
        // The ligature is one character at place 2 that folds to two letters. "fine" has four
        // letters, but the match covers three characters of the text.
        QTest::newRow("a ligature") << QStringLiteral("a \uFB01ne day") << QStringLiteral("fine") << 0 << false << 2
                                    << 3;
        // X stands at places 1 and 3. Searching forwards from 2 skips the first and finds the
        // second.
        QTest::newRow("from a place") << QStringLiteral("aXbXc") << QStringLiteral("x") << 2 << false << 3 << 1;
        // Searching backwards from 3, the X at that very place does not count, so repeated
        // searches move on and do not stay on one match.
        QTest::newRow("backwards before a place")
            << QStringLiteral("aXbXc") << QStringLiteral("x") << 3 << true << 1 << 1;
        QTest::newRow("not there") << font << QStringLiteral("z") << 0 << false << -1 << 0;
        // An empty query matches nothing, rather than matching with no length at the start.
        QTest::newRow("nothing wanted") << font << QString() << 0 << false << -1 << 0;
    }

    void foldedFindGivesPlacesInTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, wanted);
        QFETCH(int, from);
        QFETCH(bool, backwards);
        QFETCH(int, start);
        QFETCH(int, length);
        // Positions and lengths are narrowed to int because QCOMPARE needs both sides to be of one
        // type and the columns are int.
        const help::folded_text::Place place = help::folded_text::find(text, wanted, from, backwards);
        QCOMPARE(int(place.start), start);
        QCOMPARE(int(place.length), length);
    }

    void searchOverAllTopics_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("topics");
        const QString contents = QStringLiteral("contents"), second = QStringLiteral("second"),
                      third = QStringLiteral("third");
        // A query of spaces holds no words and so hides no topic.
        QTest::newRow("no words") << QStringLiteral("  ") << QStringList{contents, second, third};
        // The word is the title of one topic and part of a link's text in the other, and both
        // count.
        QTest::newRow("a title and a link's text") << QStringLiteral("second") << QStringList{contents, second};
        // All the words must stand in the same topic. Third has its name as its title but no "go",
        // so it is left out.
        QTest::newRow("every word") << QStringLiteral("go third") << QStringList{second};
        // Words are folded on both sides, so case and accents in the query make no difference.
        QTest::newRow("case and accents aside") << QStringLiteral("THÉ ÉND") << QStringList{third};
        // "missing" occurs in the book as the target of a link, which the reader does not see, so
        // no topic is found.
        QTest::newRow("a link's target is not text") << QStringLiteral("missing") << QStringList{};
        QTest::newRow("code is text") << QStringLiteral("not a topic") << QStringList{second};
    }

    void searchOverAllTopics()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, topics);
        help::HelpWindow window;
        openSmallBook(window);
        auto *box = window.findChild<QLineEdit *>(QStringLiteral("searchBox"));
        auto *list = window.findChild<QListWidget *>(QStringLiteral("topicList"));
        box->setText(query);
        QStringList shown;
        // The search hides rows instead of removing them, so the visible ones have to be picked
        // out. Each row carries its topic's id as user data, and rows keep the order of the book.
        for (int row = 0; row < list->count(); ++row) {
            if (!list->item(row)->isHidden())
                shown << list->item(row)->data(Qt::UserRole).toString();
        }
        QCOMPARE(shown, topics);
        // How many topics were found is the description of the box and of the list.
        const QString said = box->accessibleDescription();
        // Box and list carry the same message, so a screen reader meets it wherever the focus is.
        QCOMPARE(list->accessibleDescription(), said);
        // Without a query there is nothing to report, and the description must be empty and not
        // give the number of all topics.
        if (query.trimmed().isEmpty())
            QCOMPARE(said, QString());
        else if (topics.isEmpty())
            QCOMPARE(said, QStringLiteral("No topic holds \"%1\".").arg(query.trimmed()));
        else
            QCOMPARE(said,
                     topics.size() == 1 ? QStringLiteral("1 topic found")
                                        : QStringLiteral("%1 topics found").arg(topics.size()));
        // With no topic found there is nothing for Enter to show.
        if (topics.isEmpty())
            return;
        // Enter shows the first topic found, with the query's first word found in it.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(window.currentTopic(), topics.first());
        // Runs of spaces are collapsed before the first word is cut out. For a blank query the
        // word is empty: Enter still shows the first topic, but no selection is expected.
        const QString first = query.simplified().section(QLatin1Char(' '), 0, 0);
        // Both sides are folded before comparing, since the selection has the spelling of the
        // text: the query THÉ selects "The".
        if (!first.isEmpty())
            QCOMPARE(help::folded_text::folded(view(window)->textCursor().selectedText()),
                     help::folded_text::folded(first));
    }

    void windowFitsItsScreenAndKeepsItsSize()
    {
        // The frame's margins are taken off the screen first: 800 - 8 - 8 leaves 784 and 500 - 36
        // - 8 leaves 456. The wanted 920 by 680 is larger both ways and is cut to that.
        QCOMPARE(help::viewer_state::openingSize(QSize(920, 680), QSize(800, 500), QMargins(8, 36, 8, 8)),
                 QSize(784, 456));
        // A size that fits is kept as it is and not enlarged to fill the screen.
        QCOMPARE(help::viewer_state::openingSize(QSize(600, 400), QSize(1600, 1000), QMargins(8, 36, 8, 8)),
                 QSize(600, 400));
        // Other tests open windows as well, so any saved size is removed to make the first window
        // here open at its default.
        QFile::remove(help::viewer_state::filePath());
        const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
        {
            // This window lives in a block of its own, so that it is closed and destroyed before
            // the next one reads the saved size.
            help::HelpWindow window;
            QVERIFY(window.width() <= area.width() && window.height() <= area.height());
            window.show();
            window.resize(500, 350);
            window.close();
        }
        // Confirms that the state file lies in the test's folder, where initTestCase pointed it.
        QVERIFY(help::viewer_state::filePath().startsWith(temp.path()));
        help::HelpWindow again;
        QCOMPARE(again.size(), QSize(500, 350));
        // A saved size larger than the screen is made to fit it again.
        help::viewer_state::saveSize(area * 2);
        help::HelpWindow large;
        // The window is smaller than the screen and not equal to it, because room for the frame is
        // taken off as well.
        QVERIFY(large.width() < area.width() && large.height() < area.height());
    }

    void backAndForward()
    {
        help::HelpWindow window;
        openSmallBook(window);
        auto *back = window.findChild<QAction *>(QStringLiteral("backAction"));
        auto *forward = window.findChild<QAction *>(QStringLiteral("forwardAction"));
        // Showing the first topic leaves nothing to go back to, so both actions start out
        // disabled.
        QVERIFY(!back->isEnabled());
        QVERIFY(!forward->isEnabled());
        window.showTopic(QStringLiteral("second"));
        // The history is now contents, second, third, with the reader at its end.
        window.showTopic(QStringLiteral("third"));

        click(window, "backAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("second"));
        click(window, "backAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("contents"));
        // At the oldest topic Back must switch itself off.
        QVERIFY(!back->isEnabled());
        click(window, "forwardAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("second"));
        // The text is checked as well as the id, so that moving through the history really shows
        // the topic again.
        QVERIFY(view(window)->toPlainText().contains(QLatin1String("Go on to the third")));

        // A new topic drops what lay ahead.
        click(window, "contentsAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("contents"));
        QVERIFY(!forward->isEnabled());
        // The contents topic was added after second and took the place of third. Going back
        // therefore leads to second once more.
        click(window, "backAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("second"));
    }

    // Asking for a book that is already open is a step like any other: it shows the contents, and
    // the history is kept, so Back returns to the topic read before.
    void openingTheSameBookAgainShowsItsContents()
    {
        help::HelpWindow window;
        openSmallBook(window);
        window.showTopic(QStringLiteral("third"));
        window.openBook(QStringLiteral("Small.hlp"), {temp.path()});
        QCOMPARE(window.currentTopic(), QStringLiteral("contents"));
        click(window, "backAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("third"));
    }

    void missingOrEmptyBookIsExplainedInTheWindow_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        // A null byte array means that no file is written at all, unlike the next row, where a
        // file exists but has no heading.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("was not found");
        QTest::newRow("no topics") << QByteArray("just text\n") << QStringLiteral("holds no topics");
    }

    void missingOrEmptyBookIsExplainedInTheWindow()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QTemporaryDir folder;
        if (!content.isNull())
            writeFile(folder.filePath(QStringLiteral("Glyphet.hlp")), content);
        help::HelpWindow window;
        // A working book is opened first, so that the failure has something to clear: the topic
        // list, the current topic and the actions must not be left over from it.
        openSmallBook(window);
        window.openBook(QStringLiteral("Glyphet.hlp"), {folder.path()});
        const QString text = view(window)->toPlainText();
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("Glyphet.hlp")));
        // When the book is missing, the message also names the folder that was searched, so the
        // reader knows where to put it.
        if (content.isNull())
            QVERIFY(text.contains(folder.path()));
        QVERIFY(!window.findChild<QListWidget *>(QStringLiteral("topicList"))->isEnabled());
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("backAction"))->isEnabled());
        // The contents action is switched off too, since there is no topic it could show.
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("contentsAction"))->isEnabled());
        QCOMPARE(window.currentTopic(), QString());
        QCOMPARE(window.windowTitle(), QStringLiteral("Help is not available - Glyphet Help"));
    }

    // Checks the real book against itself: ids are unique, each link inside the book leads to a
    // topic, and each picture it names exists. A renamed heading or a forgotten picture fails
    // here.
    void shippedBookIsWhole()
    {
        const QString data = QStringLiteral(GLYPHET_SOURCE_DATA);
        QFile file(data + QLatin1String("/Glyphet.hlp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const help::HelpBook book = help::HelpBook::parse(QString::fromUtf8(file.readAll()));
        QCOMPARE(book.contents()->id, QStringLiteral("contents"));
        // The ids are collected in a pass of their own, because a link may point to a topic
        // further on in the book.
        QStringList ids;
        for (const help::HelpTopic &topic : book.topics()) {
            QVERIFY2(!ids.contains(topic.id), qPrintable(topic.id));
            ids.append(topic.id);
        }
        // Captures what stands between "](#" and the closing bracket: the id of a link within the
        // book.
        static const QRegularExpression link(QStringLiteral(R"(\]\(#([^)]*)\))"));
        // Captures the path of a picture, which starts with "!". Paths are taken from the folder
        // the book is in.
        static const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)#]+)\))"));
        for (const help::HelpTopic &topic : book.topics()) {
            // A failure prints the topic and the id it points to, so the broken link can be found
            // in the book.
            for (const auto &m : link.globalMatch(topic.markdown))
                QVERIFY2(ids.contains(m.captured(1)), qPrintable(topic.id + QLatin1String(" -> ") + m.captured(1)));
            for (const auto &m : picture.globalMatch(topic.markdown))
                QVERIFY2(QFile::exists(data + QLatin1Char('/') + m.captured(1)), qPrintable(m.captured(1)));
        }
    }

    void shippedBookOpensWithItsPictures()
    {
        help::HelpWindow window;
        window.openBook(QStringLiteral("Glyphet.hlp"), {QStringLiteral(GLYPHET_SOURCE_DATA)});
        QCOMPARE(window.currentTopic(), QStringLiteral("contents"));
        // Its contents topic is named as the viewer is, and the title says it once.
        QCOMPARE(window.windowTitle(), QStringLiteral("Glyphet Help"));
        // The picture is asked for by the name used in the book and has to be found beside the
        // book, not in the current folder.
        const QVariant image =
            view(window)->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("keyboard.png")));
        QVERIFY(image.isValid());
    }

    // A book and its pictures come from files the viewer does not trust: each of these is refused,
    // quickly, and the window goes on. A regression here hangs (FIFO) or aborts (device, size).
    void hostileBooksAndPicturesAreRefused_data()
    {
        QTest::addColumn<QString>("book");    // the file the viewer is asked for; "Pics.hlp" shows `picture`
        QTest::addColumn<QString>("picture"); // the picture that Pics.hlp shows
        QTest::addColumn<QString>("says");    // for a book: what the window says; for a picture: "loads" or not
        // A device has no end: reading it whole would go on until memory ran out, so it must be
        // refused before it is read.
        QTest::newRow("book: a device") << QStringLiteral("/dev/zero") << QString() << QStringLiteral("was not found");
        // Opening a FIFO for reading waits for a writer, and here there is none. The kind of file
        // has to be checked before it is opened.
        QTest::newRow("book: a FIFO") << QStringLiteral("fifo.hlp") << QString() << QStringLiteral("was not found");
        QTest::newRow("book: a link to a device")
            << QStringLiteral("zero.hlp") << QString() << QStringLiteral("was not found");
        QTest::newRow("book: over the size cap")
            << QStringLiteral("huge.hlp") << QString() << QStringLiteral("could not be read: it is larger than 4 MiB.");
        QTest::newRow("picture: beside the book")
            << QStringLiteral("Pics.hlp") << QStringLiteral("inside.png") << QStringLiteral("loads");
        QTest::newRow("picture: in a subfolder")
            << QStringLiteral("Pics.hlp") << QStringLiteral("sub/inside.png") << QStringLiteral("loads");
        QTest::newRow("picture: a device") << QStringLiteral("Pics.hlp") << QStringLiteral("/dev/zero") << QString();
        QTest::newRow("picture: a link to a device")
            << QStringLiteral("Pics.hlp") << QStringLiteral("zero.png") << QString();
        QTest::newRow("picture: a FIFO") << QStringLiteral("Pics.hlp") << QStringLiteral("fifo.png") << QString();
        QTest::newRow("picture: over the size cap")
            << QStringLiteral("Pics.hlp") << QStringLiteral("huge.png") << QString();
        QTest::newRow("picture: up and out")
            << QStringLiteral("Pics.hlp") << QStringLiteral("../outside.png") << QString();
        QTest::newRow("picture: a link out") << QStringLiteral("Pics.hlp") << QStringLiteral("out.png") << QString();
        // "@" is replaced by the path of the temporary root once the test has made it.
        QTest::newRow("picture: an absolute path")
            << QStringLiteral("Pics.hlp") << QStringLiteral("@/outside.png") << QString();
        QTest::newRow("picture: a file address")
            << QStringLiteral("Pics.hlp") << QStringLiteral("file://@/outside.png") << QString();
        // Undecodable bytes: the document must not go on to load the name from the current folder.
        QTest::newRow("picture: not a picture")
            << QStringLiteral("Pics.hlp") << QStringLiteral("junk.png") << QString();
        QTest::newRow("picture: an SVG naming a file outside")
            << QStringLiteral("Pics.hlp") << QStringLiteral("out.svg") << QString();
    }

    void hostileBooksAndPicturesAreRefused()
    {
        QFETCH(QString, book);
        QFETCH(QString, picture);
        QFETCH(QString, says);
        QTemporaryDir root;
        // The root holds book/, which is searched, and outside/, which becomes the current folder.
        // The picture outside.png lies beside the two.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("book/sub")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("outside")));
        const QDir folder(root.filePath(QStringLiteral("book")));
        const QDir outside(root.filePath(QStringLiteral("outside")));
        // A size of 3 by 2 pixels marks a picture that was really loaded. The checks at the end
        // tell it from the placeholder by that size.
        const auto png = [](const QString &path) { QVERIFY(QImage(3, 2, QImage::Format_RGB32).save(path, "PNG")); };
        png(folder.filePath(QStringLiteral("inside.png")));
        png(folder.filePath(QStringLiteral("sub/inside.png")));
        png(root.filePath(QStringLiteral("outside.png")));
        // A good picture under the same name as the broken one in the book's folder. If the
        // document fell back on the current folder, this one would load and its size would give it
        // away.
        png(outside.filePath(QStringLiteral("junk.png")));
        writeFile(folder.filePath(QStringLiteral("junk.png")), "not a picture\n");
        writeFile(
            folder.filePath(QStringLiteral("out.svg")),
            R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="3" height="2">)"
            R"(<image xlink:href="../outside.png" width="3" height="2"/></svg>)");
        // The result is compared with 0 so that the test stops if the FIFO could not be made,
        // rather than passing because the file is missing.
        for (const char *name : {"fifo.hlp", "fifo.png"})
            QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(QLatin1String(name))).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("zero.hlp"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("zero.png"))));
        // A relative link target is resolved from the folder of the link, so this one leads from
        // book/ up to outside.png in the root.
        QVERIFY(QFile::link(QStringLiteral("../outside.png"), folder.filePath(QStringLiteral("out.png"))));
        // Each file is one byte over its limit, the smallest size that must be refused.
        for (const auto &[name, size] : {std::pair{"huge.hlp", help::book_file::maxBookSize + 1},
                                         std::pair{"huge.png", help::book_file::maxPictureSize + 1}}) {
            QFile huge(folder.filePath(QLatin1String(name)));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // The PNG signature comes first, so the large picture looks like a real one by its
            // first bytes. resize() then extends the file without writing the rest.
            QVERIFY(huge.write("\x89PNG\r\n\x1a\n") == 8 && huge.resize(size)); // sparse
        }
        picture.replace(QLatin1Char('@'), root.path());
        writeFile(folder.filePath(QStringLiteral("Pics.hlp")), "# Pics\n![p](" + picture.toUtf8() + ")\n");

        const QString oldCurrent = QDir::currentPath();
        // The current folder is changed before the book is opened and stays so until the page is
        // drawn, because pictures may be loaded as late as that.
        QDir::setCurrent(outside.path());
        help::HelpWindow window;
        window.openBook(book, {folder.path()});
        QTextDocument *document = view(window)->document();
        view(window)->grab(); // lays the topic out and draws it, pictures and all
        QDir::setCurrent(oldCurrent);

        // An empty picture column marks the rows about the book itself: the window must explain
        // the refusal and have no current topic.
        if (picture.isEmpty()) {
            QVERIFY2(view(window)->toPlainText().contains(says), qPrintable(view(window)->toPlainText()));
            QCOMPARE(window.currentTopic(), QString());
            return;
        }
        QCOMPARE(window.currentTopic(), QStringLiteral("pics"));
        // Asks the document by the same address as in the book. A refused picture gives a
        // placeholder, so the result is not null in either case.
        const QPixmap shown = document->resource(QTextDocument::ImageResource, QUrl(picture)).value<QPixmap>();
        QVERIFY(!shown.isNull());
        // One check serves both kinds of row: the size is 3 by 2 exactly when the row expects the
        // picture to load.
        QCOMPARE(shown.size() == QSize(3, 2), says == QLatin1String("loads"));
    }

    // Decoded pixels are bounded per picture and per book, and a file is decoded once however
    // many addresses name it: a 1 KB book of sixty addresses of one large picture took gigabytes
    // (three here, so that a regression costs a few hundred megabytes, not gigabytes).
    void picturesAreDecodedOnceWithinABudget()
    {
        QTemporaryDir root;
        const QDir folder(root.path());
        QImage bomb(5000, 5000, QImage::Format_Mono); // 25 million pixels in a small file
        bomb.fill(0);
        QVERIFY(bomb.save(folder.filePath(QStringLiteral("bomb.png")), "PNG"));
        QByteArray book = "# Pictures\n";
        // The part after "?" makes three different addresses of one file.
        for (int i = 0; i < 3; ++i)
            book += "![p](bomb.png?" + QByteArray::number(i) + ")\n";
        // Each within the cap of one picture; the book's budget holds four of them.
        QImage large(2000, 2000, QImage::Format_Mono);
        large.fill(1);
        // Whole division: the budget has room for four pictures of 4 million pixels and not for a
        // fifth. The limits of the loop below rest on this.
        QCOMPARE(help::TopicView::maxBookPixels / (2000 * 2000), 4);
        // Five files with two addresses each. Were each address counted, the budget would be gone
        // after two files; counted once per file, the first four fit and the fifth is refused.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(large.save(folder.filePath(QStringLiteral("large%1.png").arg(i)), "PNG"));
            book += "![p](large" + QByteArray::number(i) + ".png?a) ![p](large" + QByteArray::number(i) + ".png?b)\n";
        }
        writeFile(folder.filePath(QStringLiteral("Pictures.hlp")), book);

        help::HelpWindow window;
        window.openBook(QStringLiteral("Pictures.hlp"), {folder.path()});
        // Drawing the view makes the document load its pictures in the order of the page, which
        // decides which of them the budget still covers.
        view(window)->grab();
        const auto shown = [&](const QString &name) {
            return view(window)->document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>();
        };
        const QPixmap placeholder = shown(QStringLiteral("bomb.png?0"));
        QVERIFY(!placeholder.isNull());
        // The picture is 5000 pixels wide, so a small width shows that a placeholder took its
        // place.
        QVERIFY(placeholder.width() < 100);
        QCOMPARE(shown(QStringLiteral("bomb.png?2")).size(), placeholder.size());
        for (int i = 0; i < 5; ++i) {
            const QPixmap first = shown(QStringLiteral("large%1.png?a").arg(i));
            const QPixmap second = shown(QStringLiteral("large%1.png?b").arg(i));
            QCOMPARE(first.size(), i < 4 ? QSize(2000, 2000) : placeholder.size());
            // The second address of a file gets the same answer as the first, also for the file
            // that was refused.
            QCOMPARE(second.size(), first.size());
            if (i < 4)
                QCOMPARE(first.cacheKey(), second.cacheKey()); // one decoded picture
        }
    }

    void busOpensOnlyBooksInTheViewersFolders_data()
    {
        QTest::addColumn<QString>("asked"); // @ is the temporary root: book/ is searched, outside/ is not
        QTest::addColumn<QString>("opens"); // the book then open
        QTest::addColumn<bool>("allowed");  // help_search::allowedOnBus
        QTest::newRow("a bare name") << QStringLiteral("Other.hlp") << QStringLiteral("@/book/Other.hlp") << true;
        // The request is allowed, as a bare name stays within the search folders, but finding
        // nothing leaves the earlier book open.
        QTest::newRow("a bare name found nowhere")
            << QStringLiteral("Missing.hlp") << QStringLiteral("@/book/Glyphet.hlp") << true;
        // The file is found and may be opened, but it has no heading. Over the bus this does not
        // replace the open book with an explanation, as openBook does when called directly.
        QTest::newRow("a bare name of a book without topics")
            << QStringLiteral("Empty.hlp") << QStringLiteral("@/book/Glyphet.hlp") << true;
        QTest::newRow("a path in the folder")
            << QStringLiteral("@/book/Other.hlp") << QStringLiteral("@/book/Other.hlp") << true;
        QTest::newRow("a path elsewhere")
            << QStringLiteral("@/outside/Outside.hlp") << QStringLiteral("@/book/Glyphet.hlp") << false;
        // The text of the path begins with the search folder, but ".." leads out of it. The
        // comparison has to be made on the resolved path.
        QTest::newRow("out through ..") << QStringLiteral("@/book/../outside/Outside.hlp")
                                        << QStringLiteral("@/book/Glyphet.hlp") << false;
        // Here the path itself lies in the folder, and following the link leads outside. Where the
        // file really is decides.
        QTest::newRow("a link in the folder to elsewhere")
            << QStringLiteral("@/book/Link.hlp") << QStringLiteral("@/book/Glyphet.hlp") << false;
        QTest::newRow("a device") << QStringLiteral("/dev/zero") << QStringLiteral("@/book/Glyphet.hlp") << false;
    }

    void busOpensOnlyBooksInTheViewersFolders()
    {
        QFETCH(QString, asked);
        QFETCH(QString, opens);
        QFETCH(bool, allowed);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("book"))
                && QDir(root.path()).mkpath(QStringLiteral("outside")));
        writeFile(root.filePath(QStringLiteral("book/Glyphet.hlp")), "# Glyphet\n");
        writeFile(root.filePath(QStringLiteral("book/Other.hlp")), "# Other\n");
        writeFile(root.filePath(QStringLiteral("book/Empty.hlp")), "no topics\n");
        writeFile(root.filePath(QStringLiteral("outside/Outside.hlp")), "# Outside\n");
        QVERIFY(QFile::link(root.filePath(QStringLiteral("outside/Outside.hlp")),
                            root.filePath(QStringLiteral("book/Link.hlp"))));
        const QStringList folders{root.filePath(QStringLiteral("book"))};
        help::HelpWindow window;
        // The service works on the window through a pointer. The window is declared first, so it
        // is destroyed after the service.
        help::HelpService service(&window, folders);
        // A book is open before the call, so that a refused request can be told from one that
        // cleared the window.
        window.openBook(QStringLiteral("Glyphet.hlp"), folders);

        // replace() changes the string in place, so the check on the next line sees the real path
        // too. The two lines cannot change places.
        service.Open(asked.replace(QLatin1Char('@'), root.path()));
        QCOMPARE(help::help_search::allowedOnBus(asked, folders), allowed);
        QCOMPARE(window.bookPath(), opens.replace(QLatin1Char('@'), root.path()));
        // A call that opens nothing leaves the window as it was: the book, its topic, its text.
        if (window.bookPath() == root.filePath(QStringLiteral("book/Glyphet.hlp"))) {
            QCOMPARE(window.currentTopic(), QStringLiteral("glyphet"));
            QCOMPARE(view(window)->toPlainText(), QStringLiteral("Glyphet"));
        }
    }

    void linksOutOfTheBook_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened"); // empty: not followed
        QTest::newRow("web page") << QStringLiteral("https://example.org/a?b=c#d")
                                  << QStringLiteral("https://example.org/a?b=c#d");
        QTest::newRow("plain web page") << QStringLiteral("http://example.org") << QStringLiteral("http://example.org");
        QTest::newRow("mail with subject and text")
            << QStringLiteral("mailto:a@example.org?subject=Hi%20there&body=Text")
            << QStringLiteral("mailto:a@example.org?subject=Hi%20there&body=Text");
        // The attachment was the one field, so the question mark goes with it.
        QTest::newRow("mail with an attachment")
            << QStringLiteral("mailto:a@example.org?attach=/etc/passwd") << QStringLiteral("mailto:a@example.org");
        // Names are compared after decoding and without regard to case: %61ttach is "attach".
        // ATTACHMENT and X-Run go as well, while the kept fields Subject and cc stay as they were
        // written.
        QTest::newRow("mail fields in any case and encoding")
            << QStringLiteral(
                   "mailto:a@example.org?Subject=Hi&ATTACHMENT=~/.ssh/id_rsa&%61ttach=/x&X-Run=y&cc=b@example.org")
            << QStringLiteral("mailto:a@example.org?Subject=Hi&cc=b@example.org");
        // %26 and %3D are an encoded "&" and "=". They must stay encoded: decoded, the subject
        // would break apart and its end would become an attach field.
        QTest::newRow("an attachment hidden in the subject stays text")
            << QStringLiteral("mailto:a@example.org?subject=Hi%26attach%3D/etc/passwd")
            << QStringLiteral("mailto:a@example.org?subject=Hi%26attach%3D/etc/passwd");
        QTest::newRow("a file") << QStringLiteral("file:///etc/passwd") << QString();
        // The scheme is an accepted one, but without a host there is no page to go to.
        QTest::newRow("a web address without a host") << QStringLiteral("https:relative") << QString();
        QTest::newRow("another scheme") << QStringLiteral("javascript:alert(1)") << QString();
    }

    void linksOutOfTheBook()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        // Strict mode takes the address as written and does not repair mistakes in it.
        const QUrl result = help::outside_link::toOpen(QUrl(link, QUrl::StrictMode));
        // A link that is not followed gives an empty address, which prints as an empty string.
        // Full encoding keeps %26 visible in the comparison, so a change in encoding is noticed.
        QCOMPARE(result.toString(QUrl::FullyEncoded), opened);
        // Looks at the result as a mail program would split it, where the comparison above looks
        // at its spelling.
        if (!opened.isEmpty())
            QVERIFY(!QUrlQuery(result).hasQueryItem(QStringLiteral("attach")));
    }
};

// Creates a QApplication before the tests run, which the windows, the focus and the pixmaps need.
QTEST_MAIN(TestHelp)
#include "test_help.moc"
