// SPDX-License-Identifier: GPL-3.0-or-later
// How a cell of the Characters grid is drawn, as in a code chart: square, ruled, filled when
// selected, its glyph centred and made smaller rather than clipped.
#pragma once

#include <QAbstractItemDelegate>

namespace characters {

class CellDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void setCellSize(int pixels) { m_cell = pixels; }
    int cellSize() const { return m_cell; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_cell = 32;
};

} // namespace characters
