// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/phrase_display.h"

#include "form/design.h"
#include "form/form_builder.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMimeData>
#include <QScrollBar>

namespace {

// The display as a screen reader sees it: a text box whose text is the one it reads.
class ReadDisplay : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReadDisplay(PhraseDisplay *display)
        : QAccessibleWidget(display, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? read() : QAccessibleWidget::text(t);
    }

    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return read().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(read().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString read() const { return static_cast<const PhraseDisplay *>(widget())->readText(); }
};

} // namespace

QAccessibleInterface *PhraseDisplay::accessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("PhraseDisplay") && object && object->isWidgetType())
        return new ReadDisplay(static_cast<PhraseDisplay *>(object));
    return nullptr;
}

PhraseDisplay::PhraseDisplay(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A menu would take the right-button release that flips the case on a character key.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QTextEdit::textChanged, this, [this] {
        ++m_changes;
        keepInsertionEndInView();
    });
    // A new font, size or alignment lays the text out anew.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &PhraseDisplay::keepInsertionEndInView);
}

PhraseDisplay *PhraseDisplay::fromDesign(const form::Control &design, QWidget *parent)
{
    auto *display = new PhraseDisplay(parent);
    display->setTabChangesFocus(true);
    display->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    display->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    display->setFrameStyle(QFrame::Box | QFrame::Plain);
    form::applyFont(display, design.font, QPalette::Text);
    QPalette p = display->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    display->setPalette(p);
    display->m_designText = QString::fromLatin1(design.caption);
    display->setPlainText(display->m_designText);
    return display;
}

void PhraseDisplay::setPhraseFont(const QFont &font)
{
    QFont drawn = font;
    // While the display still holds its design text, a caption, it is laid out as the captions
    // are: the shaper waits for the phrase. The first activation empties the display before it
    // sets the font again.
    if (showsDesignText())
        drawn.setStyleStrategy(QFont::PreferNoShaping);
    setFont(drawn);
    form::setTextColor(this, QPalette::Text, QColor::fromRgb(form::Maroon));
}

void PhraseDisplay::setRightToLeft(bool on)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(on ? Qt::AlignRight : Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    setInsertAtStart(on);
}

void PhraseDisplay::setReadingDirection(bool rightToLeft)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(rightToLeft ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    setInsertAtStart(false);
}

QString PhraseDisplay::heldText() const
{
    QString text = document()->toRawText();
    for (QChar &ch : text) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = QLatin1Char('\n');
    }
    return text;
}

void PhraseDisplay::setInsertAtStart(bool atStart)
{
    m_insertAtStart = atStart;
    keepInsertionEndInView();
}

void PhraseDisplay::showText(const QString &text)
{
    setPlainText(text);
    moveCursor(m_insertAtStart ? QTextCursor::Start : QTextCursor::End);
    keepInsertionEndInView();
}

// With no owner of the clipboard or the selection, X11 hands the toolkit a source that offers
// nothing, and the toolkit's own insertion crashes on it: only text from a real source goes in.
bool PhraseDisplay::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

// A paste edits the display alone, as typing into it does; the next edit of the phrase shows
// the phrase again.
void PhraseDisplay::insertFromMimeData(const QMimeData *source)
{
    if (!canInsertFromMimeData(source) || isReadOnly())
        return;
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    const QTextCursor cursor = textCursor();
    const int kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    const int room = MaxPastedLength - kept;
    if (room <= 0)
        return;
    if (text.size() > room) {
        text.truncate(room);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    if (!text.isEmpty())
        insertPlainText(text);
}

void PhraseDisplay::keepInsertionEndInView()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(m_insertAtStart ? bar->minimum() : bar->maximum());
}

// The toolkit scrolls to the caret after it handles an edit; the end where the phrase grows
// wins over it.
template<typename Handler>
bool PhraseDisplay::keepingInsertionEndInView(Handler handler)
{
    const int before = m_changes;
    const bool handled = handler();
    if (m_changes != before)
        keepInsertionEndInView();
    return handled;
}

bool PhraseDisplay::event(QEvent *event)
{
    return keepingInsertionEndInView([&] { return QTextEdit::event(event); });
}

bool PhraseDisplay::viewportEvent(QEvent *event)
{
    return keepingInsertionEndInView([&] { return QTextEdit::viewportEvent(event); });
}
