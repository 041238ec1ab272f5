// SPDX-License-Identifier: GPL-3.0-or-later
// The style the windows are drawn in: the application's own, less two costs of its start-up.
#pragma once

#include <QList>
#include <QPalette>
#include <QProxyStyle>

class QStyleOptionButton;

namespace form {

// A combining mark alone, as a caption shows it: on a dotted circle, as character charts draw it
// (alone it sits on nothing, a speck beside the centre); FormStyle centres the marks over the
// circle. Any other text is itself.
QString onDottedCircle(const QString &characters);

class FormStyle : public QProxyStyle
{
public:
    explicit FormStyle(QStyle *base);

    // The style caches each push button's bevel under the button's palette, and every widget's
    // palette is a copy of its own: the 58 keys made as many cached images and as many first
    // paints (startup_bench's peak RSS and first frame). Bevels are drawn here with one palette per set of colours, so
    // buttons of one height and state share one cached image. Fusion's bevel changes down a button, not across it, but
    // for its rounded ends: over Fusion it is drawn once at a narrow width and its middle column stretched, so the
    // cache holds a slice, not an image of every width.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // The keyboard's focus: a frame of FocusFrameWidth pixels in the designs' purple on keys,
    // buttons, check boxes and cells, shown from a window's first showing, not only after a Tab.
    // A menu bar's item that has the keyboard is highlighted as an open one is.
    static constexpr int FocusFrameWidth = 2;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

    // A menu bar takes its overflow arrow when it is made, and reading that picture loads every
    // image format plugin installed; the arrow shows only when the menus do not fit, which in
    // the fixed keyboard window they always do. It is read when it is first drawn.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Qt's glyph cache holds glyphs up to 64 pixels; above that it fills each glyph's outline
    // at every paint, and the keys repaint 47 of them at each UpdateKeyboard and case change. A
    // caption above that size is drawn once into an image of the painted widget's size, clipped
    // as the widget clips it, and that image is drawn from then on.
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    static void drawFocusFrame(const QRect &rect, QPainter *painter);
    QPalette shared(const QPalette &palette) const;
    // A caption as the base style draws it, or marks on their dotted circle.
    void drawCaption(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                     const QString &text, QPalette::ColorRole textRole) const;
    void drawBevel(const QStyleOptionButton &option, QPainter *painter, const QWidget *widget) const;

    bool m_slicedBevels = false; // only over the style whose bevels are known to allow it

    mutable QList<QPalette> m_palettes;
};

} // namespace form
