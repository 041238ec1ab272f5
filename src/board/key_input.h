// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard window's own key and mouse handlers (FormKeyDown, FormKeyPress, FormKeyUp and
// the right button's case flip), on the phrase and the keys: the window's previews hand them
// every key event and every press and release first.
#pragma once

#include "board/key_preview.h"
#include "board/mouse_preview.h"

#include <QString>
#include <functional>

namespace phrase {
class Phrase;
}

namespace board {

struct CharacterKey;
class KeySet;

class KeyInput : public KeyPreviewTarget, public MousePreviewTarget
{
public:
    // What the user is told of a key that cannot go in: a beep, or a beep with why.
    struct Feedback {
        std::function<void()> beep;
        std::function<void(const QString &why)> refuse;
        std::function<QString()> layoutName; // the layout in use, as the menu names it
        std::function<QString()> faceName;   // the keyboard font's typeface
    };
    KeyInput(phrase::Phrase &phrase, KeySet &keys, Feedback feedback);

    KeyDown keyDown(Qt::Key key) override;
    void keyPress(char character) override;
    void keyPressWithoutByte(char32_t character) override;
    bool keyPressAtPlace(quint32 nativeScanCode, const QString &text, bool shift) override;
    void keyUp(Qt::Key key) override;
    bool altGrTypes() const override;
    void mouseDown(QWidget *control, Qt::MouseButton button) override;
    void mouseUp(QWidget *control, Qt::MouseButton button) override;

    // A key of the layout in the case given (a click, or a key typed at its place).
    void pressLayoutKey(const CharacterKey &key, bool upper);
    // RightMouseButtonClick: the right button flips the case.
    void flipCase(Qt::MouseButton button);

private:
    phrase::Phrase &m_phrase;
    KeySet &m_keys;
    Feedback m_feedback;
};

} // namespace board
