// SPDX-License-Identifier: GPL-3.0-or-later
// The phrase display, OutputMemo1: a plain-text box that takes a paste only from a real source
// and keeps the end where the phrase grows in view.
#pragma once

#include <QTextEdit>

class PhraseDisplay : public QTextEdit
{
    Q_OBJECT

public:
    // A paste never makes the display hold more than the phrase can.
    static constexpr int MaxPastedLength = 255;

    explicit PhraseDisplay(QWidget *parent = nullptr);

    // Where the phrase grows: the start with Right To Left, the end otherwise.
    void setInsertAtStart(bool atStart);

    // Replaces the text, leaves the caret at the end where the phrase grows and shows that end.
    void showText(const QString &text);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void keepInsertionEndInView();
    template<typename Handler>
    bool keepingInsertionEndInView(Handler handler);

    bool m_insertAtStart = false;
    int m_changes = 0;
};
