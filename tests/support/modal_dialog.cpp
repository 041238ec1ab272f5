// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modal_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Queues body on a zero timer, which the dialog's own event loop then runs. The QPointer turns
// null if body deletes the dialog, so the closing step skips it.
void onModalDialog(const std::function<void(QDialog &dialog)> &body)
{
    QTimer::singleShot(0, qApp, [body] {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTest::qFail("no modal dialog is shown", __FILE__, __LINE__);
            return;
        }
        body(*dialog);
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
}
