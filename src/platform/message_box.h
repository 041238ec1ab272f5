// SPDX-License-Identifier: GPL-3.0-or-later
// The warning box, the error box and the desktop's beep, behind an interface that tests replace.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

class QWidget;

namespace platform {

class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;

    // Modal box captioned "Warning", exclamation icon, one OK button.
    virtual void warning(QWidget *parent, const QString &text) = 0;
    // Modal box captioned with the application title, stop icon, one OK button; the text is
    // shown followed by a full stop, and the details, if any, below it as the informative text.
    virtual void error(QWidget *parent, const QString &text, const QString &details = QString()) = 0;
    // The desktop's beep, for input that is dropped.
    virtual void beep();
};

// The toolkit's message boxes.
class QtMessageBoxes final : public MessageBoxes
{
    Q_DECLARE_TR_FUNCTIONS(QtMessageBoxes)

public:
    void warning(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text, const QString &details = QString()) override;
};

// Runs a handler's body; an error it raises ends it there and is shown in the error box (with
// a UserError's details), so it never reaches the event loop.
void runGuarded(MessageBoxes &boxes, QWidget *parent, const std::function<void()> &body);

} // namespace platform
