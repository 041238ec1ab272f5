// The application shell: builds the windows in order, restores the options, runs and ends.
#pragma once

#include <memory>

class FrameProbe;
class TAboutBox;
class TGlyphet;
class TPreferences;

class GlyphetApplication
{
public:
    GlyphetApplication();
    ~GlyphetApplication();

    // Start-up up to the modal Preferences dialog: title, windows, the six reads, lower case.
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

    std::unique_ptr<TGlyphet> m_glyphet;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TPreferences> m_preferences;
    std::unique_ptr<FrameProbe> m_frameProbe;
};
