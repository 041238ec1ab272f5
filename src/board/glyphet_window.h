// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard window: 58 on-screen keys, the phrase display, the case, size and logo panels.
#pragma once

#include "board/phrase_display.h"
#include "core/font_value.h"
#include "glyphs/glyph_map_cache.h"
#include "phrase/phrase.h"
#include "platform/dialogs.h"

#include <QByteArray>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace exporting {
class ExportOptions;
class WindowBelow;
} // namespace exporting
namespace form {
struct Control;
class FormBuilder;
} // namespace form
namespace word_link {
class WordLink;
}

namespace board {

class KeyInput;
class KeySet;
class KeyPreview;
class MousePreview;
class LayoutMenu;
class SpinButton;

class TGlyphet : public QWidget
{
    Q_OBJECT

public:
    // The dialogs it shows and the Preferences dialog's options must outlive the window. The
    // word-processor link, DdeClientConv1, becomes the window's own; without one, the window
    // exports to the clipboard alone.
    //
    // With Controls::Deferred the window is made without its controls (the 58 keys, the panels,
    // the menu), which it builds at buildControls() or as it is first shown. Until then only the
    // options can be set and read (the case, Right To Left, the size and the keyboard font, and
    // UpdateKeyboard and showScreenFontSize, which take effect when the controls are built);
    // everything else needs the controls.
    enum class Controls { Now, Deferred };
    //
    // The window below, when there is one, must outlive the window: without a word processor
    // linked, Export pastes into it where the Preferences dialog says so.
    TGlyphet(const platform::Dialogs &dialogs, exporting::ExportOptions &options, word_link::WordLink *link = nullptr,
             exporting::WindowBelow *below = nullptr, QWidget *parent = nullptr, Controls controls = Controls::Now);
    ~TGlyphet() override;

    void buildControls();
    void setVisible(bool visible) override;

    // The menu bar over the client area, and the client area the design places the controls in.
    QMenuBar *menuBar() const { return m_menuBar; }
    QWidget *centralWidget() const { return m_client; }

    word_link::WordLink *link() const { return m_link; }

    // The phrase: its text, case, direction, layout and dead keys, which the window draws.
    phrase::Phrase &buffer() { return m_phrase; }
    const phrase::Phrase &buffer() const { return m_phrase; }
    // The font's own bytes (a character the face draws at no byte as '?'); setPhrase shows them.
    QByteArray phrase() const { return m_phrase.bytes(); }
    void setPhrase(const QByteArray &phrase) { m_phrase.setBytes(phrase); }

    // The keyboard layout the keys show, as the settings file names it ("gr", "gr(polytonic)");
    // empty: the font's own, where the keys show the bytes. With a layout the phrase holds
    // characters (layoutPhrase) in the order they are read. An id the rules do not know is the
    // font's own. Before the controls are built it waits for them.
    void setLayout(const QString &id);
    QString layoutName() const { return m_layoutId; }
    QString layoutPhrase() const { return m_phrase.keymap() ? m_phrase.text() : QString(); }
    // What the Characters window adds: a byte, or a character (in the font's own the byte the
    // face draws it at, or else itself), by the rules of a key click, the case aside.
    void insertByte(char byte) { m_phrase.insertByte(byte); }
    void insertCharacter(const QString &character) { m_phrase.insertCharacter(character, keyGlyphs()); }
    bool backspacePending() const { return m_phrase.backspacePending(); }
    bool upperCase() const { return m_phrase.upperCase(); }
    bool rightToLeft() const { return m_phrase.rightToLeft(); }
    // Right To Left as the settings file holds it (the layout's, if the layout then chosen is
    // written right to left).
    void setRightToLeft(bool on) { m_phrase.setRightToLeft(on, phrase::Phrase::Tick::Stored); }
    void setLowerCase() { m_phrase.setUpperCase(false); }

    qint16 screenFontSize() const { return m_screenFontSize; }
    void setScreenFontSize(qint16 size) { m_screenFontSize = size; }
    const core::FontValue &keyboardFont() const { return m_keyboardFont; }
    // KeyboardFont; the keys show it at the next UpdateKeyboard.
    void setKeyboardFont(const core::FontValue &font) { m_keyboardFont = font; }
    void showScreenFontSize(); // writes ScreenFontSize into the size box
    QString displayText() const { return m_display->heldText(); }

    QPushButton *key(int number) const;
    PhraseDisplay *display() const { return m_display; }
    // The map of the face the keys are drawn in; null until it is built, right after the
    // UpdateKeyboard that brought a new face.
    const glyphs::GlyphMap *keyGlyphs() const;
    // The face the character keys are drawn in, as of the last UpdateKeyboard.
    QFont keyFont() const { return m_keyFont; }

    // Handlers, named after their control and event.
    // A character key: its character of the phrase's case, at the end its direction gives.
    void AddToPhrase(char upperChar, char lowerChar) { m_phrase.addKey(upperChar, lowerChar); }
    void RightMouseButtonClick(QObject *sender, Qt::MouseButton button);
    void UpdateKeyboard();
    void FormActivate();
    void UpperClick();
    void LowerClick();
    void BitBtn14Click() { m_phrase.back(); }
    void BitBtn56Click();
    void ClrClick() { m_phrase.clear(); }
    void RightToLeftCheckBoxClick();
    void SelectSizeSpinButtonUpClick();
    void SelectSizeSpinButtonDownClick();
    void stepScreenFontSize(int steps); // the size box's Up, Down, Page Up and Page Down
    void FontButtonClick();
    void SendPhraseClick();
    void LinkClick();
    // Export's tool tip and description say what Export does now: the link or the Preferences
    // dialog's options have changed.
    void describeExport();

Q_SIGNALS:
    // The commands that the application shell carries out: the menu's Preferences1, Help and
    // About1, and the Exit button Closebutton (ClosebuttonClick).
    void preferencesChosen();
    void helpChosen();
    void aboutChosen();
    void closeButtonClicked();
    // The menu's Characters; a layout picked in the menu Layout (after it is shown on the keys).
    void charactersChosen();
    void layoutChosen(const QString &id);
    // A layout asked for (from the menu or the settings) cannot be used: it does not compile, or
    // its compiling crashed or took too long; the keys show the font's own characters.
    void layoutRefused(const QString &id);
    // The keys were drawn anew: in another face (keyFont), with its glyph map now known
    // (keyGlyphs), or with another layout.
    void keysRedrawn();

protected:
    bool event(QEvent *event) override;

private:
    QWidget *makeControl(const form::Control &design, QWidget *parent);
    void connectControls(const form::FormBuilder &builder);
    void chooseLayout(const QString &id, const QString &description);
    void applyLayout();
    void nameLayout();
    void showPhrase();
    // A typed character that cannot go in: the beep, and for a moment, why.
    void refuse(const QString &why);
    void buildGlyphMaps();
    void showPhraseFace();
    QFont exportFace() const;

    KeySet *m_keys = nullptr;
    LayoutMenu *m_layoutMenu = nullptr;
    QCheckBox *m_rightToLeft = nullptr;
    QLineEdit *m_sizeBox = nullptr;
    SpinButton *m_spin = nullptr;
    PhraseDisplay *m_display = nullptr;
    QWidget *m_client = nullptr;
    QMenuBar *m_menuBar = nullptr;

    phrase::Phrase m_phrase;
    QString m_layoutId;
    QString m_layoutDescription;
    qint16 m_screenFontSize = 12;
    core::FontValue m_keyboardFont{QStringLiteral("System"), 17};
    bool m_activatedOnce = false;
    bool m_built = false;
    // What was set before the controls were built, applied as they are.
    struct {
        bool showSize = false;
        bool layout = false;
    } m_pending;

    // What the faces draw at each byte, built when the keyboard font changes, never on a click.
    glyphs::GlyphMapCache m_glyphs;
    QFont m_keyFont;
    bool m_glyphMapsQueued = false;

    platform::Dialogs m_dialogs;
    exporting::ExportOptions &m_options;
    word_link::WordLink *m_link;
    exporting::WindowBelow *m_below;
    std::unique_ptr<KeyInput> m_input;
    KeyPreview *m_keyPreview = nullptr;
    MousePreview *m_mousePreview = nullptr;
};

} // namespace board
