// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/phrase_display.h"

#include "form/design.h"
#include "form/font_faces.h"
#include "form/form_builder.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextLayout>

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

QAccessibleInterface *readDisplay(const QString &className, QObject *object)
{
    if (className == QLatin1String("PhraseDisplay") && object && object->isWidgetType())
        return new ReadDisplay(static_cast<PhraseDisplay *>(object));
    return nullptr;
}

// Each character of a run drawn at its byte: where it stands in the text, its length there and
// the byte's character.
template<typename Visit>
void eachAtByte(const QString &text, const glyphs::DrawnRun &run, Visit visit)
{
    qsizetype at = run.start;
    for (const QChar byte : run.drawn) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        visit(int(at), int(length), byte);
        at += length;
    }
}

} // namespace

// How the display's font draws the characters held: formats laid over the text for drawing only,
// never held in it (no undo step, nothing that Export or a screen reader reads). A character the
// font keeps at a byte is laid out transparent, as wide as the byte's glyph, which the display
// then draws in its place; one the font has no glyph for is drawn in the stand-in face, in grey.
class FaceHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

    const glyphs::FaceRuns &runs() const { return m_runs; }
    void setRuns(const glyphs::FaceRuns &runs)
    {
        m_runs = runs;
        m_atBytes = false;
        rehighlight();
    }
    bool drawsAtBytes() const { return m_atBytes; }

protected:
    void highlightBlock(const QString &text) override
    {
        const QFont font = document()->defaultFont();
        const QFontMetricsF metrics(font);
        for (const glyphs::DrawnRun &run : m_runs.runs(text)) {
            if (run.source == glyphs::DrawnRun::Source::StandIn) {
                QTextCharFormat standIn;
                standIn.setFontFamilies(font_faces::characterStandIn(font).families());
                standIn.setForeground(QColor::fromRgb(form::Grey));
                setFormat(int(run.start), int(run.length), standIn);
            } else if (run.source == glyphs::DrawnRun::Source::Byte) {
                m_atBytes = true;
                eachAtByte(text, run, [&](int at, int length, QChar byte) {
                    QTextCharFormat place;
                    place.setForeground(Qt::transparent);
                    place.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                    place.setFontLetterSpacing(metrics.horizontalAdvance(byte)
                                               - metrics.horizontalAdvance(text.mid(at, length)));
                    setFormat(at, length, place);
                });
            }
        }
    }

private:
    glyphs::FaceRuns m_runs;
    bool m_atBytes = false; // some character has been laid out for its byte
};

PhraseDisplay::PhraseDisplay(QWidget *parent)
    : QTextEdit(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(readDisplay);
        return true;
    }();
    Q_UNUSED(accessible);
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

void PhraseDisplay::setFaceRuns(const glyphs::FaceRuns &runs)
{
    if (!m_faces && runs.drawsEveryCharacter())
        return; // as drawn without one
    if (!m_faces)
        m_faces = new FaceHighlighter(document());
    m_faces->setRuns(runs);
}

void PhraseDisplay::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    if (m_faces && m_faces->drawsAtBytes()) {
        QPainter painter(viewport());
        paintAtBytes(painter);
    }
}

void PhraseDisplay::paintAtBytes(QPainter &painter)
{
    painter.setFont(document()->defaultFont());
    painter.setPen(palette().color(QPalette::Text));
    const QPointF scrolled(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QString text = block.text();
        if (!layout || text.isEmpty())
            continue;
        for (const glyphs::DrawnRun &run : m_faces->runs().runs(text)) {
            if (run.source != glyphs::DrawnRun::Source::Byte)
                continue;
            eachAtByte(text, run, [&](int at, int length, QChar byte) {
                const QList<QGlyphRun> placed = layout->glyphRuns(at, length);
                if (!placed.isEmpty() && !placed.front().positions().isEmpty())
                    painter.drawText(layout->position() + scrolled + placed.front().positions().front(), QString(byte));
            });
        }
    }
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

// A paste, a drop or a middle click edits the display alone, as typing into it does; the next
// edit of the phrase shows the phrase again. A phrase is one line: what comes in loses its line
// breaks, tabs and other control characters, which Export would hand on to a terminal as keys.
void PhraseDisplay::insertFromMimeData(const QMimeData *source)
{
    if (!canInsertFromMimeData(source) || isReadOnly())
        return;
    QString text = source->text();
    text.removeIf([](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph;
    });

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
