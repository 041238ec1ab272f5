// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/window_below.h"

ExportAction exportAction(bool linked, bool pasteBelowChosen, const WindowBelow *below)
{
    // A link wins even when pasting below was chosen.
    if (linked)
        return ExportAction::PasteIntoWordProcessor;
    // A null below is allowed and falls through to CopyOnly.
    if (pasteBelowChosen && below && below->canPaste())
        return ExportAction::PasteIntoWindowBelow;
    return ExportAction::CopyOnly;
}

void pasteIntoWindowBelow(bool linked, bool pasteBelowChosen, WindowBelow *below)
{
    // This action is returned only for a non-null below, so no further check is needed.
    if (exportAction(linked, pasteBelowChosen, below) == ExportAction::PasteIntoWindowBelow)
        below->paste();
}
