// SPDX-License-Identifier: GPL-3.0-or-later
// The phrase display, OutputMemo1: a plain-text box that takes a paste only from a real source
// and keeps the end where the phrase grows in view.
#pragma once

#include "glyphs/face_runs.h"

#include <QTextEdit>
#include <functional>

class QAccessibleInterface;

namespace form {
struct Control;
}

namespace board {

class FaceHighlighter;

class PhraseDisplay : public QTextEdit
{
    Q_OBJECT

public:
    // A paste never makes the display hold more than the phrase can.
    static constexpr int MaxPastedLength = 255;

    explicit PhraseDisplay(QWidget *parent = nullptr);
    // A screen reader reads the phrase as it stands (readText()), for QAccessible::installFactory.
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);
    // OutputMemo1 as its design draws it: boxed, in the button colour, holding its design text.
    static PhraseDisplay *fromDesign(const form::Control &design, QWidget *parent);

    // Where the phrase grows: the start with Right To Left, the end otherwise.
    void setInsertAtStart(bool atStart);
    // Right To Left: the text right-aligned and growing at its start; it is kept in display
    // order, never reordered.
    void setRightToLeft(bool on);
    // With a keyboard layout the phrase is kept in reading order and grows at its logical end;
    // Right To Left lays it out right to left, right-aligned, through the bidirectional rules.
    void setReadingDirection(bool rightToLeft);

    // The font the phrase is drawn in, in maroon.
    void setPhraseFont(const QFont &font);
    // How that font draws the text's characters: a character it keeps at a byte is drawn at the
    // byte, one it has no glyph for in another face, in grey. The default draws every character
    // by its code, as the font's own bytes are. The text held stays as it is.
    void setFaceRuns(const glyphs::FaceRuns &runs);

    // The text as held: toPlainText() would turn no-break spaces into spaces.
    QString heldText() const;
    // What a screen reader reads: the characters a reader sees, which in a symbol face are the
    // glyphs' characters, not the bytes' ("λογος" for "logoV"). `reader` turns the held text
    // into them; without one the held text is read.
    void setReader(std::function<QString(const QString &)> reader) { m_reader = std::move(reader); }
    QString readText() const { return readAs(heldText()); }
    QString readAs(const QString &held) const { return m_reader ? m_reader(held) : held; }
    bool hasReader() const { return bool(m_reader); }
    // Tells screen readers what changed in the text read since they were last told: after each
    // edit, and when what the held text reads as has changed (a new font or layout).
    void rereadText();
    // Until the first activation empties it, the display shows its design text.
    bool showsDesignText() const { return toPlainText() == m_designText; }

    // Replaces the text, leaves the caret at the end where the phrase grows and shows that end.
    void showText(const QString &text);
    // Empties the display as showText does, so that a screen reader hears what went.
    void clear() { showText(QString()); }
    // A dead key waiting: its accent drawn dimmed at the caret, never part of the text.
    void setPendingAccent(const QString &accent);
    QString pendingAccent() const { return m_pendingAccent; }

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void keepInsertionEndInView();
    template<typename Handler>
    bool keepingInsertionEndInView(Handler handler);

    // Draws the characters held at their bytes over the places laid out for them.
    void paintAtBytes(QPainter &painter);
    void paintPendingAccent(QPainter &painter);

    QString m_designText;
    FaceHighlighter *m_faces = nullptr;
    QString m_read; // the text screen readers were last told of
    QString m_pendingAccent;
    std::function<QString(const QString &)> m_reader;
    bool m_insertAtStart = false;
    int m_changes = 0;
};

} // namespace board
