// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/form_style.h"

#include "form/design.h"

#include <QFontMetricsF>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <QWidget>

#include <algorithm>

namespace form {

namespace {

// An icon of a style, asked of the style when it is first needed.
class DeferredIconEngine : public QIconEngine
{
public:
    // Only the style and the icon's number are kept here. The style is not asked for anything
    // until one of the overrides below calls icon().
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap which)
        : m_style(style)
        , m_which(which)
    {
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The copy takes over whatever state this engine has: the picture if it has been read,
    // otherwise the style and the number, so that the copy reads it for itself later.
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    // The picture is read on the first call that finds the style alive. If the style is gone
    // before then, the icon returned is empty.
    const QIcon &icon()
    {
        // A flag decides this, not m_icon.isNull(), so a style that answers with a null icon is
        // still asked only once.
        if (!m_loaded && m_style) {
            m_icon = m_style->standardIcon(m_which);
            m_loaded = true;
        }
        return m_icon;
    }

    // An icon can outlive the style it came from; the guarded pointer then reads as null instead
    // of dangling.
    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_loaded = false;
};

constexpr char16_t DottedCircle = 0x25CC;

// Empty text counts as no marks, so that onDottedCircle leaves an empty caption empty.
bool onlyMarks(QStringView text)
{
    if (text.isEmpty())
        return false;
    // Whole code points are needed: a mark beyond U+FFFF is a surrogate pair in the string, and
    // neither half has a mark's category.
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing
            && category != QChar::Mark_SpacingCombining)
            return false;
    }
    return true;
}

} // namespace

// U+0301 alone becomes U+25CC U+0301, while "e" followed by U+0301 stays as it is. drawCaption
// recognises the result by its leading circle.
QString onDottedCircle(const QString &characters)
{
    return onlyMarks(characters) ? QChar(DottedCircle) + characters : characters;
}

// The base class is constructed first, so baseStyle() can already be asked for its name when
// m_slicedBevels is set.
FormStyle::FormStyle(QStyle *base)
    : QProxyStyle(base)
    , m_slicedBevels(baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) == 0)
{
}

void FormStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if (element == PE_FrameFocusRect) {
        drawFocusFrame(option->rect, painter);
        return;
    }
    if (element == PE_PanelButtonCommand) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            // The option is const, so the shared palette goes into a copy. Equal colours then
            // carry the same cacheKey(), which drawBevel's key relies on.
            QStyleOptionButton copy(*button);
            copy.palette = shared(button->palette);
            drawBevel(copy, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FormStyle::drawFocusFrame(const QRect &rect, QPainter *painter)
{
    // The frame thins on small rectangles so that opposite bars never cross: a height of 3 gives 3
    // / 2 = 1 pixel, and a side of 1 gives 0, which draws nothing.
    const int width = std::min({FocusFrameWidth, rect.width() / 2, rect.height() / 2});
    if (width <= 0)
        return;
    const QColor colour = QColor::fromRgb(Purple);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    // QRect::bottom() is the last row inside, hence the + 1: with top 0, height 20 and width 2 it
    // is 19, and the bar starts at 18 and covers rows 18 and 19. The right bar is placed the same
    // way.
    painter->fillRect(QRect(rect.left(), rect.bottom() + 1 - width, rect.width(), width), colour);
    painter->fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    painter->fillRect(QRect(rect.right() + 1 - width, rect.top(), width, rect.height()), colour);
}

void FormStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    // The toolkit's styles highlight a menu bar's item only while its menu is open.
    if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            QStyleOptionMenuItem open(*item);
            open.state |= State_Sunken;
            QProxyStyle::drawControl(element, &open, painter, widget);
            return;
        }
    }
    // The base paints first so that the focus frame lies on top of the bevel and caption.
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion marks a button's focus in its bevel, faintly and only after a Tab.
    if (element == CE_PushButton && (option->state & State_HasFocus))
        drawFocusFrame(subElementRect(SE_PushButtonFocusRect, option, widget), painter);
}

void FormStyle::drawBevel(const QStyleOptionButton &option, QPainter *painter, const QWidget *widget) const
{
    // Columns at each end that the rounded corners touch, and the slice drawn: both ends and
    // three middle columns, so that even a smoothed stretch of the centre one reads only middle.
    constexpr int End = 4;
    // Eleven columns: 0 to 3 are the left end, 4 to 6 the middle, 7 to 10 the right end.
    constexpr int SliceWidth = 2 * End + 3;
    // Keys as narrow as a character key are drawn whole, as a stretch costs more than a copy:
    // they are most of what UpdateKeyboard repaints, and their images are small.
    constexpr int Narrow = 48;
    const QRect rect = option.rect;
    // The slices are laid out for an unscaled, unrotated painter, and a height of 0 would give a
    // null pixmap, so these cases go to the base style too.
    if (!m_slicedBevels || rect.width() <= Narrow || rect.height() <= 0
        || painter->transform().type() > QTransform::TxTranslate) {
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &option, painter, widget);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // The key holds what the slice is drawn from except the width, so buttons 60 and 200 pixels
    // wide share one slice. Anything else that comes to change the bevel's look must be added
    // here.
    const QString key = QStringLiteral("form-bevel-%1-%2-%3-%4-%5")
                            .arg(rect.height())
                            .arg(uint(option.state))
                            .arg(uint(option.features))
                            .arg(option.palette.cacheKey())
                            .arg(ratio);
    QPixmap slice;
    if (!QPixmapCache::find(key, &slice)) {
        // The size is in device pixels: at a ratio of 2, a height of 40 gives 22 by 80. Setting
        // the ratio afterwards lets the painter below work in logical pixels.
        slice = QPixmap(QSize(SliceWidth, rect.height()) * ratio);
        slice.setDevicePixelRatio(ratio);
        slice.fill(Qt::transparent);
        QStyleOptionButton narrow(option);
        narrow.rect = QRect(0, 0, SliceWidth, rect.height());
        QPainter sliced(&slice);
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &narrow, &sliced, widget);
        // Painting ends before the cache takes its copy, as a pixmap with an active painter cannot
        // be shared.
        sliced.end();
        QPixmapCache::insert(key, slice);
    }
    // drawPixmap measures its source in the pixmap's own pixels and its target in logical ones, so
    // only the source is scaled: at a ratio of 2, source(7, 4) starts at 14 and is 8 wide.
    const auto source = [&](int x, int width) { return QRectF(x * ratio, 0, width * ratio, rect.height() * ratio); };
    painter->drawPixmap(QRectF(rect.left(), rect.top(), End, rect.height()), slice, source(0, End));
    // Column 5 fills everything between the ends: a button 100 wide gets 4 + 92 + 4.
    painter->drawPixmap(QRectF(rect.left() + End, rect.top(), rect.width() - 2 * End, rect.height()), slice,
                        source(End + 1, 1));
    painter->drawPixmap(QRectF(rect.right() + 1 - End, rect.top(), End, rect.height()), slice,
                        source(SliceWidth - End, End));
}

void FormStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                             const QString &text, QPalette::ColorRole textRole) const
{
    constexpr int GlyphCacheBound = 64; // pixels, Qt's default
    const QRect area = painter->window();
    const QTransform &transform = painter->transform();
    // Small text is left to the glyph cache. Under scaling or rotation an image drawn at plain
    // size would not match, so the text is drawn directly.
    if (text.isEmpty() || painter->fontInfo().pixelSize() <= GlyphCacheBound
        || transform.type() > QTransform::TxTranslate || !area.isValid() || !painter->device()) {
        drawCaption(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    // Without a role the text takes the painter's current pen, so that colour has to be part of
    // the key.
    const QColor pen = textRole == QPalette::NoRole ? painter->pen().color() : palette.color(textRole);
    // Both the caption's rectangle and the painter's window are in the key, because the image
    // covers the whole window with the text already in its place.
    const QString key =
        QStringLiteral("form-caption-%1-%2-%3-%4-%5-%6-%7-%8-%9")
            .arg(painter->font().key(), text)
            .arg(flags)
            .arg(enabled)
            .arg(pen.rgba())
            .arg(palette.cacheKey())
            .arg(QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()))
            .arg(QStringLiteral("%1,%2,%3,%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()))
            .arg(ratio);
    QPixmap caption;
    if (!QPixmapCache::find(key, &caption)) {
        caption = QPixmap(area.size() * ratio);
        caption.setDevicePixelRatio(ratio);
        caption.fill(Qt::transparent);
        QPainter drawn(&caption);
        // A new painter starts with defaults, so the font, pen and hints are carried over to make
        // the image match direct drawing.
        drawn.setFont(painter->font());
        drawn.setPen(painter->pen());
        drawn.setRenderHints(painter->renderHints());
        // This moves the window's top left corner to the image's origin; the image is later drawn
        // back at that same corner.
        drawn.translate(-area.topLeft());
        drawCaption(&drawn, rect, flags, palette, enabled, text, textRole);
        drawn.end();
        QPixmapCache::insert(key, caption);
    }
    painter->drawPixmap(area.topLeft(), caption);
}

// The shaper hangs most marks beside a dotted circle (they attach to the letters of their own
// script), so the circle is drawn as the caption would be and the marks centred over it, at the
// height their face gives them.
void FormStyle::drawCaption(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                            const QString &text, QPalette::ColorRole textRole) const
{
    // Surrounding spaces are set aside to recognise a circle with marks, but kept in before and
    // after because they shift the circle within the line.
    const QString core = text.trimmed();
    const qsizetype at = text.indexOf(core);
    if (core.size() < 2 || core[0] != QChar(DottedCircle) || !onlyMarks(QStringView(core).mid(1))
        || text.contains(u'\n')) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QString before = text.left(at);
    const QString after = text.mid(at + core.size());
    const QString circle = before + QChar(DottedCircle) + after;
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, circle, textRole);

    const QFontMetricsF metrics(painter->font());
    const QRectF line = itemTextRect(QFontMetrics(painter->font()), rect, flags, enabled, circle);
    // The circle is off the line's centre by half the difference of the two sides. With 10 pixels
    // before, none after and a circle of 30, the line's centre is 20 and the circle's is 20 + 5 =
    // 25.
    const qreal centre = line.center().x() + (metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after)) / 2;
    const QString marks = core.mid(1);
    // The font metrics know no ink of marks without a base; their outline does.
    QPainterPath outline;
    outline.addText(QPointF(), painter->font(), marks);
    const QRectF ink = outline.boundingRect();
    // The ink's own offset is taken out: with a centre of 25 and ink from -6 to -2, the text
    // starts at 29 and its ink covers 23 to 27. The baseline is the line's, which keeps the marks
    // at their designed height.
    const QPointF origin(centre - ink.center().x(), line.top() + metrics.ascent());
    const QPen pen = painter->pen();
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(textRole), pen.widthF()));
    painter->drawText(origin, marks);
    painter->setPen(pen);
}

QIcon FormStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    // The engine is given the base style, not this one, whose standardIcon would only answer with
    // another deferred icon.
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

// Returns the first palette seen with these colours, so that equal palettes of different widgets
// end up with one cache key.
QPalette FormStyle::shared(const QPalette &palette) const
{
    // The windows use a handful of colour sets; past that, palettes are drawn as they come.
    constexpr qsizetype MaxShared = 32;
    for (const QPalette &known : std::as_const(m_palettes)) {
        if (known == palette)
            return known;
    }
    // Entries are never dropped, so a palette once shared keeps its key. Past the bound an unknown
    // palette is returned with its own key and merely shares no images.
    if (m_palettes.size() < MaxShared)
        m_palettes.append(palette);
    return palette;
}

} // namespace form
