// SPDX-License-Identifier: GPL-3.0-or-later
// The application shell: builds the windows in order, restores the options, runs and ends. It is
// the one place that makes the concrete pieces (the dialogs of the desktop, the conversation over
// the session bus, the launcher, the window below) and hands them to the windows.
#pragma once

#include "exporting/export_options.h"

#include <memory>

namespace about {
class TAboutBox;
}
namespace board {
class TGlyphet;
}
namespace characters {
class CharactersWindow;
}
namespace exporting {
class ExportFailures;
class Notifier;
class WindowBelow;
} // namespace exporting
namespace font_chooser {
class FontChooser;
}
namespace platform {
class HelpViewer;
class MessageBoxes;
class WaylandWindowBelow;
class X11WindowBelow;
} // namespace platform
namespace preferences {
class TPreferences;
}
namespace settings {
class IniFile;
}
namespace word_link {
class Launcher;
}

namespace app {

class FrameProbe;

// Stand-ins for the desktop's dialogs and the settings file, for tests; each one left null is
// the real one.
struct DialogStandIns {
    platform::MessageBoxes *messageBoxes = nullptr;
    font_chooser::FontChooser *fontChooser = nullptr;
    platform::HelpViewer *helpViewer = nullptr;
    exporting::Notifier *notifier = nullptr;
    settings::IniFile *settings = nullptr;
};

class GlyphetApplication : private exporting::ExportOptions
{
public:
    explicit GlyphetApplication(DialogStandIns standIns = {});
    ~GlyphetApplication() override;

    // Start-up up to the modal Preferences dialog: title, windows, every option read, lower case.
    void startUp();
    // The modal Preferences dialog, the link's first open, and the keyboard window shown.
    void showStartUpDialog();
    void openLink();
    void showKeyboard();
    // All of start-up and the event loop; the exit code.
    int run();

    // The Exit button: closes the link, writes four options, closes the keyboard window.
    void ClosebuttonClick();

    board::TGlyphet &glyphet() { return *m_glyphet; }
    preferences::TPreferences &preferences() { return *m_preferences; }
    about::TAboutBox &aboutBox() { return *m_aboutBox; }

private:
    void exitSequence();
    void showPreferences();
    // The Characters window, made at its first showing, follows the keys' face and layout.
    void showCharacters();
    void followKeys();

    // What the keyboard window reads of the Preferences dialog, which is built after it.
    core::FontValue exportFont() const override;
    void setExportFontName(const QString &name) override;
    exporting::ExportBoxes exportBoxes() const override;
    bool exportUnicode() const override;
    bool pasteBelow() const override;

    // The real dialogs, made for those without a stand-in.
    std::unique_ptr<platform::MessageBoxes> m_ownMessageBoxes;
    std::unique_ptr<font_chooser::FontChooser> m_ownFontChooser;
    std::unique_ptr<platform::HelpViewer> m_ownHelpViewer;
    std::unique_ptr<settings::IniFile> m_ownSettings;
    platform::MessageBoxes &m_messageBoxes;
    font_chooser::FontChooser &m_fontChooser;
    platform::HelpViewer &m_helpViewer;
    settings::IniFile &m_settings; // Glyphet.Ini, which start-up reads and the windows write
    std::unique_ptr<word_link::Launcher> m_launcher;
    // The window below on X11, or on Wayland where the desktop lets Glyphet press keys; one at most.
    std::unique_ptr<platform::X11WindowBelow> m_x11Below;
    std::unique_ptr<platform::WaylandWindowBelow> m_waylandBelow;
    exporting::WindowBelow *windowBelow() const;

    std::unique_ptr<board::TGlyphet> m_glyphet;
    std::unique_ptr<about::TAboutBox> m_aboutBox;
    std::unique_ptr<preferences::TPreferences> m_preferences;
    characters::CharactersWindow *m_characters = nullptr; // the keyboard window's
    std::unique_ptr<FrameProbe> m_frameProbe;
    // What the user is told when an export fails, and how.
    exporting::Notifier *m_notifierStandIn;
    std::unique_ptr<exporting::Notifier> m_ownNotifier;
    std::unique_ptr<exporting::ExportFailures> m_exportFailures;
};

} // namespace app
