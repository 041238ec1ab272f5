// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/accessible_text.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

namespace form {

// Presents a text edit to assistive technology by the text as it is read, which may differ in
// content and length from what the document holds. Queries that need it build a fresh Reading: the
// text, the document position behind each of its characters and one entry more for the end.
// Offsets from outside become cursor positions through that table, and cursor positions become
// offsets the same way back. Apart from this, textChange works out what differs between two texts,
// and announceTextChange sends such a difference out as an accessibility event.
TextChange textChange(const QString &before, const QString &after, bool atStart)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    const auto sameFromStart = [&](qsizetype bound) {
        qsizetype n = 0;
        while (n < bound && before[n] == after[n])
            ++n;
        return n;
    };
    const auto sameFromEnd = [&](qsizetype bound) {
        qsizetype n = 0;
        while (n < bound && before[before.size() - 1 - n] == after[after.size() - 1 - n])
            ++n;
        return n;
    };
    // Repeated characters make the place of a change ambiguous, and `atStart` settles it. From
    // "aa" to "aaa", scanning from the end first puts the new letter at 0, and scanning from the
    // start first puts it at 2. The second scan gets only what the first left over, so no
    // character counts in both.
    qsizetype head = 0;
    qsizetype tail = 0;
    if (atStart) {
        tail = sameFromEnd(shorter);
        head = sameFromStart(shorter - tail);
    } else {
        head = sameFromStart(shorter);
        tail = sameFromEnd(shorter - head);
    }
    // Two emoji can share their first code unit and differ in the second. Stepping back puts the
    // whole pair into the change; the same is done below for a shared second unit.
    if (head > 0 && before[head - 1].isHighSurrogate())
        --head;
    if (tail > 0 && before[before.size() - tail].isLowSurrogate())
        --tail;
    return {head, before.mid(head, before.size() - head - tail), after.mid(head, after.size() - head - tail)};
}

void announceTextChange(QObject *object, const TextChange &change)
{
    const int at = int(change.position);
    if (change.removed.isEmpty()) {
        QAccessibleTextInsertEvent event(object, at, change.inserted);
        QAccessible::updateAccessibility(&event);
    } else if (change.inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(object, at, change.removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(object, at, change.removed, change.inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void silenceToolkitTextChanges(QTextEdit *edit)
{
    for (QObject *child : edit->children()) {
        // QWidgetTextControl is private to Qt, so it is recognised by its class name. The null
        // slot cuts every connection from this signal to that child, for the document the edit
        // holds at the time of the call.
        if (child->inherits("QWidgetTextControl"))
            QObject::disconnect(edit->document(), &QTextDocument::contentsChange, child, nullptr);
    }
}

AccessibleText::AccessibleText(QTextEdit *edit, QAccessible::Role role)
    : QAccessibleWidget(edit, role)
{
}

QTextEdit *AccessibleText::edit() const
{
    // The cast holds because the constructor accepts nothing but a QTextEdit.
    return static_cast<QTextEdit *>(widget());
}

AccessibleText::Reading AccessibleText::reading() const
{
    // The raw text has one code unit for each document position, and the separators below are
    // replaced one for one, so an index into `held` is also a cursor position.
    QString held = edit()->document()->toRawText();
    for (QChar &ch : held) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = QLatin1Char('\n');
    }
    Reading result;
    const auto heldAsIs = [&] {
        result.text = held;
        result.positions.resize(held.size() + 1);
        std::iota(result.positions.begin(), result.positions.end(), 0);
    };
    if (readsAsHeld()) {
        heldAsIs();
        return result;
    }
    // Character by character, so that each character read knows where it stands; a reading
    // that does not go character by character is read whole, at the same offsets.
    for (int i = 0; i < held.size();) {
        // A surrogate pair goes to read as one character, since half of it has no meaning.
        const int length = held[i].isHighSurrogate() && i + 1 < held.size() && held[i + 1].isLowSurrogate() ? 2 : 1;
        const QString part = read(held.mid(i, length));
        result.text += part;
        // Every character of a part points at the same source. If "ab" reads as "a" and then
        // "xyz", the positions are 0, 1, 1, 1 and, with the end entry, 2. A part that reads as
        // nothing adds no entry.
        result.positions.insert(result.positions.size(), part.size(), i);
        i += length;
    }
    result.positions.append(int(held.size()));
    if (const QString whole = read(held); whole != result.text) {
        result.text = whole;
        result.positions.resize(whole.size() + 1);
        // Offsets beyond the held text all point at its end: three characters held and five read
        // give 0, 1, 2, 3, 3, 3.
        for (int i = 0; i <= whole.size(); ++i)
            result.positions[i] = std::min(i, int(held.size()));
    }
    return result;
}

int AccessibleText::offsetOf(const Reading &reading, int position) const
{
    // Finds the last offset whose position is not past the given one, which relies on the
    // positions never decreasing. The lower bound of 0 serves a text whose first character reads
    // as nothing, so that the table starts above 0.
    const auto after = std::upper_bound(reading.positions.begin(), reading.positions.end(), position);
    return std::max(0, int(after - reading.positions.begin()) - 1);
}

int AccessibleText::positionOf(const Reading &reading, int offset) const
{
    // The end entry means the table is never empty, so an offset out of range lands on the first
    // or last entry.
    return reading.positions.at(std::clamp(offset, 0, int(reading.positions.size()) - 1));
}

void *AccessibleText::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                              : QAccessibleWidget::interface_cast(type);
}

QString AccessibleText::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? reading().text : QAccessibleWidget::text(t);
}

QAccessible::State AccessibleText::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const bool readOnly = edit()->isReadOnly();
    state.readOnly = readOnly;
    state.editable = !readOnly;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void AccessibleText::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = edit()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    // One reading serves both ends, so they are measured against the same text.
    const Reading read = reading();
    *startOffset = offsetOf(read, cursor.selectionStart());
    *endOffset = offsetOf(read, cursor.selectionEnd());
}

int AccessibleText::selectionCount() const
{
    return edit()->textCursor().hasSelection() ? 1 : 0;
}

void AccessibleText::addSelection(int startOffset, int endOffset)
{
    // A text cursor holds a single selection, so adding one replaces the one there.
    setSelection(0, startOffset, endOffset);
}

void AccessibleText::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    // textCursor returns a copy, so the change takes effect only through setTextCursor.
    QTextCursor cursor = edit()->textCursor();
    cursor.clearSelection();
    edit()->setTextCursor(cursor);
}

void AccessibleText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const Reading read = reading();
    QTextCursor cursor = edit()->textCursor();
    // The first call sets the anchor and the second moves the caret alone. An end before the start
    // therefore gives a backward selection with the caret at its front.
    cursor.setPosition(positionOf(read, startOffset));
    cursor.setPosition(positionOf(read, endOffset), QTextCursor::KeepAnchor);
    edit()->setTextCursor(cursor);
}

int AccessibleText::cursorPosition() const
{
    return offsetOf(reading(), edit()->textCursor().position());
}

void AccessibleText::setCursorPosition(int position)
{
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(positionOf(reading(), position));
    edit()->setTextCursor(cursor);
}

QString AccessibleText::text(int startOffset, int endOffset) const
{
    const QString read = reading().text;
    startOffset = std::clamp(startOffset, 0, int(read.size()));
    // Using the adjusted start as the lower bound turns a reversed range such as 5 to 2 into an
    // empty text.
    endOffset = std::clamp(endOffset, startOffset, int(read.size()));
    return read.mid(startOffset, endOffset - startOffset);
}

int AccessibleText::characterCount() const
{
    return int(reading().text.size());
}

// The character's box as the display's layout places it, on the screen.
QRect AccessibleText::characterRect(int offset) const
{
    const Reading read = reading();
    if (offset < 0 || offset >= read.text.size())
        return {};
    const int from = read.positions.at(offset);
    // Characters read from one source share its position, so the next entry may equal `from`; each
    // of them then gets the box of the whole source character.
    const int to = std::max(read.positions.at(offset + 1), from + 1);
    QTextEdit *box = edit();
    const QTextBlock block = box->document()->findBlock(from);
    const QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
    if (!layout)
        return {};
    const int start = from - block.position();
    const QTextLine line = layout->lineForTextPosition(start);
    if (!line.isValid())
        return {};
    const qreal x1 = line.cursorToX(start);
    // The end is held to this line, as the position after its last character may belong to the
    // next one. A line break comes out with no width.
    const qreal x2 = line.cursorToX(std::min(to - block.position(), line.textStart() + line.textLength()));
    // In right-to-left text the end lies left of the start, hence the ordering of the two.
    QRectF drawn(QPointF(std::min(x1, x2), line.y()), QPointF(std::max(x1, x2), line.y() + line.height()));
    // Goes from the paragraph's coordinates to the document's, then by the scroll bars to the
    // viewport's, and last to the screen's.
    drawn.translate(layout->position());
    drawn.translate(-box->horizontalScrollBar()->value(), -box->verticalScrollBar()->value());
    QRect shown = drawn.toAlignedRect();
    shown.moveTopLeft(box->viewport()->mapToGlobal(shown.topLeft()));
    return shown;
}

int AccessibleText::offsetAtPoint(const QPoint &point) const
{
    QTextEdit *box = edit();
    const QPoint inDocument = box->viewport()->mapFromGlobal(point)
        + QPoint(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
    // An exact hit is asked for, so a point beside the text gives -1 rather than the nearest
    // character.
    const int position = box->document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    return position < 0 ? -1 : offsetOf(reading(), position);
}

// Scrolls the start of the stretch into view, leaving the caret where it is.
void AccessibleText::scrollToSubstring(int startIndex, int)
{
    QTextEdit *box = edit();
    QTextCursor at(box->document());
    at.setPosition(positionOf(reading(), startIndex));
    const QRect place = box->cursorRect(at);
    QScrollBar *bar = box->verticalScrollBar();
    // cursorRect is relative to the viewport: a top of -30 scrolls back by 30, and a bottom of 320
    // in a viewport 300 high scrolls on by 20. A place already in view moves nothing.
    if (place.top() < 0)
        bar->setValue(bar->value() + place.top());
    else if (place.bottom() > box->viewport()->height())
        bar->setValue(bar->value() + place.bottom() - box->viewport()->height());
}

// Reports the whole text as a single run without attributes, whichever offset is asked about.
QString AccessibleText::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace form
