// SPDX-License-Identifier: GPL-3.0-or-later
// Hands the link's commands to the office in the order they came, reading the clipboard for a paste.
#pragma once

#include "writer/statement.h"

#include <QObject>
#include <QQueue>
#include <QTimer>
#include <functional>

namespace writer {

class CommandQueue : public QObject
{
    Q_OBJECT

public:
    // Carries a command out (on the office's side); a paste comes with the clipboard's text.
    using Run = std::function<void(quint64 id, const Statement &statement, const QString &clipboard)>;
    // Asks for the clipboard's text and returns; the answer (empty when there is none) comes
    // later through the event loop, or never.
    using ReadClipboard = std::function<void(std::function<void(const QString &text)> done)>;

    CommandQueue(Run run, ReadClipboard clipboard, QObject *parent = nullptr);

    void add(quint64 id, const Statement &statement);

    // A paste waits this long at most for the clipboard's text; an empty answer is asked again
    // this often until then. When the time is up the paste fails, and the commands behind it go on.
    static constexpr int DeadlineMs = 1000;
    static constexpr int RetryMs = 50;

private:
    struct Command {
        quint64 id;
        Statement statement;
    };
    void pump();
    void readClipboard();
    void pasteWith(const QString &text, const QString &error);

    Run m_run;
    ReadClipboard m_clipboard;
    QQueue<Command> m_commands;
    QTimer m_retry;
    QTimer m_deadline;
    bool m_answered = false;
    // Bumped when a read is given up, so that its late answer is ignored.
    int m_generation = 0;
};

} // namespace writer
