#include "about/help_command.h"

#include "platform/help_request.h"

void requestHelpContents(QWidget *owner)
{
    HelpViewer::instance().request(owner, QString::fromLatin1(helpFileName), HelpViewer::Contents, 0);
}
