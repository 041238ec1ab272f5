#include "platform/help_request.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString programName = QStringLiteral("glyphet-help");

// Starts the viewer program beside the application; a second request reaches the viewer that
// is already running, which brings its window to the front.
class ProgramHelpViewer final : public HelpViewer
{
public:
    void request(QWidget *, const QString &helpFile, int command, quintptr) override
    {
        if (command != Contents)
            return;
        const QString program = findHelpProgram(QCoreApplication::applicationDirPath());
        if (program.isEmpty())
            return;
        // No shell is involved: the file name reaches the viewer as one argument, whatever it holds.
        QProcess::startDetached(program, {helpFile, QStringLiteral("--contents")});
    }
};

HelpViewer *current = nullptr;

} // namespace

HelpViewer &HelpViewer::instance()
{
    static ProgramHelpViewer real;
    return current ? *current : real;
}

void HelpViewer::setInstance(HelpViewer *viewer)
{
    current = viewer;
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
