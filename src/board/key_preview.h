// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level key preview: shows a window every key event meant for one of its controls first.
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// The virtual-key codes the preview reports; digits and letters are their own characters, '0'
// to '9' and 'A' to 'Z'.
inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_CLEAR = 12; // the keypad's Clear key
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18; // Alt
inline constexpr int VK_CAPITAL = 20;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_RMENU = 0xA5; // the right Alt key, or AltGr

class KeyPreviewTarget
{
public:
    virtual ~KeyPreviewTarget() = default;
    // `code` is a virtual-key code; the handler may change it, and a space changed to anything
    // else never presses the focused control (a text box still takes it as text).
    virtual void keyDown(int &code) = 0;
    virtual void keyPress(char character) = 0;
    // A typed character that has no Windows-1252 byte.
    virtual void keyPressWithoutByte(char32_t character) = 0;
    // A key that types text (not a space or a control character) where it lies on the keyboard:
    // its native scan code, and whether Shift is held. A target that takes the key by its place
    // returns true, and the text is not reported character by character.
    virtual bool keyPressAtPlace(quint32 nativeScanCode, const QString &text, bool shift)
    {
        Q_UNUSED(nativeScanCode);
        Q_UNUSED(text);
        Q_UNUSED(shift);
        return false;
    }
    virtual void keyUp(int code) = 0;
    // Whether the right Alt key (VK_RMENU) is AltGr: while it is held, keys type characters
    // instead of being menu or system keys.
    virtual bool altGrTypes() const { return false; }
};

// Installed on the application, since a filter on the window alone never sees the keys
// addressed to its focused child.
class KeyPreview : public QObject
{
    Q_OBJECT

public:
    KeyPreview(QWidget *window, KeyPreviewTarget *target);
    ~KeyPreview() override;

    static int virtualKey(const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool addressedToWindow(QObject *watched) const;

    QWidget *m_window;
    KeyPreviewTarget *m_target;
    bool m_rightAltDown = false;
};
