// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

void MessageBoxes::beep()
{
    QApplication::beep();
}

void QtMessageBoxes::warning(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, tr("Warning"), text, QMessageBox::Ok, parent);
    // exec() blocks until the box is closed, so the box can live on the stack.
    box.exec();
}

void QtMessageBoxes::error(QWidget *parent, const QString &text)
{
    // Callers pass the text without its full stop: "Disk full" is shown as "Disk full.".
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text + QLatin1Char('.'), QMessageBox::Ok,
                    parent);
    box.exec();
}

void runGuarded(MessageBoxes &boxes, QWidget *parent, const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        // what() is decoded as UTF-8, so non-ASCII messages must be in that encoding.
        boxes.error(parent, QString::fromUtf8(e.what()));
    }
}
