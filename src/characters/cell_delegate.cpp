// SPDX-License-Identifier: GPL-3.0-or-later
#include "characters/cell_delegate.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <cmath>

namespace characters {

namespace {

constexpr double GlyphShare = 0.6; // of the cell's side: the glyph's pixel size
constexpr int Margin = 3;          // between the glyph's ink and the cell's edge
constexpr int FocusWidth = 2;

} // namespace

QSize CellDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {m_cell, m_cell};
}

void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect cell = option.rect;
    const QPalette &palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    if (selected)
        painter->fillRect(cell, palette.brush(QPalette::Highlight));
    else if (const QVariant background = index.data(Qt::BackgroundRole); background.canConvert<QBrush>())
        painter->fillRect(cell, background.value<QBrush>());
    // The rules: each cell draws its right and bottom edges.
    painter->setPen(palette.color(QPalette::Mid));
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());

    const QString text = index.data().toString();
    if (!text.isEmpty()) {
        QFont font = index.data(Qt::FontRole).value<QFont>();
        const int pixels = std::max(1, int(std::lround(cell.height() * GlyphShare)));
        font.setPixelSize(pixels);
        const QRectF room = QRectF(cell).adjusted(Margin, Margin, -Margin - 1, -Margin - 1);
        QFontMetricsF metrics(font);
        QRectF ink = metrics.tightBoundingRect(text);
        // Centred across; down, the line's centre on the cell's, so that letters share a baseline.
        QPointF origin(room.center().x() - ink.center().x(),
                       room.center().y() + (metrics.ascent() - metrics.descent()) / 2);
        if (!room.contains(ink.translated(origin))) {
            // A glyph beyond the line, or wider than the cell: made to fit, its ink centred.
            if (ink.width() > room.width() || ink.height() > room.height()) {
                const double scale = std::min(room.width() / ink.width(), room.height() / ink.height());
                font.setPixelSize(std::max(1, int(std::floor(pixels * scale))));
                metrics = QFontMetricsF(font);
                ink = metrics.tightBoundingRect(text);
            }
            origin = room.center() - ink.center();
        }
        painter->setFont(font);
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(origin, text);
    }

    if (option.state & QStyle::State_HasFocus) {
        QPen ring(palette.color(selected ? QPalette::HighlightedText : QPalette::Highlight), FocusWidth);
        ring.setJoinStyle(Qt::MiterJoin);
        painter->setPen(ring);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(cell).adjusted(FocusWidth, FocusWidth, -FocusWidth - 1, -FocusWidth - 1));
    }
    painter->restore();
}

} // namespace characters
