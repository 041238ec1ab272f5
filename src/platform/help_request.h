// The request to the help viewer, behind an interface that tests replace.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

class HelpViewer
{
public:
    // The one command the program uses: show the help file's contents topic.
    static constexpr int Contents = 3;

    virtual ~HelpViewer() = default;

    // Asks the viewer to carry out a command on a help file named as the viewer finds it.
    // Nothing is reported back: a viewer that cannot be started or cannot find the file
    // is the viewer's affair.
    virtual void request(QWidget *owner, const QString &helpFile, int command, quintptr data) = 0;
};

// Starts the viewer program beside the application; a second request reaches the viewer that
// is already running, which brings its window to the front.
class ProgramHelpViewer final : public HelpViewer
{
public:
    void request(QWidget *owner, const QString &helpFile, int command, quintptr data) override;
};

// The viewer program: "glyphet-help" in the folder of the running executable, else on PATH;
// empty when neither has it.
QString findHelpProgram(const QString &applicationDir);
