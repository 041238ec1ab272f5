// SPDX-License-Identifier: GPL-3.0-or-later
// The size box's keys: Up and Down step the size by one as the arrows do, Page Up and Page Down
// by ten, so the size can be changed without a mouse.
#pragma once

#include <QObject>

class QLineEdit;

namespace board {

class SizeKeys : public QObject
{
    Q_OBJECT

public:
    static constexpr int PageSteps = 10;

    // Installed on the size box, which it lives as long as.
    explicit SizeKeys(QLineEdit *sizeBox);

    // The size after `steps` arrow steps from `size` (down when negative): like an arrow, a step
    // stops at 1 or 127 and never moves a size further out of that range.
    static qint16 steppedSize(qint16 size, int steps);

Q_SIGNALS:
    void stepRequested(int steps);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace board
