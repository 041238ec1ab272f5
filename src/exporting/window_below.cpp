// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporting/window_below.h"

#include <algorithm>

namespace exporting {

// Decides what an export does with its text and carries out the one case that needs another
// window. pasteIntoWindowBelow asks exportAction for the verdict itself, so the rule for when to
// paste stands in one place.
bool safeForTerminal(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    });
}

ExportAction exportAction(bool linked, bool pasteBelowChosen, const WindowBelow *below)
{
    if (linked)
        return ExportAction::PasteIntoWordProcessor;
    // The null test comes before canPaste, and a null `below` ends in CopyOnly, so
    // pasteIntoWindowBelow needs no null test of its own.
    if (pasteBelowChosen && below && below->canPaste())
        return ExportAction::PasteIntoWindowBelow;
    return ExportAction::CopyOnly;
}

void pasteIntoWindowBelow(bool linked, bool pasteBelowChosen, WindowBelow *below, const QString &text)
{
    if (exportAction(linked, pasteBelowChosen, below) == ExportAction::PasteIntoWindowBelow)
        below->paste(text);
}

} // namespace exporting
