// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/started_board.h"

#include <QTest>

// Sets lower case before the first showing, then waits for the window to be active.
StartedBoard::StartedBoard()
{
    window.setLowerCase();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}
