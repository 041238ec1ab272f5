// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences/cp1252_validator.h"

#include "text/cp1252.h"

namespace preferences {

// Tests the whole text against Windows-1252 and answers Acceptable or Invalid, never Intermediate;
// the cursor position is ignored.
QValidator::State Cp1252Validator::validate(QString &input, int &) const
{
    return text::cp1252::fits(input) ? Acceptable : Invalid;
}

} // namespace preferences
