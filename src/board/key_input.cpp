// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/key_input.h"

#include "board/key_set.h"
#include "layouts/keymap.h"
#include "phrase/phrase.h"

#include <QCoreApplication>

namespace board {

KeyInput::KeyInput(phrase::Phrase &phrase, KeySet &keys, Feedback feedback)
    : m_phrase(phrase)
    , m_keys(keys)
    , m_feedback(std::move(feedback))
{
}

KeyPreviewTarget::KeyDown KeyInput::keyDown(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Space:
        return KeyDown::KeptFromControl; // the focused control is not pressed by the space bar
    case Qt::Key_Backspace:
        m_phrase.setBackspacePending();
        break;
    case Qt::Key_Shift:
        m_keys.showCase(true); // each repeat assigns the captions again
        m_phrase.setUpperCase(true);
        break;
    case Qt::Key_CapsLock: // with a layout that has them: the font's own keeps them inert
        m_keys.toggleCapsLock();
        break;
    case Qt::Key_AltGr:
        m_keys.holdAltGr(true);
        break;
    default:
        break;
    }
    return KeyDown::ForControl;
}

void KeyInput::keyPress(char character)
{
    if (!m_phrase.type(character))
        m_feedback.beep();
}

// A character the keyboard font draws at some byte is typed as that byte; any other is dropped.
void KeyInput::keyPressWithoutByte(char32_t character)
{
    const QString shown = QString::fromUcs4(&character, 1);
    if (m_phrase.keymap())
        m_feedback.refuse(QCoreApplication::translate("board::TGlyphet", "%1 is on no key of %2")
                              .arg(shown, m_feedback.layoutName()));
    else if (!m_phrase.typeCharacter(character, m_keys.glyphs()))
        m_feedback.refuse(
            QCoreApplication::translate("board::TGlyphet", "%1 is not in %2").arg(shown, m_feedback.faceName()));
}

// With a layout, a key types what the layout puts at its place, whatever the desktop's layout:
// the place comes from the native scan code, or, where there is none, from the character as a US
// keyboard types it. A character the layout's keys give elsewhere goes in as it is.
bool KeyInput::keyPressAtPlace(quint32 nativeScanCode, const QString &text, bool shift)
{
    if (!m_phrase.keymap())
        return false;
    if (const KeySet::Press press = m_keys.keyTyping(nativeScanCode, text, shift); press.key) {
        pressLayoutKey(*press.key, press.upper);
        return true;
    }
    if (!m_keys.layoutTypes(text))
        return false;
    m_phrase.insertCharacter(text, nullptr);
    return true;
}

void KeyInput::keyUp(Qt::Key key)
{
    if (key == Qt::Key_Shift) {
        m_keys.showCase(false);
        m_phrase.setUpperCase(false);
    } else if (key == Qt::Key_AltGr) {
        m_keys.holdAltGr(false);
    }
}

bool KeyInput::altGrTypes() const
{
    return m_keys.levels().hasAltGr();
}

// A press on a key that takes the mouse flips the case, and so does a release over a character key.
void KeyInput::mouseDown(QWidget *control, Qt::MouseButton button)
{
    if (m_keys.isKey(control, false))
        flipCase(button);
}

void KeyInput::mouseUp(QWidget *control, Qt::MouseButton button)
{
    if (m_keys.isKey(control, true))
        flipCase(button);
}

void KeyInput::pressLayoutKey(const CharacterKey &key, bool upper)
{
    if (!m_phrase.press(m_keys.layoutSymbol(key, upper)))
        m_feedback.beep(); // an empty level
}

void KeyInput::flipCase(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        m_phrase.setUpperCase(!m_phrase.upperCase());
}

} // namespace board
