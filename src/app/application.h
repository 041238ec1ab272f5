// The application shell: builds the windows in order, restores the options, runs and ends.
#pragma once

#include <QtGlobal>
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

    // The keyboard window and the About box are built on first use, after start-up has read
    // the options: the start-up dialog needs neither for its first frame.
    TGlyphet &glyphet();
    TPreferences &preferences() { return *m_preferences; }
    TAboutBox &aboutBox();

private:
    void buildKeyboard();
    void exitSequence();

    std::unique_ptr<TGlyphet> m_glyphet;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TPreferences> m_preferences;
    std::unique_ptr<FrameProbe> m_frameProbe;
    // Read at start-up, given to the keyboard window when it is built.
    qint16 m_screenFontSize = 12;
    bool m_rightToLeft = false;
};
