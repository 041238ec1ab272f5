// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level key preview: shows a window every key event meant for one of its controls first.
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace board {

// The keys reported to the target are Qt's, with the right Alt key reported as Qt::Key_AltGr
// and the keypad's Enter as Qt::Key_Return.
class KeyPreviewTarget
{
public:
    // What the target made of a key going down: whether the focused control still gets it. A key
    // kept from the control never presses it; a text box still takes it as text.
    enum class KeyDown { ForControl, KeptFromControl };

    virtual ~KeyPreviewTarget() = default;
    virtual KeyDown keyDown(Qt::Key key) = 0;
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
    virtual void keyUp(Qt::Key key) = 0;
    // Whether the right Alt key (Qt::Key_AltGr) is AltGr: while it is held, keys type characters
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

    // The key an event reports, as the target is told it.
    static Qt::Key keyOf(const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool addressedToWindow(QObject *watched) const;

    QWidget *m_window;
    KeyPreviewTarget *m_target;
    bool m_rightAltDown = false;
};

} // namespace board
