// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help_request.h"

#include "platform/folder_list.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

const QString programName = QStringLiteral("glyphet-help");

} // namespace

// Any command but Contents is dropped without a word, and the last argument is not read.
void ProgramHelpViewer::request(QWidget *owner, const QString &helpFile, int command, quintptr)
{
    if (command != Contents)
        return;
    // Kept in a variable because the warning lists the same folders that were searched.
    const QStringList folders = helpProgramFolders(QCoreApplication::applicationDirPath());
    const QString program = findHelpProgram(folders);
    if (program.isEmpty()) {
        m_boxes.warning(owner,
                        tr("The help viewer %1 was not found, so Help cannot be shown.\n\n"
                           "Glyphet looked for it in:\n%2")
                            .arg(programName, folders.join(QLatin1Char('\n'))));
        return;
    }
    // No shell is involved: the file name reaches the viewer as one argument, whatever it holds.
    QProcess viewer;
    viewer.setProgram(program);
    viewer.setArguments({helpFile, QStringLiteral("--contents")});
    // The viewer runs on its own, so it outlives this local QProcess. Success means only that the
    // program was started, not that it found the help file.
    if (!viewer.startDetached()) {
        m_boxes.warning(owner,
                        tr("The help viewer %1 could not be started (%2), so Help cannot be shown.")
                            .arg(program, viewer.errorString()));
    }
}

QStringList helpProgramFolders(const QString &applicationDir)
{
    // The application's folder goes in first, so a viewer there wins over one on PATH. append()
    // drops relative entries and repeats: with PATH as "bin:/usr/bin:/usr/bin/", only "/usr/bin"
    // is added, once.
    QStringList folders;
    const auto add = [&folders](const QString &folder) { folder_list::append(folders, folder); };
    if (!applicationDir.isEmpty())
        add(applicationDir);
    for (const QString &folder : qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        add(folder);
    return folders;
}

QString findHelpProgram(const QStringList &folders)
{
    // With no folders Qt would search PATH itself.
    return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(programName, folders);
}

void requestHelpContents(HelpViewer &viewer, QWidget *owner)
{
    // The file name goes out without a folder, and the final 0 is a data value that
    // ProgramHelpViewer ignores.
    viewer.request(owner, QString::fromLatin1(helpFileName), HelpViewer::Contents, 0);
}

} // namespace platform
