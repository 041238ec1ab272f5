// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_window.h"

#include "form/app_icon.h"
#include "form/clear_button.h"
#include "help/book_file.h"
#include "help/find_bar.h"
#include "help/help_search.h"
#include "help/outside_link.h"
#include "help/topic_view.h"
#include "help/viewer_state.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QScreen>
#include <QSet>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace help {

namespace {

// Each row of the topic list keeps its topic's id under this role; the row's text is only the
// title.
constexpr int topicIdRole = Qt::UserRole;
constexpr QSize designSize(920, 680);
// Before its first showing a window's frame is not known on X11; a title bar and borders take
// about this much.
constexpr QMargins usualFrame(8, 36, 8, 8);

// Two widgets one above the other; the one that `grows` takes the height left.
QWidget *column(QWidget *top, QWidget *bottom, QWidget *grows)
{
    // Made without a parent: the layout takes the two widgets as children of the column, and the
    // splitter then takes the column.
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(top, top == grows ? 1 : 0);
    layout->addWidget(bottom, bottom == grows ? 1 : 0);
    return widget;
}

} // namespace

// Kept untranslated for setTitle() to compare with, unlike displayName().
const QString HelpWindow::viewerName = QStringLiteral("Glyphet Help");

QString HelpWindow::displayName()
{
    return tr("Glyphet Help");
}

// Builds the window without a book. The steps at the end need the earlier ones: updateActions()
// uses the actions and the search box, so both must exist by then.
HelpWindow::HelpWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(displayName());
    setWindowIcon(form::glyphetIcon());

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
    findAction = new QAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), tr("&Find"), this);
    findAction->setObjectName(QStringLiteral("findAction"));
    findAction->setShortcut(QKeySequence::Find);
    // Reads the shortcut back from the action, so this must come after setShortcut().
    findAction->setToolTip(
        tr("Find in this topic (%1)").arg(findAction->shortcut().toString(QKeySequence::NativeText)));
    auto *findNextAction = new QAction(tr("Find Next"), this);
    findNextAction->setShortcut(QKeySequence::FindNext);
    auto *findPreviousAction = new QAction(tr("Find Previous"), this);
    findPreviousAction->setShortcut(QKeySequence::FindPrevious);
    auto *searchAction = new QAction(tr("Search All Topics"), this);
    searchAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    // These three have no button or menu entry. A shortcut works only for an action that belongs
    // to a widget, so they are added to the window itself.
    addActions({findNextAction, findPreviousAction, searchAction});

    auto *toolBar = addToolBar(tr("Navigation"));
    toolBar->setObjectName(QStringLiteral("navigationBar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addAction(contentsAction);
    toolBar->addAction(backAction);
    toolBar->addAction(forwardAction);
    toolBar->addSeparator();
    toolBar->addAction(findAction);

    searchBox = new QLineEdit;
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setPlaceholderText(tr("Search all topics"));
    searchBox->setAccessibleName(tr("Search all topics"));
    searchBox->setClearButtonEnabled(true);
    form::nameClearButton(searchBox, tr("Clear the search"));
    topicList = new QListWidget;
    topicList->setObjectName(QStringLiteral("topicList"));
    topicList->setAccessibleName(tr("Topics"));
    topicView = new TopicView;
    topicView->setObjectName(QStringLiteral("topicView"));
    topicView->document()->setDocumentMargin(10);
    topicList->setSpacing(1);
    // Rows are one line each: the list lays out a book of many topics without measuring each.
    topicList->setUniformItemSizes(true);
    // Links are topics of the book, not documents: the window follows them itself.
    topicView->setOpenLinks(false);
    // With opening switched off the view still reports each click, and followLink() decides what
    // it means.
    connect(topicView, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(topicList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // The item is null when the list is left without a current row, as when it is emptied.
        if (item)
            showFound(item->data(topicIdRole).toString());
    });
    connect(searchBox, &QLineEdit::textChanged, this, &HelpWindow::searchTopics);
    // Return opens the first topic the search left visible and moves the focus to the list, so
    // that the arrow keys go on from there. When every row is hidden nothing happens.
    connect(searchBox, &QLineEdit::returnPressed, this, [this] {
        for (int row = 0; row < topicList->count(); ++row) {
            if (!topicList->item(row)->isHidden()) {
                showFound(topicList->item(row)->data(topicIdRole).toString());
                topicList->setFocus();
                return;
            }
        }
    });
    findBar = new FindBar(topicView);
    connect(findAction, &QAction::triggered, findBar, &FindBar::open);
    // F3 and Shift+F3 go on with the text being found, or open the bar to type one.
    const auto findAgain = [this](bool backwards) {
        // A hidden bar opens even if it still holds a text; that text is then selected, and
        // pressing the key again searches for it.
        if (!findBar->isVisible() || findBar->text().isEmpty())
            findBar->open();
        else if (backwards)
            findBar->findPrevious();
        else
            findBar->findNext();
    };
    connect(findNextAction, &QAction::triggered, this, [findAgain] { findAgain(false); });
    connect(findPreviousAction, &QAction::triggered, this, [findAgain] { findAgain(true); });
    connect(searchAction, &QAction::triggered, this, [this] {
        searchBox->setFocus(Qt::ShortcutFocusReason);
        searchBox->selectAll();
    });

    auto *splitter = new QSplitter;
    splitter->addWidget(column(searchBox, topicList, topicList));
    splitter->addWidget(column(topicView, findBar, topicView));
    // Extra width goes to the topic, and the list's column keeps its own.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 700});
    setCentralWidget(splitter);
    // The first call creates the status bar. Made now, it does not take height from the topic when
    // the first message comes.
    statusBar();
    updateActions();
    fitToScreen();
}

// Starts from the size saved at the last closing, or designSize when there is none, and has
// openingSize() fit it to the screen's free area and the window's frame. Without a screen the size
// is used as it is.
void HelpWindow::fitToScreen()
{
    const QScreen *screen = this->screen();
    const QSize saved = viewer_state::savedSize();
    const QSize wanted = saved.isValid() ? saved : designSize;
    if (!screen) {
        resize(wanted);
        return;
    }
    // There is no window handle until the native window is created, and margins that are all zero
    // are taken as not yet known.
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(viewer_state::openingSize(wanted, screen->availableGeometry().size(), known.isNull() ? usualFrame : known));
}

void HelpWindow::closeEvent(QCloseEvent *event)
{
    // A maximized or full-screen window saves the size it would return to, so that the next one
    // does not open at the size of the screen.
    viewer_state::saveSize(isMaximized() || isFullScreen() ? normalGeometry().size() : size());
    QMainWindow::closeEvent(event);
}

// A topic chosen in the list, with the search's first word shown found in it.
void HelpWindow::showFound(const QString &id)
{
    if (!showTopic(id))
        return;
    // Empty sections are skipped, so leading blanks do not count: "  print page" gives "print".
    const QString first = searchBox->text().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    // Whether the word is found is not checked: a topic without it is simply shown with nothing
    // selected.
    if (!first.isEmpty())
        FindBar::select(topicView, first, 0);
}

// Rows are hidden, not removed, so each row number goes on matching its topic's index in the book.
void HelpWindow::searchTopics(const QString &query)
{
    const QStringList matching = search.matching(query);
    // Rows are matched by id, so topics that share an id are shown or hidden together.
    const QSet<QString> ids(matching.begin(), matching.end());
    for (int row = 0; row < topicList->count(); ++row) {
        QListWidgetItem *item = topicList->item(row);
        const bool hidden = !ids.contains(item->data(topicIdRole).toString());
        if (item->isHidden() != hidden)
            item->setHidden(hidden);
    }
    // What the search found is said where a screen reader is: the box typed in and the list.
    QString found;
    // A blank query is not reported as a failed search. It leaves found empty, which also clears
    // the description set for an earlier query.
    if (ids.isEmpty() && !query.trimmed().isEmpty()) {
        found = tr("No topic holds \"%1\".").arg(query.trimmed());
        statusBar()->showMessage(found, 5000);
    } else {
        statusBar()->clearMessage();
        if (!query.trimmed().isEmpty())
            found = ids.size() == 1 ? tr("1 topic found") : tr("%1 topics found").arg(ids.size());
    }
    // Set only when it changes: each setting is an event that a screen reader speaks.
    if (searchBox->accessibleDescription() != found) {
        searchBox->setAccessibleDescription(found);
        topicList->setAccessibleDescription(found);
    }
}

// Finds, reads and parses the book into locals first, and changes the window only once the outcome
// is known. That is what lets LeavesTheWindow return early with the old book still shown.
// Otherwise a failure replaces the old book with a page that explains the problem. True means that
// the book is shown.
bool HelpWindow::openBook(const QString &fileName, const QStringList &folders, Problem problem)
{
    const QString found = help_search::find(fileName, folders, QLocale().uiLanguages());
    // The book already open is not read again; the window only returns to its first topic. After a
    // failure path is empty, so the same name is then tried afresh.
    if (!found.isEmpty() && found == path && !book.isEmpty()) {
        showContents();
        return true;
    }

    QString detail;
    HelpBook opened;
    if (found.isEmpty()) {
        // The detail is shown as HTML, so file and folder names are escaped before they go into
        // it.
        detail = tr("<p>The help file <b>%1</b> was not found. The help viewer looked in:</p><ul>")
                     .arg(fileName.toHtmlEscaped());
        for (const QString &folder : folders)
            detail += QStringLiteral("<li>%1</li>").arg(folder.toHtmlEscaped());
        detail += tr("</ul><p>Install Glyphet's help again, or put %1 in one of these folders.</p>")
                      .arg(fileName.toHtmlEscaped());
    } else if (const book_file::Contents contents = book_file::read(found, book_file::maxBookSize);
               !contents.error.isEmpty()) {
        // Both values are put in by one arg() call, so a "%2" in the file name is not taken for a
        // place marker.
        detail = tr("<p>The help file <b>%1</b> could not be read: %2.</p>")
                     .arg(found.toHtmlEscaped(), contents.error.toHtmlEscaped());
    } else {
        // Invalid UTF-8 becomes replacement characters and is no error; a book fails here only by
        // having no topics.
        opened = HelpBook::parse(QString::fromUtf8(contents.bytes));
        if (opened.isEmpty())
            detail = tr("<p>The help file <b>%1</b> holds no topics.</p>").arg(found.toHtmlEscaped());
    }
    if (!detail.isEmpty() && problem == Problem::LeavesTheWindow)
        return false;

    // After a problem opened is empty, so this also drops the old book. The history goes with it,
    // as its ids belong to that book.
    book = std::move(opened);
    path.clear();
    history.clear();
    topicList->clear();
    search = TopicSearch();
    if (!detail.isEmpty()) {
        showProblem(detail);
        return false;
    }

    path = found;
    // Pictures are named relative to the book.
    topicView->setBookFolder(QFileInfo(found).absolutePath());
    QStringList titles;
    titles.reserve(book.topics().size());
    for (const HelpTopic &topic : book.topics())
        titles.append(topic.title);
    // Rows are added in the order of topics(), so a row number is also a topic's index. The loop
    // below and display() both rely on this.
    topicList->addItems(titles);
    for (int row = 0; row < topicList->count(); ++row)
        topicList->item(row)->setData(topicIdRole, book.topics().at(row).id);
    // An earlier showProblem() may have disabled the list.
    topicList->setEnabled(true);
    search = TopicSearch(book);
    // Text still in the search box is applied to the new book's rows.
    searchTopics(searchBox->text());
    showContents();
    return true;
}

// Shows a topic as a new step in the history. An unknown id leaves the page and the history alone
// and is reported in the status bar.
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

void HelpWindow::goBack()
{
    // The history has already moved when display() gets the id. Calling showTopic() here would
    // record going back as a new visit.
    if (history.canGoBack())
        display(history.goBack());
}

void HelpWindow::goForward()
{
    if (history.canGoForward())
        display(history.goForward());
}

void HelpWindow::followLink(const QUrl &url)
{
    // Only a bare "#id" is a topic of this book; "other.md#id" has a path and is not.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        showTopic(url.fragment());
        return;
    }
    // An empty result means that the link is not one to open outside, and the reader is told so
    // below.
    const QUrl outside = outside_link::toOpen(url);
    if (!outside.isEmpty()) {
        QDesktopServices::openUrl(outside);
        return;
    }
    statusBar()->showMessage(tr("This link leads nowhere: %1").arg(url.toString()), 5000);
}

// Puts a topic on screen and brings the list, title and buttons in line with it. It does not touch
// the history, so showTopic(), goBack() and goForward() can share it.
void HelpWindow::display(const QString &id)
{
    const qsizetype index = book.indexOf(id);
    if (index < 0)
        return;
    const HelpTopic *topic = &book.topics().at(index);
    if (topic->tooLong) {
        // Only the title and a notice are shown, as HTML, so the title is escaped.
        topicView->setHtml(QStringLiteral("<h1>%1</h1><p>%2</p>")
                               .arg(topic->title.toHtmlEscaped(), tr("This topic is too long to show.")));
    } else {
        topicView->showMarkdown(topic->markdown);
    }
    {
        // Selecting the row would otherwise signal a choice by the user: showFound() would record
        // a second visit, even while going back, and display the topic again. The block ends the
        // silence straight after the selection.
        const QSignalBlocker blocker(topicList);
        topicList->setCurrentRow(int(index));
    }
    setTitle(topic->title);
    // A screen reader then names the view by the topic it shows.
    topicView->setAccessibleName(topic->title);
    updateActions();
}

void HelpWindow::showProblem(const QString &detail)
{
    topicView->setBookFolder(QString());
    const QString title = tr("Help is not available");
    // The title is escaped here but detail goes in as HTML, so callers must escape the names they
    // put into it.
    topicView->setHtml(QStringLiteral("<h2>%1</h2>%2").arg(title.toHtmlEscaped(), detail));
    topicList->setEnabled(false);
    setTitle(title);
    topicView->setAccessibleName(title);
    updateActions();
}

void HelpWindow::setTitle(const QString &page)
{
    // The contents topic of Glyphet's own book has the viewer's English name for its title.
    const QString name = displayName();
    // A page that bears the viewer's name, in English or translated, is not given it twice; a
    // topic "Printing" gives "Printing - Glyphet Help".
    setWindowTitle(page == viewerName || page == name ? name : QStringLiteral("%1 - %2").arg(page, name));
}

// To be called after each change of the book or the history, since the buttons do not follow
// either by themselves.
void HelpWindow::updateActions()
{
    contentsAction->setEnabled(!book.isEmpty());
    searchBox->setEnabled(!book.isEmpty());
    backAction->setEnabled(history.canGoBack());
    forwardAction->setEnabled(history.canGoForward());
}

} // namespace help
