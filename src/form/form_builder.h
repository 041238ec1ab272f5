// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a window's controls from its design table: each control's kind, place and size, design
// font and colour, what a screen reader says of it, and the tab order.
#pragma once

#include "form/design.h"

#include <QHash>
#include <QString>
#include <functional>
#include <span>

class QWidget;

namespace form {

enum class Kind {
    Button,      // QPushButton with the caption
    Label,       // QLabel with the caption
    EditBox,     // QLineEdit holding the caption
    CheckBox,    // QCheckBox
    RadioButton, // QRadioButton
    Panel,       // a sunken panel in the button colour
    Bevel,       // a raised line or box
    Picture,     // the application icon
    Custom,      // made by the window (FormBuilder::build's `custom`)
};

// How a control differs from its kind's usual look.
enum Options : unsigned {
    Plain = 0,
    Centred = 1,  // a label's caption centred in its bounds
    AutoSize = 2, // a label sized to its caption, from its top left corner
    Fitted = 4,   // a button's (or a label's) font made smaller until the caption fits its width
    // A fitted button (or label) that shares its size with the table's other such controls: all take the
    // smallest size any of them needs, so a row of commands reads in one size.
    FittedAlike = 8 | Fitted,
    Wrapped = 16, // a check box's caption broken at its blanks into lines that fit its width
};

struct Control {
    const char *name; // the object name
    Kind kind;
    const char *parent; // the name of a control above in the table; nullptr: the client area
    int left, top, width, height;
    const char *caption = nullptr; // translated in the form's context, as are the spoken texts
    Font font = {};
    // What a screen reader says: the name (nullptr: the caption) and the description. A control
    // with neither keeps what the toolkit says of it.
    const char *spokenName = nullptr;
    const char *description = nullptr;
    unsigned options = Plain;
};

class FormBuilder
{
public:
    using CustomMaker = std::function<QWidget *(const Control &design, QWidget *parent)>;

    // The captions and spoken texts are translated in `context` (QT_TRANSLATE_NOOP in the tables).
    FormBuilder(QWidget *client, const char *context);

    // Makes the controls of the table in its order, so each parent must come before its
    // children; `custom` makes those of kind Custom.
    void build(std::span<const Control> table, const CustomMaker &custom = {});

    // A control by its object name, or nullptr.
    QWidget *widget(const QString &name) const { return m_widgets.value(name); }
    template<typename T>
    T *get(const char *name) const
    {
        return qobject_cast<T *>(widget(QString::fromLatin1(name)));
    }

    // Counts a control made elsewhere among the form's, by its object name.
    void add(QWidget *control);

    // Tab visits the named controls in this order.
    void setTabOrder(std::span<const char *const> names) const;

private:
    QWidget *make(const Control &design, QWidget *parent, const CustomMaker &custom) const;

    QString text(const char *source) const;

    QWidget *m_client;
    const char *m_context;
    QHash<QString, QWidget *> m_widgets;
};

// Sets what a screen reader says of a control.
void setSpoken(QWidget *widget, const QString &name, const QString &description);

} // namespace form
