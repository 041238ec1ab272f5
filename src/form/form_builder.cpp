// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/form_builder.h"

#include "form/app_icon.h"
#include "form/font_faces.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <limits>

namespace form {

namespace {

// Room a button's frame leaves its caption.
constexpr int ButtonMargins = 12;
// Taken off the height given to fitted(), which looks at it only for captions of more than one
// line.
constexpr int ButtonVerticalMargins = 6;

// What a screen reader says for a caption: a word broken over two lines ("Γραμμα-\nτοσειρά") is
// one word again, and other lines are joined by a space.
QString spokenCaption(QString caption)
{
    // The hyphenated breaks must go first: were the line breaks turned to spaces before them, the
    // example would be read "Γραμμα- τοσειρά". A hyphen that ends a line is always dropped, so it
    // must not be one the word needs.
    return caption.replace(QLatin1String("-\n"), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// `caption` broken at its blanks into lines no wider than `width` where the words allow.
QString wrapped(const QString &caption, const QFontMetrics &metrics, int width)
{
    QString text, line;
    for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word wider than the whole width still gets a line of its own, and the empty check
        // keeps a blank line from being put before it. With a width of 100, a blank of 5 and words
        // of 40, 50 and 30, the first two share a line (95) and the third (130) starts the next.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            text += line + QLatin1Char('\n');
            line = word;
        } else {
            line = longer;
        }
    }
    return text + line;
}

} // namespace

// The context pointer is kept, not copied, so its string must outlive the builder.
FormBuilder::FormBuilder(QWidget *client, const char *context)
    : m_client(client)
    , m_context(context)
{
}

QString FormBuilder::text(const char *source) const
{
    return source ? QCoreApplication::translate(m_context, source) : QString();
}

QWidget *FormBuilder::make(const Control &design, QWidget *parent, const CustomMaker &custom) const
{
    const QString caption = text(design.caption);
    switch (design.kind) {
    case Kind::Button: {
        auto *button = new QPushButton(caption, parent);
        // Comes before the fitting, which starts from the font's present size and only makes it
        // smaller.
        applyFont(button, design.font, QPalette::ButtonText);
        // Where the stand-in face is wider than the design face, so the caption still fits.
        if ((design.options & Fitted) && design.font.face)
            button->setFont(font_faces::fitted(button->font(), caption, design.width - ButtonMargins,
                                               design.height - ButtonVerticalMargins));
        return button;
    }
    case Kind::Label: {
        auto *label = new QLabel(caption, parent);
        // Otherwise the label would guess from the caption whether it is rich text.
        label->setTextFormat(Qt::PlainText);
        if (design.options & Centred)
            label->setAlignment(Qt::AlignCenter);
        applyFont(label, design.font, QPalette::WindowText);
        // A sized label fitted to its width keeps clear of the control beside it.
        if ((design.options & Fitted) && design.font.face)
            label->setFont(font_faces::fitted(label->font(), caption, design.width));
        return label;
    }
    case Kind::EditBox: {
        auto *box = new QLineEdit(caption, parent);
        applyFont(box, design.font, QPalette::Text);
        return box;
    }
    case Kind::CheckBox: {
        auto *check = new QCheckBox(caption, parent);
        applyFont(check, design.font, QPalette::WindowText);
        if (design.options & Wrapped) {
            // The caption has only what the indicator and its gap leave: with 13 and 6 pixels, a
            // box 200 wide wraps at 181. The design font is already set, so the metrics are those
            // drawn.
            const int box = check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check)
                + check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
            check->setText(wrapped(caption, check->fontMetrics(), design.width - box));
        }
        return check;
    }
    case Kind::RadioButton: {
        auto *radio = new QRadioButton(caption, parent);
        applyFont(radio, design.font, QPalette::WindowText);
        return radio;
    }
    case Kind::Panel: {
        auto *panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        setBackground(panel, QPalette::Window, panel->palette().color(QPalette::Button));
        return panel;
    }
    case Kind::Bevel: {
        auto *bevel = new QFrame(parent);
        bevel->setFrameStyle(QFrame::Box | QFrame::Raised);
        return bevel;
    }
    case Kind::Picture: {
        auto *picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setPixmap(glyphetIconPixmap32());
        return picture;
    }
    case Kind::Custom:
        // The maker must return a widget, as build() uses the result unchecked.
        return custom ? custom(design, parent) : new QWidget(parent);
    }
    return nullptr;
}

void FormBuilder::build(std::span<const Control> table, const CustomMaker &custom)
{
    QList<QWidget *> alike;
    for (const Control &design : table) {
        // Looked up among the controls registered so far; a name not found gives nullptr, and the
        // control would become a window of its own.
        QWidget *parent = design.parent ? widget(QString::fromLatin1(design.parent)) : m_client;
        QWidget *control = make(design, parent, custom);
        control->setObjectName(QString::fromLatin1(design.name));
        control->setGeometry(design.left, design.top, design.width, design.height);
        if (design.options & AutoSize)
            control->adjustSize();
        // The caption is read back from the control, so breaks added by wrapping are joined too.
        if (design.spokenName || design.description) {
            setSpoken(control,
                      design.spokenName ? text(design.spokenName) : spokenCaption(control->property("text").toString()),
                      text(design.description));
        }
        // Compared with the whole mask, since plain Fitted (4) shares a bit with FittedAlike (12).
        if ((design.options & FittedAlike) == FittedAlike)
            alike.append(control);
        m_widgets.insert(control->objectName(), control);
    }
    // Known only once the whole table is made: sizes of 13, 11 and 12 all become 11. These
    // controls need a design face, because pixelSize() is -1 for a font sized in points.
    int smallest = std::numeric_limits<int>::max();
    for (const QWidget *control : std::as_const(alike))
        smallest = qMin(smallest, control->font().pixelSize());
    for (QWidget *control : std::as_const(alike)) {
        if (control->font().pixelSize() > smallest) {
            QFont font = control->font();
            font.setPixelSize(smallest);
            control->setFont(font);
        }
    }
}

void FormBuilder::add(QWidget *control)
{
    // The object name must be set before this call; a later change of name is not followed.
    m_widgets.insert(control->objectName(), control);
}

void FormBuilder::setTabOrder(std::span<const char *const> names) const
{
    QWidget *previous = nullptr;
    for (const char *name : names) {
        QWidget *control = widget(QString::fromLatin1(name));
        // Links neighbours pair by pair, from first to last. An unknown name breaks the chain,
        // leaving the control after it unlinked to those before.
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void setSpoken(QWidget *widget, const QString &name, const QString &description)
{
    // With an empty name the toolkit falls back on what it says of the control itself.
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

} // namespace form
