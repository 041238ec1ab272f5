#include "platform/help_request.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString programName = QStringLiteral("glyphet-help");

} // namespace

void ProgramHelpViewer::request(QWidget *, const QString &helpFile, int command, quintptr)
{
    if (command != Contents)
        return;
    const QString program = findHelpProgram(QCoreApplication::applicationDirPath());
    if (program.isEmpty())
        return;
    // No shell is involved: the file name reaches the viewer as one argument, whatever it holds.
    QProcess::startDetached(program, {helpFile, QStringLiteral("--contents")});
}

QString findHelpProgram(const QString &applicationDir)
{
    if (!applicationDir.isEmpty()) {
        const QFileInfo beside(QDir(applicationDir).filePath(programName));
        if (beside.isFile() && beside.isExecutable())
            return beside.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(programName);
}
