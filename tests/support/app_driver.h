// Drives the whole application through start-up in a test, and records the programs it starts.
#pragma once

#include "app/application.h"
#include "board/glyphet_window.h"
#include "preferences/preferences_dialog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

// Start-up to the running keyboard window. The modal start-up dialog is handed to `answer`
// while it is open, and closed without OK if `answer` left it open.
inline void startAndShow(GlyphetApplication &app, const std::function<void(TPreferences &)> &answer = {})
{
    app.startUp();
    QTimer::singleShot(0, &app.preferences(), [&app, answer] {
        if (answer)
            answer(app.preferences());
        if (app.preferences().isVisible())
            app.preferences().reject();
    });
    app.showStartUpDialog();
    app.openLink();
    app.showKeyboard();
    QVERIFY(QTest::qWaitForWindowActive(&app.glyphet()));
}

// Programs named Winword and word first on PATH, standing in for the word processor's command
// lines; each start is recorded as a line "<name> <number of arguments>".
class StartedPrograms
{
public:
    StartedPrograms()
    {
        for (const char *name : {"Winword", "word"}) {
            QFile script(m_dir.filePath(QString::fromLatin1(name)));
            if (!script.open(QIODevice::WriteOnly))
                return;
            // Each clear() starts a new log, so a program a previous test started late cannot
            // write into the next test's record.
            script.write("#!/bin/sh\necho \"$(basename \"$0\") $#\" >> \"$(dirname \"$0\")/started$GLYPHET_STARTED_LOG.log\"\n");
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + qgetenv("PATH"));
        clear();
    }

    QString log() const
    {
        QFile file(m_dir.filePath(QStringLiteral("started%1.log").arg(m_generation)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void clear()
    {
        ++m_generation;
        qputenv("GLYPHET_STARTED_LOG", QByteArray::number(m_generation));
    }

private:
    QTemporaryDir m_dir;
    int m_generation = 0;
};
