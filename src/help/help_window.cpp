// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_window.h"

#include "form/app_icon.h"
#include "help/book_file.h"
#include "help/help_search.h"
#include "help/outside_link.h"
#include "help/topic_view.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

namespace {

// Finds a help book, lists its topics and moves the reader between them. openBook resets book,
// path, history and the list together, then loads the new book and ends in showContents. The list,
// the links and Contents all go through showTopic, which records the visit and calls display;
// goBack and goForward move within the history and call display directly. Both display and
// showProblem finish by setting the title and refreshing the actions.
constexpr int topicIdRole = Qt::UserRole;

} // namespace

const QString HelpWindow::viewerName = QStringLiteral("Glyphet Help");

QString HelpWindow::displayName()
{
    return tr("Glyphet Help");
}

HelpWindow::HelpWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(displayName());
    setWindowIcon(glyphetIcon());
    resize(920, 680);

    contentsAction = new QAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("&Contents"), this);
    contentsAction->setObjectName(QStringLiteral("contentsAction"));
    contentsAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    backAction = new QAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("&Back"), this);
    backAction->setObjectName(QStringLiteral("backAction"));
    backAction->setShortcut(QKeySequence::Back);
    forwardAction = new QAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("&Forward"), this);
    forwardAction->setObjectName(QStringLiteral("forwardAction"));
    forwardAction->setShortcut(QKeySequence::Forward);
    connect(contentsAction, &QAction::triggered, this, &HelpWindow::showContents);
    connect(backAction, &QAction::triggered, this, &HelpWindow::goBack);
    connect(forwardAction, &QAction::triggered, this, &HelpWindow::goForward);

    auto *toolBar = addToolBar(tr("Navigation"));
    toolBar->setObjectName(QStringLiteral("navigationBar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addAction(contentsAction);
    toolBar->addAction(backAction);
    toolBar->addAction(forwardAction);

    topicList = new QListWidget;
    topicList->setObjectName(QStringLiteral("topicList"));
    topicView = new TopicView;
    topicView->setObjectName(QStringLiteral("topicView"));
    topicView->document()->setDocumentMargin(10);
    topicList->setSpacing(1);
    // Links are topics of the book, not documents: the window follows them itself.
    topicView->setOpenLinks(false);
    connect(topicView, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    // The item is null when the list loses its current row, as when openBook clears it.
    connect(topicList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            showTopic(item->data(topicIdRole).toString());
    });

    auto *splitter = new QSplitter;
    splitter->addWidget(topicList);
    splitter->addWidget(topicView);
    // Index 1 is the topic view: it takes the extra width when the window grows, while the list
    // has a stretch of 0.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 700});
    setCentralWidget(splitter);
    statusBar();
    // Nothing has been visited yet, so Back and Forward start disabled.
    updateActions();
}

void HelpWindow::openBook(const QString &fileName, const QStringList &folders)
{
    const QString found = help_search::find(fileName, folders, QLocale().uiLanguages());
    // path is set only once a book has been read and found to hold topics, so after a failed load
    // the same file is read again and not taken for open. A book that is open keeps its list and
    // history.
    if (!found.isEmpty() && found == path && !book.isEmpty()) {
        showContents();
        return;
    }

    // From here on the old book is gone, even if the new one fails to load. The history goes with
    // it, since its ids belong to the old book and Back would look them up in the new one.
    book = HelpBook();
    path.clear();
    history.clear();
    topicList->clear();

    if (found.isEmpty()) {
        // showProblem takes its text as HTML, so names are escaped here; a folder called a<b would
        // otherwise be read as markup.
        QString detail = tr("<p>The help file <b>%1</b> was not found. The help viewer looked in:</p><ul>")
                             .arg(fileName.toHtmlEscaped());
        for (const QString &folder : folders)
            detail += QStringLiteral("<li>%1</li>").arg(folder.toHtmlEscaped());
        detail += tr("</ul><p>Install Glyphet's help again, or put %1 in one of these folders.</p>")
                      .arg(fileName.toHtmlEscaped());
        showProblem(detail);
        return;
    }

    const book_file::Contents contents = book_file::read(found, book_file::maxBookSize);
    if (!contents.error.isEmpty()) {
        showProblem(tr("<p>The help file <b>%1</b> could not be read: %2.</p>")
                        .arg(found.toHtmlEscaped(), contents.error.toHtmlEscaped()));
        return;
    }
    book = HelpBook::parse(QString::fromUtf8(contents.bytes));
    if (book.isEmpty()) {
        showProblem(tr("<p>The help file <b>%1</b> holds no topics.</p>").arg(found.toHtmlEscaped()));
        return;
    }

    path = found;
    // Pictures are named relative to the book.
    topicView->setBookFolder(QFileInfo(found).absolutePath());
    for (const HelpTopic &topic : book.topics()) {
        auto *item = new QListWidgetItem(topic.title, topicList);
        // The row carries the topic's id, so two topics may share a title and still be told apart.
        item->setData(topicIdRole, topic.id);
    }
    // An earlier showProblem may have left the list disabled.
    topicList->setEnabled(true);
    // Comes last because setBookFolder has emptied the view and display looks for the topic's row
    // in the filled list.
    showContents();
}

// An unknown id is turned away before history.visit, so a broken link changes neither the history
// nor the page and only puts a message in the status bar for 5 seconds.
bool HelpWindow::showTopic(const QString &id)
{
    if (!book.find(id)) {
        statusBar()->showMessage(tr("This book has no topic \"%1\".").arg(id), 5000);
        return false;
    }
    history.visit(id);
    display(id);
    return true;
}

void HelpWindow::showContents()
{
    if (const HelpTopic *contents = book.contents())
        showTopic(contents->id);
}

// goBack has already moved the position when display runs, so updateActions sees the new one and
// can enable Forward.
void HelpWindow::goBack()
{
    if (history.canGoBack())
        display(history.goBack());
}

void HelpWindow::goForward()
{
    if (history.canGoForward())
        display(history.goForward());
}

// A link that is only a fragment, such as #printing, names a topic of this book. Every other link
// goes to outside_link::toOpen; other.md#printing, for example, has a path but no scheme, so it
// comes back empty and is reported as leading nowhere.
void HelpWindow::followLink(const QUrl &url)
{
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        showTopic(url.fragment());
        return;
    }
    const QUrl outside = outside_link::toOpen(url);
    if (!outside.isEmpty()) {
        QDesktopServices::openUrl(outside);
        return;
    }
    statusBar()->showMessage(tr("This link leads nowhere: %1").arg(url.toString()), 5000);
}

// Shows a topic without recording it, so callers must have brought the history up to date first.
void HelpWindow::display(const QString &id)
{
    const HelpTopic *topic = book.find(id);
    if (!topic)
        return;
    topicView->setMarkdown(topic->markdown);
    {
        // Without the blocker, setCurrentRow would raise currentItemChanged, and showTopic would
        // render the same topic a second time.
        const QSignalBlocker blocker(topicList);
        for (int row = 0; row < topicList->count(); ++row) {
            if (topicList->item(row)->data(topicIdRole).toString() == id) {
                topicList->setCurrentRow(row);
                break;
            }
        }
    }
    setTitle(topic->title);
    updateActions();
}

// The detail is inserted as it stands, so the caller must pass finished HTML with its names
// escaped.
void HelpWindow::showProblem(const QString &detail)
{
    // Has to come before setHtml, because setBookFolder also clears the document and would wipe
    // out the message.
    topicView->setBookFolder(QString());
    const QString title = tr("Help is not available");
    topicView->setHtml(QStringLiteral("<h2>%1</h2>%2").arg(title.toHtmlEscaped(), detail));
    topicList->setEnabled(false);
    setTitle(title);
    updateActions();
}

void HelpWindow::setTitle(const QString &page)
{
    // The contents topic of Glyphet's own book has the viewer's English name for its title.
    const QString name = displayName();
    // A page called Printing gives "Printing - Glyphet Help" in English, while the contents topic
    // gives the name alone. Both values go into one arg call, so a %2 inside a page title is left
    // as it is.
    setWindowTitle(page == viewerName || page == name ? name : QStringLiteral("%1 - %2").arg(page, name));
}

// Reads the book and the history, so it has to run after a change to either.
void HelpWindow::updateActions()
{
    contentsAction->setEnabled(!book.isEmpty());
    backAction->setEnabled(history.canGoBack());
    forwardAction->setEnabled(history.canGoForward());
}
