// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/topic_view.h"

#include "form/accessible_text.h"
#include "help/book_file.h"

#include <QAccessible>
#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>

#include <algorithm>

namespace help {

// A topic is a document to a screen reader, read and searched as such, not a label.
QAccessibleInterface *TopicView::accessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("help::TopicView") && object && object->isWidgetType())
        return new form::AccessibleText(static_cast<TopicView *>(object), QAccessible::Document);
    return nullptr;
}

TopicView::TopicView(QWidget *parent)
    : QTextBrowser(parent)
{
}

void TopicView::setBookFolder(const QString &folder)
{
    bookFolder = folder;
    decoded.clear();
    pixelsDecoded = 0;
    // Pictures of the previous book are not shown for names this one shares.
    document()->clear();
}

void TopicView::showMarkdown(const QString &markdown)
{
    QTextDocument *shown = document();
    // Its parent makes the document ask this view for its pictures.
    auto *next = new QTextDocument(this);
    next->setDocumentMargin(shown->documentMargin());
    next->setDefaultFont(shown->defaultFont());
    next->setDefaultStyleSheet(shown->defaultStyleSheet());
    next->setMarkdown(markdown);
    // The view's first document is its own, and setDocument deletes it; later ones are ours.
    const bool ours = shown->parent() == this;
    setDocument(next);
    if (ours)
        delete shown;
}

QVariant TopicView::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return QString();
    if (devicePixelRatioF() > 1) {
        QUrl doubled = name;
        const QString path = name.path();
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const bool hasSuffix = dot > path.lastIndexOf(QLatin1Char('/')) + 1;
        doubled.setPath(hasSuffix ? path.first(dot) + QStringLiteral("@2x") + path.sliced(dot)
                                  : path + QStringLiteral("@2x"));
        QPixmap sharp = picture(doubled);
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    const QPixmap shown = picture(name);
    // Never a null picture: the document would then load the name from disk by itself.
    return shown.isNull() ? placeholder() : shown;
}

QPixmap TopicView::picture(const QUrl &name)
{
    const QString file = book_file::pictureFile(bookFolder, name);
    if (file.isEmpty())
        return {};
    auto known = decoded.constFind(file);
    if (known == decoded.constEnd())
        known = decoded.insert(file, decode(file));
    return *known;
}

QPixmap TopicView::decode(const QString &file)
{
    book_file::Contents contents = book_file::read(file, book_file::maxPictureSize, false);
    QBuffer buffer(&contents.bytes);
    QImageReader reader(&buffer);
    // Raster formats only: an SVG, say, may name further files of its own.
    static const QList<QByteArray> formats{"png", "jpeg", "gif"};
    if (!formats.contains(reader.format()))
        return {};
    // The size the file declares is checked before decoding; the allocation limit holds where a
    // decoder finds a larger one.
    const QSize declared = reader.size();
    const qint64 pixels = qint64(declared.width()) * declared.height();
    if (!declared.isValid() || pixels > maxPicturePixels || pixelsDecoded + pixels > maxBookPixels)
        return {};
    QImageReader::setAllocationLimit(int(maxPicturePixels * 4 / (1024 * 1024)));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    pixelsDecoded += std::max(pixels, qint64(image.width()) * image.height());
    return QPixmap::fromImage(image);
}

QPixmap TopicView::placeholder() const
{
    QPixmap placeholder = style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16);
    if (placeholder.isNull()) {
        placeholder = QPixmap(1, 1);
        placeholder.fill(Qt::transparent);
    }
    return placeholder;
}

} // namespace help
