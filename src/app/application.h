// SPDX-License-Identifier: GPL-3.0-or-later
// The application shell: builds the windows in order, restores the options, runs and ends. It is
// the one place that makes the concrete pieces (the dialogs of the desktop, the conversation over
// the session bus, the launcher, the window below) and hands them to the windows.
#pragma once

#include "exporting/export_options.h"

#include <memory>

class CharactersWindow;
class FontChooser;
class FrameProbe;
class HelpViewer;
class ExportFailures;
class IniFile;
class Launcher;
class MessageBoxes;
class Notifier;
class TAboutBox;
class TGlyphet;
class TPreferences;
class WaylandWindowBelow;
class WindowBelow;
class X11WindowBelow;

// Stand-ins for the desktop's dialogs and the settings file, for tests; each one left null is
// the real one.
struct DialogStandIns {
    MessageBoxes *messageBoxes = nullptr;
    FontChooser *fontChooser = nullptr;
    HelpViewer *helpViewer = nullptr;
    Notifier *notifier = nullptr;
    IniFile *settings = nullptr;
};

class GlyphetApplication : private ExportOptions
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

    TGlyphet &glyphet() { return *m_glyphet; }
    TPreferences &preferences() { return *m_preferences; }
    TAboutBox &aboutBox() { return *m_aboutBox; }

private:
    void exitSequence();
    void showPreferences();
    // The Characters window, made at its first showing, follows the keys' face and layout.
    void showCharacters();
    void followKeys();

    // What the keyboard window reads of the Preferences dialog, which is built after it.
    FontValue exportFont() const override;
    void setExportFontName(const QString &name) override;
    ExportBoxes exportBoxes() const override;
    bool exportUnicode() const override;
    bool pasteBelow() const override;

    // The real dialogs, made for those without a stand-in.
    std::unique_ptr<MessageBoxes> m_ownMessageBoxes;
    std::unique_ptr<FontChooser> m_ownFontChooser;
    std::unique_ptr<HelpViewer> m_ownHelpViewer;
    std::unique_ptr<IniFile> m_ownSettings;
    MessageBoxes &m_messageBoxes;
    FontChooser &m_fontChooser;
    HelpViewer &m_helpViewer;
    IniFile &m_settings; // Glyphet.Ini, which start-up reads and the windows write
    std::unique_ptr<Launcher> m_launcher;
    // The window below on X11, or on Wayland where the desktop lets Glyphet press keys; one at most.
    std::unique_ptr<X11WindowBelow> m_x11Below;
    std::unique_ptr<WaylandWindowBelow> m_waylandBelow;
    WindowBelow *windowBelow() const;

    std::unique_ptr<TGlyphet> m_glyphet;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TPreferences> m_preferences;
    CharactersWindow *m_characters = nullptr; // the keyboard window's
    std::unique_ptr<FrameProbe> m_frameProbe;
    // What the user is told when an export fails, and how.
    Notifier *m_notifierStandIn;
    std::unique_ptr<Notifier> m_ownNotifier;
    std::unique_ptr<ExportFailures> m_exportFailures;
};
