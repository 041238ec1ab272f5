// SPDX-License-Identifier: GPL-3.0-or-later
// The Help command: asks the help viewer for the help file's contents.
#pragma once

class HelpViewer;
class QWidget;

// The application's help file, named without a folder: the viewer finds it.
inline constexpr char helpFileName[] = "Glyphet.hlp";

// Asks the help viewer to show the contents of the help file, with owner as the owner window.
// Every call makes a request; nothing is remembered between them.
void requestHelpContents(HelpViewer &viewer, QWidget *owner);
