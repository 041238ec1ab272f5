// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for the desktop's dialogs and for the Preferences dialog's options, so tests can
// drive handlers that show or read them.
#pragma once

#include "exporting/export_options.h"
#include "exporting/notifier.h"
#include "font_chooser/font_chooser.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "settings/ini_file.h"

#include <QStringList>
#include <functional>

class RecordingBoxes final : public platform::MessageBoxes
{
public:
    void warning(QWidget *, const QString &text) override { warnings << text; }
    void error(QWidget *, const QString &text, const QString &details = QString()) override
    {
        errors << text;
        errorDetails << details;
    }
    void beep() override { ++beeps; }

    QStringList warnings;
    QStringList errors;
    QStringList errorDetails; // beside each error, its informative text
    int beeps = 0;
};

class RecordingNotifier final : public exporting::Notifier
{
public:
    void notify(Notice notice, const QString &summary, const QString &body) override
    {
        notices << summary + u'|' + body;
        numbers << notice;
    }
    void notifyInPassing(Notice notice, const QString &summary, const QString &body) override
    {
        passing << summary + u'|' + body;
        numbers << notice;
    }
    void withdraw(Notice notice) override { withdrawn << notice; }

    QStringList notices;
    QStringList passing;
    // The number of each notice and notice in passing, in order; the numbers withdrawn.
    QList<Notice> numbers;
    QList<Notice> withdrawn;
};

// Answers each choice with `pick`: it may change the font and says whether OK was pressed.
class ScriptedChooser final : public font_chooser::FontChooser
{
public:
    bool choose(QWidget *, core::FontValue &font) override;

    std::function<bool(core::FontValue &)> pick;
    core::FontValue opened;
    int shown = 0;
};

// What a keyboard window built without the Preferences dialog reads instead of it.
class FixedExportOptions final : public exporting::ExportOptions
{
public:
    core::FontValue exportFont() const override { return font; }
    void setExportFontName(const QString &name) override { font.setName(name); }
    exporting::ExportBoxes exportBoxes() const override { return boxes; }
    bool exportUnicode() const override { return unicode; }
    bool pasteBelow() const override { return below; }

    core::FontValue font;
    exporting::ExportBoxes boxes;
    bool unicode = false;
    bool below = false;
};

// Everything a keyboard window or a Preferences dialog built on its own is handed.
struct WindowStandIns {
    RecordingBoxes boxes;
    ScriptedChooser chooser;
    FixedExportOptions options;
    settings::IniFile settings;

    platform::Dialogs dialogs() { return {chooser, boxes}; }
};

// Removes and deletes every translator the application holds: a test that loads a language
// goes back to English.
void removeTranslators();
