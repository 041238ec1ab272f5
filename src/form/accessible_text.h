// SPDX-License-Identifier: GPL-3.0-or-later
// A text box as a screen reader reads it: its text, caret, selection and the places of its
// characters on screen, in the characters a reader sees.
#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QString>

class QTextEdit;

namespace form {

// The one stretch in which two texts differ.
struct TextChange {
    qsizetype position = 0;
    QString removed;
    QString inserted;
    bool isEmpty() const { return removed.isEmpty() && inserted.isEmpty(); }
};

// Where the stretch could stand at several places (a letter typed beside the same letter), it
// stands at the start when `atStart`, at the end otherwise. A surrogate pair is never split.
TextChange textChange(const QString &before, const QString &after, bool atStart);

// Tells screen readers of `change` in the text of `object`'s interface.
void announceTextChange(QObject *object, const TextChange &change);

// The toolkit's own text-change events of a text box give the removed text as spaces and the
// positions of the document's characters, not of the characters read: a box whose interface
// announces its changes itself silences them. Its caret and selection events stay.
void silenceToolkitTextChanges(QTextEdit *edit);

class AccessibleText : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    AccessibleText(QTextEdit *edit, QAccessible::Role role);

    // The text read, with for each of its characters the document position it stands for; the
    // list has one entry more, the document's end.
    struct Reading {
        QString text;
        QList<int> positions;
    };
    Reading reading() const;

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    // The characters a reader sees for some of the document's; the same characters unless a
    // subclass reads them otherwise (and says so with readsAsHeld).
    virtual QString read(const QString &held) const { return held; }
    virtual bool readsAsHeld() const { return true; }
    QTextEdit *edit() const;

private:
    int offsetOf(const Reading &reading, int position) const;
    int positionOf(const Reading &reading, int offset) const;
};

} // namespace form
