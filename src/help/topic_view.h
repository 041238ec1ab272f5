// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's topic pane: a topic's Markdown, read-only, with its pictures taken only from
// the book's own folder.
#pragma once

#include <QTextBrowser>

class TopicView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit TopicView(QWidget *parent = nullptr);

    // The folder that pictures are named relative to; with none, no picture is loaded.
    void setBookFolder(const QString &folder);

    // A picture is a small regular file inside the book's folder (book_file::pictureFile) that
    // decodes as a PNG, JPEG or GIF image; anything else shows as a placeholder. Nothing else is ever loaded:
    // an empty answer here would let the document read the name from disk itself.
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QString bookFolder;
};
