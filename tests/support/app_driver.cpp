// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/app_driver.h"

#include "app/application.h"
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "preferences/preferences_dialog.h"
#include "support/bus_peer.h"
#include "support/modal_dialog.h"

#include <QFile>
#include <QTest>

void startAndShow(app::GlyphetApplication &app, const std::function<void(preferences::TPreferences &)> &answer)
{
    app.startUp();
    // The handler is set up first because showStartUpDialog does not return until the dialog
    // closes.
    onModalDialog([&app, answer](QDialog &) {
        if (answer)
            answer(app.preferences());
    });
    app.showStartUpDialog();
    app.openLink();
    app.showKeyboard();
    // A failed QVERIFY returns from this function only; the calling test runs on unless it checks
    // for the failure itself.
    QVERIFY(QTest::qWaitForWindowActive(&app.glyphet()));
}

StartedPrograms::StartedPrograms()
{
    for (const char *name : {"Winword", "word"}) {
        QFile script(m_dir.filePath(QString::fromLatin1(name)));
        if (!script.open(QIODevice::WriteOnly))
            return;
        // The log's name is read from the environment the program was started with, so one started
        // in generation 3 writes to started3.log however late it runs. "word a b" appends "word
        // 2".
        script.write(
            "#!/bin/sh\necho \"$(basename \"$0\") $#\" >> \"$(dirname \"$0\")/started$GLYPHET_STARTED_LOG.log\"\n");
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    clear();
}

QString StartedPrograms::log() const
{
    // The file exists only once a program has started, so a missing one reads as no starts.
    QFile file(m_dir.filePath(QStringLiteral("started%1.log").arg(m_generation)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void StartedPrograms::clear()
{
    ++m_generation;
    qputenv("GLYPHET_STARTED_LOG", QByteArray::number(m_generation));
}

QString ExportSession::start()
{
    form::font_faces::installSubstitutes();
    m_session = std::make_unique<PrivateSession>();
    if (m_session->busAddress().isEmpty())
        return QStringLiteral("dbus-daemon is needed (package dbus-daemon)");
    // Made only once the bus is up: after a failed start() there is no record, and clearStarts()
    // and started() must not be called.
    m_programs = std::make_unique<StartedPrograms>();
    return {};
}

void ExportSession::stop()
{
    // Only the session ends here; the record stays readable, but busAddress() needs a new start().
    m_session.reset();
}

QString ExportSession::busAddress() const
{
    return m_session->busAddress();
}
