#include "writer/command_queue.h"

CommandQueue::CommandQueue(std::function<void(quint64, const Statement &, const QString &)> run,
                           std::function<QString()> clipboard, QObject *parent)
    : QObject(parent)
    , m_run(std::move(run))
    , m_clipboard(std::move(clipboard))
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, &CommandQueue::pump);
}

void CommandQueue::add(quint64 id, const Statement &statement)
{
    m_commands.enqueue({id, statement});
    if (!m_retry.isActive())
        pump();
}

// A clipboard just taken by another program can read as empty until this program has seen the
// X server's notice of it: the owner refuses a request stamped earlier than its taking. The
// event loop runs between tries, and the commands behind the paste wait, so their order holds.
void CommandQueue::pump()
{
    while (!m_commands.isEmpty()) {
        const Command &head = m_commands.head();
        QString clipboard;
        if (head.statement.kind() == Statement::Kind::EditPaste) {
            clipboard = m_clipboard();
            if (clipboard.isEmpty() && m_retries < Retries) {
                ++m_retries;
                m_retry.start();
                return;
            }
        }
        m_retries = 0;
        const Command command = m_commands.dequeue();
        m_run(command.id, command.statement, clipboard);
    }
}
