// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/command_queue.h"

#include <QPointer>

namespace writer {

CommandQueue::CommandQueue(Run run, ReadClipboard clipboard, QObject *parent)
    : QObject(parent)
    , m_run(std::move(run))
    , m_clipboard(std::move(clipboard))
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, &CommandQueue::readClipboard);
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(DeadlineMs);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        ++m_generation;
        pasteWith(QString(),
                  m_answered ? QStringLiteral("the clipboard holds no text")
                             : QStringLiteral("the clipboard's owner did not answer within %1 ms").arg(DeadlineMs));
    });
}

void CommandQueue::add(quint64 id, const Statement &statement)
{
    m_commands.enqueue({id, statement});
    if (!m_deadline.isActive())
        pump();
}

// The commands behind a paste wait while the clipboard is read, so their order holds; the bus
// is served meanwhile.
void CommandQueue::pump()
{
    while (!m_commands.isEmpty() && !m_deadline.isActive()) {
        if (m_commands.head().statement.kind() == Statement::Kind::EditPaste) {
            m_answered = false;
            m_deadline.start();
            readClipboard();
            return;
        }
        const Command command = m_commands.dequeue();
        m_run(command.id, command.statement, QString());
    }
}

// A clipboard just taken by another program can read as empty until its owner has taken it
// over at the X server: the copying program may not have sent that yet when its commands come.
void CommandQueue::readClipboard()
{
    const int generation = ++m_generation;
    m_clipboard([this, self = QPointer<CommandQueue>(this), generation](const QString &text) {
        if (!self || generation != m_generation)
            return;
        m_answered = true;
        if (text.isEmpty())
            m_retry.start();
        else
            pasteWith(text, QString());
    });
}

void CommandQueue::pasteWith(const QString &text, const QString &error)
{
    m_deadline.stop();
    m_retry.stop();
    const Command command = m_commands.dequeue();
    m_run(command.id,
          error.isEmpty()
              ? command.statement
              : Statement::refused(command.statement.text(), error, text::link_contract::failureNoClipboard),
          text);
    pump();
}

} // namespace writer
