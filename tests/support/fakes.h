// Stand-ins for the desktop's dialogs, so tests can drive handlers that show them.
#pragma once

#include "platform/font_chooser.h"
#include "platform/message_box.h"

#include <QStringList>
#include <functional>

class RecordingBoxes final : public MessageBoxes
{
public:
    RecordingBoxes() { setInstance(this); }
    ~RecordingBoxes() override { setInstance(nullptr); }

    void warning(QWidget *, const QString &text) override { warnings << text; }
    void error(QWidget *, const QString &text) override { errors << text; }

    QStringList warnings;
    QStringList errors;
};

// Answers each choice with `pick`: it may change the font and says whether OK was pressed.
class ScriptedChooser final : public FontChooser
{
public:
    ScriptedChooser() { setInstance(this); }
    ~ScriptedChooser() override { setInstance(nullptr); }

    bool choose(QWidget *, FontValue &font) override
    {
        ++shown;
        opened = font;
        if (!pick)
            return false;
        FontValue chosen = font;
        if (!pick(chosen))
            return false;
        font = chosen;
        return true;
    }

    std::function<bool(FontValue &)> pick;
    FontValue opened;
    int shown = 0;
};
