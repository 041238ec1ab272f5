// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/command_queue.h"

#include <QTest>

namespace {

// What ran, as "id:clipboard" or "id!error".
struct Ran {
    QStringList lines;
    writer::CommandQueue::Run run()
    {
        return [this](quint64 id, const writer::Statement &statement, const QString &clipboard) {
            lines << (statement.isRefused() ? QStringLiteral("%1!%2").arg(id).arg(statement.error())
                                            : QStringLiteral("%1:%2").arg(id).arg(clipboard));
        };
    }
};

} // namespace

class TestWriterQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A paste that finds the clipboard empty asks again, and the base font behind it waits too.
    void aPasteWaitsForTheClipboardAndKeepsTheOrder()
    {
        Ran ran;
        int reads = 0;
        writer::CommandQueue queue(ran.run(), [&reads](std::function<void(const QString &)> done) {
            const QString text = ++reads < 3 ? QString() : QStringLiteral("phrase");
            QTimer::singleShot(0, [done, text] { done(text); });
        });
        queue.add(1, writer::Statement::parse("[Font \"A\",20]"));
        queue.add(2, writer::Statement::parse("[EditPaste]"));
        queue.add(3, writer::Statement::parse("[Font \"B\",11]"));
        QCOMPARE(ran.lines, QStringList{"1:"});
        QTRY_COMPARE(ran.lines, QStringList({"1:", "2:phrase", "3:"}));
        QCOMPARE(reads, 3);
    }

    // The paste fails once its time is up, and what comes behind goes on; the event loop runs
    // all the while, so the bus is served.
    void aPasteGivesUpAtItsDeadline_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("error");

        QTest::newRow("the clipboard stays empty") << true << "the clipboard holds no text";
        QTest::newRow("its owner never answers") << false << "the clipboard's owner did not answer within 1000 ms";
    }

    void aPasteGivesUpAtItsDeadline()
    {
        QFETCH(bool, answers);
        QFETCH(QString, error);

        Ran ran;
        std::function<void(const QString &)> late;
        writer::CommandQueue queue(ran.run(), [answers, &late](std::function<void(const QString &)> done) {
            if (answers)
                done(QString());
            else
                late = done;
        });
        queue.add(1, writer::Statement::parse("[EditPaste]"));
        queue.add(2, writer::Statement::parse("[Font \"B\",11]"));
        int served = 0;
        QTimer beat;
        connect(&beat, &QTimer::timeout, [&served] { ++served; });
        beat.start(10);
        QTRY_COMPARE_WITH_TIMEOUT(ran.lines, QStringList({"1!" + error, "2:"}), 4 * writer::CommandQueue::DeadlineMs);
        QVERIFY(served > 10);
        // An answer after the deadline changes nothing.
        if (late)
            late(QStringLiteral("late"));
        QCOMPARE(ran.lines.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWriterQueue)
#include "test_writer_queue.moc"
