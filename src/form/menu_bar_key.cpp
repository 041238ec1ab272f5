// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/menu_bar_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

namespace form {

void addMenuBarKey(QMenuBar *bar)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F10), bar);
    key->setContext(Qt::WindowShortcut);
    // The menu bar enters and leaves its keyboard mode on a bare Alt pressed and released in its
    // window, giving the focus back where it was when it leaves.
    QObject::connect(key, &QShortcut::activated, bar, [bar] {
        QWidget *window = bar->window();
        QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    });
}

} // namespace form
