// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/clear_button.h"

#include <QLineEdit>
#include <QToolButton>

namespace form {

// The box draws its clear button as its one tool button child, which has only an icon.
void nameClearButton(QLineEdit *box, const QString &name)
{
    for (QToolButton *button : box->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        button->setAccessibleName(name);
        button->setToolTip(name);
    }
}

} // namespace form
