#include "about/help_command.h"
#include "help/help_book.h"
#include "help/help_search.h"
#include "help/help_window.h"
#include "platform/help_request.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

struct Request
{
    QWidget *owner;
    QString helpFile;
    int command;
    quintptr data;
};

class FakeHelpViewer final : public HelpViewer
{
public:
    void request(QWidget *owner, const QString &helpFile, int command, quintptr data) override
    {
        requests.append({owner, helpFile, command, data});
    }
    QList<Request> requests;
};

void writeFile(const QString &path, const QByteArray &text, QFile::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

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
    QTemporaryDir temp;

    HelpWindow *openSmallBook(HelpWindow &window)
    {
        writeFile(temp.filePath(QStringLiteral("Small.hlp")), smallBook);
        window.openBook(QStringLiteral("Small.hlp"), {temp.path()});
        return &window;
    }

    static void click(HelpWindow &window, const char *action)
    {
        auto *a = window.findChild<QAction *>(QLatin1String(action));
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        a->trigger();
    }

    static QTextBrowser *view(HelpWindow &window) { return window.findChild<QTextBrowser *>(QStringLiteral("topicView")); }

private Q_SLOTS:
    void helpCommandAsksForTheContentsEveryTime()
    {
        FakeHelpViewer fake;
        QWidget owner;
        requestHelpContents(fake, &owner);
        requestHelpContents(fake, &owner);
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
        qputenv("PATH", pathDir.path().toLocal8Bit());

        QCOMPARE(findHelpProgram(appDir.path()), onPath);
        // A file that cannot be run does not count.
        const QString beside = appDir.filePath(QStringLiteral("glyphet-help"));
        writeFile(beside, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(findHelpProgram(appDir.path()), onPath);
        QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(findHelpProgram(appDir.path()), beside);

        qputenv("PATH", emptyDir.path().toLocal8Bit());
        QCOMPARE(findHelpProgram(emptyDir.path()), QString());
        qputenv("PATH", oldPath);
    }

    void searchFolders_data()
    {
        QTest::addColumn<QString>("xdgDataDirs");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("default data dirs")
            << QString() << QStringList{"/opt/g/bin", "/opt/g/share/glyphet", "/usr/local/share/glyphet", "/usr/share/glyphet"};
        QTest::newRow("relative and empty entries skipped")
            << QStringLiteral("/a/:relative::/b") << QStringList{"/opt/g/bin", "/opt/g/share/glyphet", "/a/glyphet", "/b/glyphet"};
        QTest::newRow("repeats listed once")
            << QStringLiteral("/opt/g/share:/a:/a") << QStringList{"/opt/g/bin", "/opt/g/share/glyphet", "/a/glyphet"};
    }

    void searchFolders()
    {
        QFETCH(QString, xdgDataDirs);
        QFETCH(QStringList, expected);
        QCOMPARE(help_search::folders(QStringLiteral("/opt/g/bin"), QStringLiteral("/opt/g/share/glyphet"), xdgDataDirs),
                 expected);
    }

    void defaultFoldersFollowTheEnvironment()
    {
        const QByteArray old = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", "/first:/second");
        const QStringList folders = help_search::defaultFolders();
        qputenv("XDG_DATA_DIRS", old);
        QCOMPARE(folders.first(), QCoreApplication::applicationDirPath());
        QVERIFY(folders.size() >= 4);
        QCOMPARE(folders.mid(folders.size() - 2), (QStringList{"/first/glyphet", "/second/glyphet"}));
    }

    void bookIsFoundInTheFirstFolderThatHasIt()
    {
        QTemporaryDir a, b, c;
        const QStringList folders{a.path(), b.path(), c.path()};
        QCOMPARE(help_search::find(QStringLiteral("Glyphet.hlp"), folders), QString());
        writeFile(c.filePath(QStringLiteral("Glyphet.hlp")), "# C");
        QCOMPARE(help_search::find(QStringLiteral("Glyphet.hlp"), folders), c.filePath(QStringLiteral("Glyphet.hlp")));
        writeFile(b.filePath(QStringLiteral("Glyphet.hlp")), "# B");
        QCOMPARE(help_search::find(QStringLiteral("Glyphet.hlp"), folders), b.filePath(QStringLiteral("Glyphet.hlp")));
        // A folder of that name is no book.
        QVERIFY(QDir(a.path()).mkdir(QStringLiteral("Glyphet.hlp")));
        QCOMPARE(help_search::find(QStringLiteral("Glyphet.hlp"), folders), b.filePath(QStringLiteral("Glyphet.hlp")));
        // A path is taken as it stands, not looked for.
        QCOMPARE(help_search::find(c.filePath(QStringLiteral("Glyphet.hlp")), folders), c.filePath(QStringLiteral("Glyphet.hlp")));
        QCOMPARE(help_search::find(c.filePath(QStringLiteral("Other.hlp")), folders), QString());
    }

    void bookSplitsIntoTopics()
    {
        const HelpBook book = HelpBook::parse(QString::fromUtf8(smallBook).replace(QLatin1String("\n"), QLatin1String("\r\n")));
        QCOMPARE(book.topics().size(), 3);
        QCOMPARE(book.contents()->id, QStringLiteral("contents"));
        QCOMPARE(book.contents()->title, QStringLiteral("Start here"));
        QVERIFY(!book.contents()->markdown.contains(QLatin1String("preamble")));
        QVERIFY(!book.contents()->markdown.contains(QLatin1String("{#")));
        QVERIFY(book.find(QStringLiteral("second"))->markdown.contains(QLatin1String("# not a topic")));
        QCOMPARE(book.topics().at(2).id, QStringLiteral("third"));
        QCOMPARE(HelpBook::idFromTitle(QStringLiteral("Fonts and sizes!")), QStringLiteral("fonts-and-sizes"));
        QVERIFY(HelpBook::parse(QStringLiteral("no heading here\n#not one either")).isEmpty());
    }

    void opensAtTheContentsAndFollowsLinks()
    {
        HelpWindow window;
        openSmallBook(window);
        QCOMPARE(window.currentTopic(), QStringLiteral("contents"));
        QVERIFY(view(window)->toPlainText().contains(QLatin1String("See the second topic")));
        QVERIFY(window.windowTitle().contains(QLatin1String("Glyphet Help")));
        auto *list = window.findChild<QListWidget *>(QStringLiteral("topicList"));
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentRow(), 0);

        emit view(window)->anchorClicked(QUrl(QStringLiteral("#second")));
        QCOMPARE(window.currentTopic(), QStringLiteral("second"));
        QVERIFY(view(window)->toPlainText().contains(QLatin1String("Go on to the third")));
        QCOMPARE(list->currentRow(), 1);

        // A link to no topic, or out of the book, leaves the reader where they are.
        emit view(window)->anchorClicked(QUrl(QStringLiteral("#missing")));
        emit view(window)->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        QCOMPARE(window.currentTopic(), QStringLiteral("second"));

        list->setCurrentRow(2);
        QCOMPARE(window.currentTopic(), QStringLiteral("third"));
    }

    void backAndForward()
    {
        HelpWindow window;
        openSmallBook(window);
        auto *back = window.findChild<QAction *>(QStringLiteral("backAction"));
        auto *forward = window.findChild<QAction *>(QStringLiteral("forwardAction"));
        QVERIFY(!back->isEnabled());
        QVERIFY(!forward->isEnabled());
        window.showTopic(QStringLiteral("second"));
        window.showTopic(QStringLiteral("third"));

        click(window, "backAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("second"));
        click(window, "backAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("contents"));
        QVERIFY(!back->isEnabled());
        click(window, "forwardAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("second"));
        QVERIFY(view(window)->toPlainText().contains(QLatin1String("Go on to the third")));

        // A new topic drops what lay ahead.
        click(window, "contentsAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("contents"));
        QVERIFY(!forward->isEnabled());
        click(window, "backAction");
        QCOMPARE(window.currentTopic(), QStringLiteral("second"));
    }

    void openingTheSameBookAgainShowsItsContents()
    {
        HelpWindow window;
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
        HelpWindow window;
        openSmallBook(window);
        window.openBook(QStringLiteral("Glyphet.hlp"), {folder.path()});
        const QString text = view(window)->toPlainText();
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("Glyphet.hlp")));
        if (content.isNull())
            QVERIFY(text.contains(folder.path()));
        QVERIFY(!window.findChild<QListWidget *>(QStringLiteral("topicList"))->isEnabled());
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("backAction"))->isEnabled());
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("contentsAction"))->isEnabled());
        QCOMPARE(window.currentTopic(), QString());
    }

    void shippedBookIsWhole()
    {
        const QString data = QStringLiteral(GLYPHET_SOURCE_DATA);
        QFile file(data + QLatin1String("/Glyphet.hlp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const HelpBook book = HelpBook::parse(QString::fromUtf8(file.readAll()));
        QCOMPARE(book.contents()->id, QStringLiteral("contents"));
        QStringList ids;
        for (const HelpTopic &topic : book.topics()) {
            QVERIFY2(!ids.contains(topic.id), qPrintable(topic.id));
            ids.append(topic.id);
        }
        static const QRegularExpression link(QStringLiteral(R"(\]\(#([^)]*)\))"));
        static const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)#]+)\))"));
        for (const HelpTopic &topic : book.topics()) {
            for (const auto &m : link.globalMatch(topic.markdown))
                QVERIFY2(ids.contains(m.captured(1)), qPrintable(topic.id + QLatin1String(" -> ") + m.captured(1)));
            for (const auto &m : picture.globalMatch(topic.markdown))
                QVERIFY2(QFile::exists(data + QLatin1Char('/') + m.captured(1)), qPrintable(m.captured(1)));
        }
    }

    void picturesLoadFromTheBooksFolder()
    {
        HelpWindow window;
        window.openBook(QStringLiteral("Glyphet.hlp"), {QStringLiteral(GLYPHET_SOURCE_DATA)});
        QCOMPARE(window.currentTopic(), QStringLiteral("contents"));
        const QVariant image = view(window)->document()->resource(QTextDocument::ImageResource,
                                                                   QUrl(QStringLiteral("keyboard.png")));
        QVERIFY(image.isValid());
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
