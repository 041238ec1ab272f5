// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/design.h"

#include "form/font_faces.h"

#include <QFont>
#include <QWidget>

namespace form {

QFont designFont(const Font &design)
{
    const QString face = QString::fromLatin1(design.face);
    QFont font(font_faces::standIn(face));
    font.setPixelSize(font_faces::legiblePixels(face, design.pixels));
    font.setBold(design.bold);
    // Captions are Latin or Greek, which need no shaping: laid out from the character map, a
    // face's first text does not build the shaper's tables (and a copy of its layout tables)
    // for each size and weight of the forms. The one difference is no kerning in captions.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void applyFont(QWidget *widget, const Font &design, QPalette::ColorRole textRole)
{
    if (!design.face)
        return;
    widget->setFont(designFont(design));
    if (!design.systemColor)
        setTextColor(widget, textRole, QColor::fromRgb(design.color));
}

void setTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Active, role, color);
    p.setColor(QPalette::Inactive, role, color);
    widget->setPalette(p);
}

void setBackground(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace form
