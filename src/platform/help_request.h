// SPDX-License-Identifier: GPL-3.0-or-later
// The request to the help viewer, behind an interface that tests replace.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QWidget;

namespace platform {

class MessageBoxes;

class HelpViewer
{
public:
    // The one command the program uses: show the help file's contents topic.
    static constexpr int Contents = 3;

    virtual ~HelpViewer() = default;

    // Asks the viewer to carry out a command on a help file named as the viewer finds it. A
    // viewer program that cannot be found or started is reported in a warning box over owner,
    // with the folders looked in; a help file the viewer cannot find is the viewer's affair.
    virtual void request(QWidget *owner, const QString &helpFile, int command, quintptr data) = 0;
};

// Starts the viewer program beside the application; a second request reaches the viewer that
// is already running, which brings its window to the front.
class ProgramHelpViewer final : public HelpViewer
{
    Q_DECLARE_TR_FUNCTIONS(ProgramHelpViewer)

public:
    explicit ProgramHelpViewer(MessageBoxes &boxes)
        : m_boxes(boxes)
    {
    }
    void request(QWidget *owner, const QString &helpFile, int command, quintptr data) override;

private:
    MessageBoxes &m_boxes;
};

// Where the viewer program is looked for, in order: the folder of the running executable, then
// each absolute folder of $PATH, each once.
QStringList helpProgramFolders(const QString &applicationDir);

// The viewer program, "glyphet-help", from the first of the folders that holds it as an
// executable file; empty when none does.
QString findHelpProgram(const QStringList &folders);

// The Help command's file, named without a folder: the viewer finds it.
inline constexpr char helpFileName[] = "Glyphet.hlp";

// The Help command: asks the help viewer to show the contents of the help file, with owner as
// the owner window. Every call makes a request; nothing is remembered between them.
void requestHelpContents(HelpViewer &viewer, QWidget *owner);

} // namespace platform
