// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include "text/user_error.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <exception>

namespace platform {

void MessageBoxes::beep()
{
    QApplication::beep();
}

void QtMessageBoxes::warning(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, tr("Warning"), text, QMessageBox::Ok, parent);
    // Blocks in a nested event loop until the box is closed, so other events are handled
    // meanwhile.
    box.exec();
}

void QtMessageBoxes::error(QWidget *parent, const QString &text, const QString &details)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text + QLatin1Char('.'), QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty()) {
        // A path is shown as it is, never read as markup.
        box.setInformativeText(details);
        // The label exists only after setInformativeText() has made it, and it is found by Qt's
        // internal object name. Should that name not match, the text is still shown, in the
        // label's default format.
        if (QLabel *informative = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            informative->setTextFormat(Qt::PlainText);
    }
    box.exec();
}

void runGuarded(MessageBoxes &boxes, QWidget *parent, const std::function<void()> &body)
{
    try {
        // Runs on the caller's thread. Something thrown that is neither a UserError nor a
        // std::exception passes through to the caller.
        body();
    } catch (const text::UserError &e) {
        // The message bytes are read as UTF-8, and error() adds the full stop.
        boxes.error(parent, QString::fromUtf8(e.what()), e.details());
    } catch (const std::exception &e) {
        boxes.error(parent, QString::fromUtf8(e.what()));
    }
}

} // namespace platform
