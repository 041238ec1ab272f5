// SPDX-License-Identifier: GPL-3.0-or-later
// The window below: the other application's window that takes the focus once Export has
// minimised Glyphet, which Export pastes into when no word processor is linked.
#pragma once

class WindowBelow
{
public:
    virtual ~WindowBelow() = default;

    // Whether this desktop lets Glyphet send another application's window the paste key.
    virtual bool canPaste() const = 0;
    // Waits, with the event loop running, up to a second for another application's window to
    // take the focus, and sends it the paste key alone; sends nothing to Glyphet's own windows,
    // nor when no other window took the focus in time.
    virtual void paste() = 0;
};

// What Export does: what its tool tip says, and whether it pastes into the window below.
enum class ExportAction { PasteIntoWordProcessor, PasteIntoWindowBelow, CopyOnly };
ExportAction exportAction(bool linked, bool pasteBelowChosen, const WindowBelow *below);

// After Export has minimised Glyphet: pastes into the window below when that is what Export does.
void pasteIntoWindowBelow(bool linked, bool pasteBelowChosen, WindowBelow *below);
