// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's window: a topic list with a search over all topics, the topic shown with its
// find bar, and Contents, Back and Forward.
#pragma once

#include "help/help_book.h"
#include "help/topic_history.h"
#include "help/topic_search.h"

#include <QMainWindow>

class QAction;
class QLineEdit;
class QListWidget;
class QUrl;

namespace help {

class FindBar;
class TopicView;

class HelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // The viewer's name, as Glyphet's book titles its contents topic, and in the user's
    // language, as the window titles end with it.
    static const QString viewerName;
    static QString displayName();

    enum class Problem { IsShown, LeavesTheWindow };

    // Finds the help file in the folders (help_search::find, with the reader's languages) and
    // shows its contents topic; false when it cannot: none found, unreadable, not a regular file,
    // over book_file::maxBookSize, or no topics. The window then says why, or, with
    // LeavesTheWindow, stays as it was. Opening the book that is open already only shows its
    // contents.
    bool openBook(const QString &fileName, const QStringList &folders, Problem problem = Problem::IsShown);

    // Shows a topic of the open book and records it for Back; false for an unknown id.
    bool showTopic(const QString &id);
    void showContents();
    void goBack();
    void goForward();

    QString currentTopic() const { return history.current(); }
    QString bookPath() const { return path; }

    // Shows in the topic list only the topics that hold every word of the query.
    void searchTopics(const QString &query);

    // The size the window opens at: the one it was last given (else its design size), no
    // larger than its screen's available area.
    void fitToScreen();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void followLink(const QUrl &url);
    void showFound(const QString &id);
    void display(const QString &id);
    void showProblem(const QString &detail);
    void setTitle(const QString &page);
    void updateActions();

    QLineEdit *searchBox;
    QListWidget *topicList;
    TopicView *topicView;
    FindBar *findBar;
    QAction *contentsAction;
    QAction *backAction;
    QAction *forwardAction;
    QAction *findAction;

    HelpBook book;
    QString path;
    TopicHistory history;
    TopicSearch search;
};

} // namespace help
