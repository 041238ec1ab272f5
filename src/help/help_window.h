// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's window: a topic list, the topic shown, and Contents, Back and Forward.
#pragma once

#include "help/help_book.h"
#include "help/topic_history.h"

#include <QMainWindow>

class QAction;
class QListWidget;
class QUrl;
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

    // Finds the help file in the folders (help_search::find, with the reader's languages) and
    // shows its contents topic, or a message saying why it cannot: none found, unreadable, not a
    // regular file, over book_file::maxBookSize, or no topics. Opening the book that is open
    // already only shows its contents.
    void openBook(const QString &fileName, const QStringList &folders);

    // Shows a topic of the open book and records it for Back; false for an unknown id.
    bool showTopic(const QString &id);
    void showContents();
    void goBack();
    void goForward();

    QString currentTopic() const { return history.current(); }
    QString bookPath() const { return path; }

private:
    void followLink(const QUrl &url);
    void display(const QString &id);
    void showProblem(const QString &detail);
    void setTitle(const QString &page);
    void updateActions();

    QListWidget *topicList;
    TopicView *topicView;
    QAction *contentsAction;
    QAction *backAction;
    QAction *forwardAction;

    HelpBook book;
    QString path;
    TopicHistory history;
};
