// SPDX-License-Identifier: GPL-3.0-or-later
// Lets an edit box hold only characters that Windows-1252 has, the bytes the command texts carry.
#pragma once

#include <QValidator>

namespace preferences {

class Cp1252Validator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    // A text with any other character is refused whole: the keystroke or paste changes nothing.
    State validate(QString &input, int &pos) const override;
};

} // namespace preferences
