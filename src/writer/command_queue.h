// Hands the link's commands to the office in the order they came, reading the clipboard for a paste.
#pragma once

#include "writer/statement.h"

#include <QObject>
#include <QQueue>
#include <QTimer>
#include <functional>

class CommandQueue : public QObject
{
    Q_OBJECT

public:
    // `run` carries a command out (on the office's side); `clipboard` reads the clipboard's text.
    CommandQueue(std::function<void(quint64, const Statement &, const QString &)> run,
                 std::function<QString()> clipboard, QObject *parent = nullptr);

    void add(quint64 id, const Statement &statement);

    // A paste that finds the clipboard empty tries again this often, this many times, before
    // it goes on with the empty text.
    static constexpr int RetryMs = 50;
    static constexpr int Retries = 20;

private:
    struct Command {
        quint64 id;
        Statement statement;
    };
    void pump();

    std::function<void(quint64, const Statement &, const QString &)> m_run;
    std::function<QString()> m_clipboard;
    QQueue<Command> m_commands;
    QTimer m_retry;
    int m_retries = 0;
};
