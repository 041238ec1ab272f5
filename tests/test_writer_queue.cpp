#include "writer/command_queue.h"

#include <QSignalSpy>
#include <QTest>

class TestWriterQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A paste that finds the clipboard empty waits for it, and the base font behind it waits too.
    void aPasteWaitsForTheClipboardAndKeepsTheOrder()
    {
        QStringList ran;
        int reads = 0;
        CommandQueue queue(
            [&ran](quint64 id, const Statement &, const QString &clipboard) {
                ran << QStringLiteral("%1:%2").arg(id).arg(clipboard);
            },
            [&reads] { return ++reads < 3 ? QString() : QStringLiteral("phrase"); });
        queue.add(1, Statement::parse("[Font \"A\",20]"));
        queue.add(2, Statement::parse("[EditPaste]"));
        queue.add(3, Statement::parse("[Font \"B\",11]"));
        QCOMPARE(ran, QStringList{"1:"});
        QTRY_COMPARE(ran, QStringList({"1:", "2:phrase", "3:"}));
        QCOMPARE(reads, 3);
    }

    void aClipboardThatStaysEmptyIsPastedEmptyInTheEnd()
    {
        QStringList ran;
        CommandQueue queue([&ran](quint64 id, const Statement &, const QString &) { ran << QString::number(id); },
                           [] { return QString(); });
        queue.add(1, Statement::parse("[EditPaste]"));
        queue.add(2, Statement::parse("[EditPaste]"));
        QTRY_COMPARE_WITH_TIMEOUT(ran, QStringList({"1", "2"}),
                                  4 * CommandQueue::Retries * CommandQueue::RetryMs);
    }
};

QTEST_GUILESS_MAIN(TestWriterQueue)
#include "test_writer_queue.moc"
