// Window-level key preview: shows a window every key event meant for one of its controls first.
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

class KeyPreviewTarget
{
public:
    virtual ~KeyPreviewTarget() = default;
    // `code` is a virtual-key code (Backspace 8, Shift 16, space 32, letters 'A' to 'Z'); the
    // handler may change it, and a space changed to anything else never presses the focused
    // control (a text box still takes it as text).
    virtual void keyDown(int &code) = 0;
    virtual void keyPress(char character) = 0;
    virtual void keyUp(int code) = 0;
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
};
