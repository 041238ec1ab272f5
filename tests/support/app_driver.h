// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the whole application through start-up in a test, and records the programs it starts.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class PrivateSession;

namespace app {
class GlyphetApplication;
}
namespace preferences {
class TPreferences;
}

// Start-up to the running keyboard window. The modal start-up dialog is handed to `answer`
// while it is open, and closed without OK if `answer` left it open.
void startAndShow(app::GlyphetApplication &app, const std::function<void(preferences::TPreferences &)> &answer = {});

// Programs named Winword and word first on PATH, standing in for the word processor's command
// lines; each start is recorded as a line "<name> <number of arguments>".
class StartedPrograms
{
public:
    StartedPrograms();

    // The starts since the last clear().
    QString log() const;
    // Each clear() starts a new log, so a program a previous test started late cannot write into
    // the next test's record.
    void clear();

private:
    QTemporaryDir m_dir;
    int m_generation = 0;
};

// What the tests that drive the whole application against glyphet-peer share: the stand-in
// faces, a private session (bus and configuration) and the record of the programs started.
class ExportSession
{
public:
    // Empty when all is ready, else what is missing.
    QString start();
    void stop();
    // Before each test: a new record of started programs.
    void clearStarts() { m_programs->clear(); }
    QString started() const { return m_programs->log(); }
    QString busAddress() const;

private:
    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<StartedPrograms> m_programs;
};
