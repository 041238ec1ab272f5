// SPDX-License-Identifier: GPL-3.0-or-later
// The case selector (Upper, Lower) and RightToLeftCheckBox, bound to the phrase: they show its
// case and direction, and a choice of theirs is the phrase's. The window's handlers run as the
// buttons change: UpperClick or LowerClick as one is checked, RightToLeftCheckBoxClick.
#pragma once

#include <QObject>
#include <functional>

class QCheckBox;
class QRadioButton;
namespace phrase {
class Phrase;
}

namespace board {

// What Right To Left does, in its tool tip and description: with a layout a direction, in the
// font's own the end insertions go to.
void describeDirection(QCheckBox *rightToLeft, bool layout);

class CaseControls : public QObject
{
    Q_OBJECT

public:
    struct Handlers {
        std::function<void()> upperClick, lowerClick, rightToLeftClick;
    };
    // The buttons take the phrase's case and direction at once.
    CaseControls(phrase::Phrase &phrase, QRadioButton *upper, QRadioButton *lower, QCheckBox *rightToLeft,
                 Handlers handlers, QObject *parent);

private:
    void showCase();
    void caseToggled();

    phrase::Phrase &m_phrase;
    QRadioButton *m_upper;
    QRadioButton *m_lower;
    QCheckBox *m_rightToLeft;
    Handlers m_handlers;
};

} // namespace board
