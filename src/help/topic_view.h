// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's topic pane: a topic's Markdown, read-only, with its pictures taken only from
// the book's own folder.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QTextBrowser>

class QAccessibleInterface;

namespace help {

class TopicView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit TopicView(QWidget *parent = nullptr);
    // What a screen reader is told of a topic, for QAccessible::installFactory.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);

    // The folder that pictures are named relative to; with none, no picture is loaded. A new
    // folder is a new book: its pictures are decoded afresh, within a budget of their own.
    void setBookFolder(const QString &folder);

    // Shows a topic's Markdown. It is imported into a document of its own that is laid out once,
    // when it is shown, rather than after each of its parts.
    void showMarkdown(const QString &markdown);

    // A picture is a small regular file inside the book's folder (book_file::pictureFile) that
    // decodes as a PNG, JPEG or GIF image of at most maxPicturePixels, while the book's pictures
    // together stay within maxBookPixels; anything else shows as a placeholder. Each file is
    // decoded once however many addresses name it ("a.png?1", "a.png?2"). Nothing else is ever
    // loaded: an empty answer here would let the document read the name from disk itself.
    // On a screen of more than one device pixel per pixel, a picture drawn at twice the size
    // beside the one named ("keyboard@2x.png" beside "keyboard.png") is shown in its place, at
    // the named one's size, under the same rules.
    QVariant loadResource(int type, const QUrl &name) override;

    // A 2560 x 1440 screenshot fits; the book's budget is four of them (64 MiB decoded).
    static constexpr qint64 maxPicturePixels = 4 * 1024 * 1024;
    static constexpr qint64 maxBookPixels = 16 * 1024 * 1024;

private:
    // The picture a name gives, decoded once; null when there is none or it is refused.
    QPixmap picture(const QUrl &name);
    QPixmap decode(const QString &file);
    QPixmap placeholder() const;

    QString bookFolder;
    QHash<QString, QPixmap> decoded; // by file, for this book; null for one refused
    qint64 pixelsDecoded = 0;
};

} // namespace help
