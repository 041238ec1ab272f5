// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/phrase_display.h"

#include "form/accessible_text.h"
#include "form/design.h"
#include "form/font_faces.h"
#include "form/form_builder.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextLayout>

namespace board {

namespace {

// The display as a screen reader sees it: an editable text box whose text is the one it reads.
class ReadDisplay : public form::AccessibleText
{
public:
    explicit ReadDisplay(PhraseDisplay *display)
        : form::AccessibleText(display, QAccessible::EditableText)
    {
    }

protected:
    QString read(const QString &held) const override
    {
        return static_cast<const PhraseDisplay *>(widget())->readAs(held);
    }
    bool readsAsHeld() const override { return !static_cast<const PhraseDisplay *>(widget())->hasReader(); }
};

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

QAccessibleInterface *PhraseDisplay::accessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("board::PhraseDisplay") && object && object->isWidgetType())
        return new ReadDisplay(static_cast<PhraseDisplay *>(object));
    return nullptr;
}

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
                standIn.setFontFamilies(form::font_faces::characterStandIn(font).families());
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
    setAcceptRichText(false);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A menu would take the right-button release that flips the case on a character key.
    setContextMenuPolicy(Qt::NoContextMenu);
    form::silenceToolkitTextChanges(this);
    connect(this, &QTextEdit::textChanged, this, [this] {
        ++m_changes;
        keepInsertionEndInView();
        rereadText();
        // A whole new text (clear(), setPlainText()) makes the toolkit speak again.
        form::silenceToolkitTextChanges(this);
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
    if (!m_pendingAccent.isEmpty()) {
        QPainter painter(viewport());
        paintPendingAccent(painter);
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
    // The caret stands where the next character goes, for a screen reader too.
    moveCursor(m_insertAtStart ? QTextCursor::Start : QTextCursor::End);
    keepInsertionEndInView();
}

// Only what differs is edited, so that a screen reader is told of that alone; the undo history
// starts again, as with a new text.
void PhraseDisplay::showText(const QString &text)
{
    const form::TextChange change = form::textChange(heldText(), text, m_insertAtStart);
    if (!change.isEmpty()) {
        QTextCursor edit(document());
        edit.setPosition(int(change.position));
        edit.setPosition(int(change.position + change.removed.size()), QTextCursor::KeepAnchor);
        edit.insertText(change.inserted);
        document()->clearUndoRedoStacks();
    }
    moveCursor(m_insertAtStart ? QTextCursor::Start : QTextCursor::End);
    keepInsertionEndInView();
}

void PhraseDisplay::setPendingAccent(const QString &accent)
{
    if (accent == m_pendingAccent)
        return;
    m_pendingAccent = accent;
    viewport()->update();
}

// A dead key waiting shows its accent dimmed where the next character goes.
void PhraseDisplay::paintPendingAccent(QPainter &painter)
{
    QColor dimmed = palette().color(QPalette::Text);
    dimmed.setAlphaF(0.4f);
    painter.setPen(dimmed);
    painter.setFont(font());
    const QRect caret = cursorRect();
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(m_pendingAccent);
    const bool leftward = document()->defaultTextOption().textDirection() == Qt::RightToLeft;
    const int x = leftward ? caret.left() - width : caret.right() + 1;
    painter.drawText(QPoint(x, caret.top() + metrics.ascent()), m_pendingAccent);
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

void PhraseDisplay::rereadText()
{
    QString now = readText();
    const form::TextChange change = form::textChange(m_read, now, m_insertAtStart);
    m_read = std::move(now);
    if (!change.isEmpty())
        form::announceTextChange(this, change);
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

} // namespace board
