// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard window: 58 on-screen keys, the phrase display, the case, size and logo panels.
#pragma once

#include "board/key_map.h"
#include "board/key_preview.h"
#include "board/mouse_preview.h"
#include "board/phrase_display.h"
#include "core/font_value.h"
#include "glyphs/glyph_map_cache.h"
#include "platform/dialogs.h"

#include <QByteArray>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class ExportOptions;
class QCheckBox;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class SpinButton;
class WordLink;

namespace form {
class FormBuilder;
struct Control;
} // namespace form

class TGlyphet : public QWidget, private KeyPreviewTarget, private MousePreviewTarget
{
    Q_OBJECT

public:
    // The dialogs it shows and the Preferences dialog's options must outlive the window. The
    // word-processor link, DdeClientConv1, becomes the window's own; without one, the window
    // exports to the clipboard alone.
    //
    // With Controls::Deferred the window is made without its controls (the 58 keys, the panels,
    // the menu), which it builds at buildControls(), before it is first shown or any of its
    // state is read or set: the options given to it meanwhile are applied to the controls, in
    // the order given, as they are built.
    enum class Controls { Now, Deferred };
    TGlyphet(const Dialogs &dialogs, ExportOptions &options, WordLink *link = nullptr, QWidget *parent = nullptr,
             Controls controls = Controls::Now);
    ~TGlyphet() override;

    void buildControls();
    void setVisible(bool visible) override;

    // The menu bar over the client area, and the client area the design places the controls in.
    QMenuBar *menuBar() const;
    QWidget *centralWidget() const;

    WordLink *link() const { return m_link; }

    QByteArray phrase() const { return m_phrase; }
    void setPhrase(const QByteArray &phrase); // and shows it in the display
    bool backspacePending() const { return m_backspacePending; }
    bool upperCase() const;
    bool rightToLeft() const;
    void setRightToLeft(bool on);
    void setLowerCase();

    qint16 screenFontSize() const { return m_screenFontSize; }
    void setScreenFontSize(qint16 size) { m_screenFontSize = size; }
    const FontValue &keyboardFont() const { return m_keyboardFont; }
    FontValue &keyboardFont() { return m_keyboardFont; }
    void showScreenFontSize(); // writes ScreenFontSize into the size box
    QString displayText() const;

    QPushButton *key(int number) const;
    PhraseDisplay *display() const;
    // The map of the face the keys are drawn in; null until it is built, right after the
    // UpdateKeyboard that brought a new face.
    const glyphs::GlyphMap *keyGlyphs() const { return m_keyGlyphs; }

    // Handlers, named after their control and event.
    void AddToPhrase(QByteArray phrase, const QRadioButton *upper, const QCheckBox *rightToLeft, char upperChar,
                     char lowerChar);
    void RightMouseButtonClick(QObject *sender, Qt::MouseButton button);
    void UpdateKeyboard();
    void FormActivate();
    void UpperClick();
    void LowerClick();
    void BitBtn14Click();
    void BitBtn56Click();
    void ClrClick();
    void RightToLeftCheckBoxClick();
    void SelectSizeSpinButtonUpClick();
    void SelectSizeSpinButtonDownClick();
    void stepScreenFontSize(int steps); // the size box's Up, Down, Page Up and Page Down
    void FontButtonClick();
    void SendPhraseClick();
    void LinkClick();

Q_SIGNALS:
    // The commands that the application shell carries out: the menu's Preferences1, Help and
    // About1, and the Exit button Closebutton (ClosebuttonClick).
    void preferencesChosen();
    void helpChosen();
    void aboutChosen();
    void closeButtonClicked();

protected:
    bool event(QEvent *event) override;
    // A character key's tool tip is written when it is first about to show.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Key preview.
    void keyDown(int &code) override;
    void keyPress(char character) override;
    void keyPressWithoutByte(char32_t character) override;
    void keyUp(int code) override;
    // Mouse preview: the right button flips the case.
    void mouseDown(QWidget *control, Qt::MouseButton button) override;
    void mouseUp(QWidget *control, Qt::MouseButton button) override;

    // Builds the controls when they are not built yet: for the members that read or set them.
    void ensureBuilt() const;
    void buildKeys(form::FormBuilder &builder);
    QWidget *makeControl(const form::Control &design, QWidget *parent);
    void connectControls(const form::FormBuilder &builder);
    void buildMenu();
    // Export's tool tip and description follow the link: what Export does now.
    void describeExport(bool linked);
    void assignCaptions(bool upper);
    void describeCharacterKeys(bool upper);
    void buildGlyphMaps();
    void useKeyGlyphs(const glyphs::GlyphMap *glyphs);
    QFont exportFace() const;
    void insertTyped(char character);
    void onCaseToggled();
    // A character key, or with !charactersOnly also the back and space keys: the keys that
    // take the mouse.
    bool isKey(const QWidget *control, bool charactersOnly) const;

    std::array<QPushButton *, 58> m_keys{};
    QRadioButton *m_upper = nullptr;
    QRadioButton *m_lower = nullptr;
    QCheckBox *m_rightToLeft = nullptr;
    QLineEdit *m_sizeBox = nullptr;
    SpinButton *m_spin = nullptr;
    PhraseDisplay *m_display = nullptr;
    QWidget *m_client = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QString m_displayDesignText; // what the display shows until the first activation

    QByteArray m_phrase;
    bool m_backspacePending = false;
    qint16 m_screenFontSize = 12;
    FontValue m_keyboardFont{QStringLiteral("System"), 17};
    bool m_activatedOnce = false;
    bool m_built = false;
    std::vector<std::function<void()>> m_untilBuilt; // options set before the controls exist

    // What the faces draw at each byte, built when the keyboard font changes, never on a click.
    glyphs::GlyphMapCache m_glyphs;
    const glyphs::GlyphMap *m_keyGlyphs = nullptr;
    QFont m_keyFont;
    bool m_glyphMapsQueued = false;

    Dialogs m_dialogs;
    ExportOptions &m_options;
    WordLink *m_link;
    KeyPreview *m_keyPreview = nullptr;
    MousePreview *m_mousePreview = nullptr;
};
