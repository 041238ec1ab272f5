// SPDX-License-Identifier: GPL-3.0-or-later
// The size control: an up arrow above a down arrow, tool buttons that step on a click and repeat
// while held on them; neither takes the focus.
#pragma once

#include <QWidget>

class QToolButton;

namespace board {

class SpinButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FirstRepeatMs = 400;
    static constexpr int RepeatMs = 100;

    explicit SpinButton(QWidget *parent = nullptr);

    QToolButton *upArrow() const { return m_up; }
    QToolButton *downArrow() const { return m_down; }

Q_SIGNALS:
    void upClicked();
    void downClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
};

} // namespace board
