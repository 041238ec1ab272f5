// SPDX-License-Identifier: GPL-3.0-or-later
// A name for the clear button of a text box, spoken and shown as its tool tip.
#pragma once

#include <QString>

class QLineEdit;

namespace form {

void nameClearButton(QLineEdit *box, const QString &name);

} // namespace form
