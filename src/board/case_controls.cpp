// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/case_controls.h"

#include "phrase/phrase.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>

namespace board {

CaseControls::CaseControls(phrase::Phrase &phrase, QRadioButton *upper, QRadioButton *lower, QCheckBox *rightToLeft,
                           Handlers handlers, QObject *parent)
    : QObject(parent)
    , m_phrase(phrase)
    , m_upper(upper)
    , m_lower(lower)
    , m_rightToLeft(rightToLeft)
    , m_handlers(std::move(handlers))
{
    // The design checks Upper; the phrase's case follows as the buttons are connected.
    const bool upperCase = m_phrase.upperCase();
    m_upper->setChecked(true);
    connect(m_upper, &QRadioButton::toggled, this, [this](bool on) {
        caseToggled();
        if (on)
            m_handlers.upperClick();
    });
    connect(m_lower, &QRadioButton::toggled, this, [this](bool on) {
        caseToggled();
        if (on)
            m_handlers.lowerClick();
    });
    caseToggled();
    m_phrase.setUpperCase(upperCase);
    connect(&m_phrase, &phrase::Phrase::caseChanged, this, &CaseControls::showCase);
    showCase();

    connect(m_rightToLeft, &QCheckBox::toggled, this, [this](bool on) {
        if (on != m_phrase.rightToLeft())
            m_phrase.setRightToLeft(on); // by hand: the user's
        m_handlers.rightToLeftClick();
    });
    connect(&m_phrase, &phrase::Phrase::directionChanged, this,
            [this] { m_rightToLeft->setChecked(m_phrase.rightToLeft()); });
    m_rightToLeft->setChecked(m_phrase.rightToLeft());
}

void CaseControls::showCase()
{
    if (m_phrase.upperCase() != m_upper->isChecked())
        (m_phrase.upperCase() ? m_upper : m_lower)->setChecked(true);
}

// The checked case button is the panel's tab stop; Tab passes the other one by.
void CaseControls::caseToggled()
{
    for (QRadioButton *radio : {m_upper, m_lower})
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    m_phrase.setUpperCase(m_upper->isChecked());
}

void describeDirection(QCheckBox *rightToLeft, bool layout)
{
    const QString direction = layout
        ? QCoreApplication::translate("board::TGlyphet",
                                      "Lays the phrase out right to left, right-aligned; characters still "
                                      "join it in the order they are read")
        : QCoreApplication::translate("board::TGlyphet", "Adds and deletes characters at the start of the phrase");
    rightToLeft->setToolTip(direction);
    rightToLeft->setAccessibleDescription(direction);
}

} // namespace board
