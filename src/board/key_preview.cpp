// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/key_preview.h"

#include "text/cp1252.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace board {

namespace {

constexpr quint32 AltRKeysym = 0xffea; // X's Alt_R, a key event's native virtual key on X11

} // namespace

KeyPreview::KeyPreview(QWidget *window, KeyPreviewTarget *target)
    : QObject(window)
    , m_window(window)
    , m_target(target)
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

Qt::Key KeyPreview::keyOf(const QKeyEvent *event)
{
    const auto key = Qt::Key(event->key());
    if (key == Qt::Key_Alt && event->nativeVirtualKey() == AltRKeysym)
        return Qt::Key_AltGr;
    return key == Qt::Key_Enter ? Qt::Key_Return : key;
}

// The application-wide filter sees one key event several times (for the window, the focus
// widget, and each parent a child ignored it to); only the copy for the focus widget counts.
// Keys for the menu bar or its menus are the toolkit's (choosing a command), never the window's.
bool KeyPreview::addressedToWindow(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window || qobject_cast<QMenuBar *>(widget) || qobject_cast<QMenu *>(widget))
        return false;
    QWidget *focus = QApplication::focusWidget();
    return focus ? widget == focus : widget == m_window;
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !addressedToWindow(watched))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::Key code = keyOf(key);
    // X11 gives Delete the text DEL; like the cursor keys it edits a text box and types nothing.
    if (key->key() == Qt::Key_Delete)
        return false;

    if (code == Qt::Key_AltGr && !key->isAutoRepeat())
        m_rightAltDown = type == QEvent::KeyPress;
    if (type == QEvent::KeyRelease) {
        if (key->isAutoRepeat())
            return false;
        m_target->keyUp(code);
        // The space key press was kept from the control; keep its release from it too.
        return code == Qt::Key_Space && !qobject_cast<QTextEdit *>(watched) && !qobject_cast<QLineEdit *>(watched);
    }

    const KeyPreviewTarget::KeyDown decided = m_target->keyDown(code);

    // Tab and Shift+Tab move the focus, Enter presses a focused button, and Alt with a key is a
    // menu or system key: those keys are the toolkit's, not typed characters.
    const bool enterOnButton =
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && qobject_cast<QPushButton *>(watched);
    // Backspace keeps its meaning, so the deletion it announced is not left pending.
    // Where the right Alt key is AltGr, the Alt it holds types the keys' third level instead.
    const bool altKey = (key->modifiers() & Qt::AltModifier) && code != Qt::Key_Backspace
        && !(m_rightAltDown && m_target->altGrTypes());
    bool typed = false;
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && !enterOnButton && !altKey) {
        QString text = key->text();
        if (text.isEmpty() && code == Qt::Key_Backspace)
            text = QStringLiteral("\b");
        const bool printable = !text.isEmpty() && text != QLatin1String(" ") && !text.front().isNonCharacter()
            && text.front().category() != QChar::Other_Control && !(key->modifiers() & Qt::ControlModifier);
        typed = !text.isEmpty();
        if (printable && m_target->keyPressAtPlace(key->nativeScanCode(), text, key->modifiers() & Qt::ShiftModifier))
            text.clear();
        for (const char32_t c : text.toUcs4()) {
            const auto byte =
                QChar::requiresSurrogates(c) ? std::nullopt : text::cp1252::fromUnicode(QChar(char16_t(c)));
            if (byte)
                m_target->keyPress(*byte);
            else
                m_target->keyPressWithoutByte(c);
        }
    }

    // A key that typed into the phrase lands there once: the phrase display, which shows the
    // phrase, does not apply it again at its caret. Keys with Ctrl stay its shortcuts.
    if (typed && qobject_cast<QTextEdit *>(watched) && !(key->modifiers() & Qt::ControlModifier))
        return true;
    // A text box still takes a key kept from the control as text; any other control must not be
    // pressed by it.
    if (decided == KeyPreviewTarget::KeyDown::KeptFromControl)
        return !qobject_cast<QTextEdit *>(watched) && !qobject_cast<QLineEdit *>(watched);
    return false;
}

} // namespace board
