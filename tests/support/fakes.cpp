// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakes.h"

#include <QCoreApplication>
#include <QTranslator>

bool ScriptedChooser::choose(QWidget *, core::FontValue &font)
{
    ++shown;
    opened = font;
    if (!pick)
        return false;
    // The script works on a copy, so a refused choice leaves the caller's font unchanged even if
    // the script altered it.
    core::FontValue chosen = font;
    if (!pick(chosen))
        return false;
    font = chosen;
    return true;
}

void removeTranslators()
{
    // findChildren returns a finished list, so deleting inside the loop is fine.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
