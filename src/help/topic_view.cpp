// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/topic_view.h"

#include "help/book_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>

TopicView::TopicView(QWidget *parent)
    : QTextBrowser(parent)
{
}

void TopicView::setBookFolder(const QString &folder)
{
    bookFolder = folder;
    // Pictures of the previous book are not shown for names this one shares.
    document()->clear();
}

QVariant TopicView::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return QString();
    const QString file = book_file::pictureFile(bookFolder, name);
    if (!file.isEmpty()) {
        book_file::Contents contents = book_file::read(file, book_file::maxPictureSize, false);
        QBuffer buffer(&contents.bytes);
        QImageReader reader(&buffer);
        // Raster formats only: an SVG, say, may name further files of its own.
        static const QList<QByteArray> formats{"png", "jpeg", "gif"};
        const QImage image = formats.contains(reader.format()) ? reader.read() : QImage();
        if (!image.isNull())
            return QPixmap::fromImage(image);
    }
    // Never a null picture: the document would then load the name from disk by itself.
    QPixmap placeholder = style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16);
    if (placeholder.isNull()) {
        placeholder = QPixmap(1, 1);
        placeholder.fill(Qt::transparent);
    }
    return placeholder;
}
