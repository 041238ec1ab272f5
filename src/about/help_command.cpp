// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/help_command.h"

#include "platform/help_request.h"

// The narrow file name becomes a QString here, on each call.
void requestHelpContents(HelpViewer &viewer, QWidget *owner)
{
    viewer.request(owner, QString::fromLatin1(helpFileName), HelpViewer::Contents, 0);
}
