#include "support/started_board.h"

#include <QTest>

StartedBoard::StartedBoard()
{
    window.setLowerCase();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}
