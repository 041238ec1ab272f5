// SPDX-License-Identifier: GPL-3.0-or-later
// The window below: the other application's window that takes the focus once Export has
// minimised Glyphet, which Export pastes into when no word processor is linked.
#pragma once

#include <QString>

namespace exporting {

// What a paste into the window below came to; all but Pasted leave the phrase on the clipboard
// alone.
enum class PasteOutcome {
    Pasted,
    NoWindowFocused,  // no other window took the focus in time
    OwnWindowFocused, // Glyphet's own window kept it
    NoXTest,          // the X display takes no synthesised key
    NotAllowed,       // the Wayland desktop did not let Glyphet press keys
    KeyRefused,       // a synthesised key event was refused
    UnsafeForTerminal // the window is a terminal and the phrase holds a control character
};

class WindowBelow
{
public:
    virtual ~WindowBelow() = default;

    // Whether this desktop lets Glyphet send another application's window the paste key.
    virtual bool canPaste() const = 0;
    // Waits, with the event loop running, up to a second for another application's window to
    // take the focus, and sends it the paste key alone; sends nothing to Glyphet's own windows,
    // nor when no other window took the focus in time, nor to a terminal when `text` (what the
    // clipboard holds) is not safeForTerminal. Reports how it ended once, as its outcome.
    virtual void paste(const QString &text) = 0;
};

// Whether a terminal may be given `text`: no control character (a line break would run what
// precedes it as a command) and no line or paragraph separator.
bool safeForTerminal(const QString &text);

// What Export does: what its tool tip says, and whether it pastes into the window below.
enum class ExportAction { PasteIntoWordProcessor, PasteIntoWindowBelow, CopyOnly };
ExportAction exportAction(bool linked, bool pasteBelowChosen, const WindowBelow *below);

// After Export has minimised Glyphet: pastes `text` into the window below when that is what
// Export does.
void pasteIntoWindowBelow(bool linked, bool pasteBelowChosen, WindowBelow *below, const QString &text);

} // namespace exporting
