// The keyboard window: 58 on-screen keys, the phrase display, the case, size and logo panels.
#pragma once

#include "board/font_value.h"
#include "board/key_map.h"
#include "board/key_preview.h"

#include <QByteArray>
#include <QMainWindow>
#include <array>
#include <functional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class SpinButton;
class WordLink;

// Hooks into the parts of the application outside the keyboard window; each may be left unset.
struct BoardServices {
    std::function<void()> showPreferences;
    std::function<void()> showHelp;
    std::function<void()> showAbout;
    std::function<void()> exit; // ClosebuttonClick
    std::function<FontValue()> exportFont;
    std::function<void(const QString &)> setExportFontName;
    // The Preferences dialog's boxes that Export sends: base name, base size, export size.
    std::function<std::array<QString, 3>()> exportTexts;
};

class TGlyphet : public QMainWindow, private KeyPreviewTarget
{
    Q_OBJECT

public:
    explicit TGlyphet(QWidget *parent = nullptr);
    ~TGlyphet() override;

    void setServices(BoardServices services) { m_services = std::move(services); }
    // The word-processor link, DdeClientConv1; the window takes ownership.
    void setLink(WordLink *link);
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

    QPushButton *key(int number) const { return m_keys[number - 1]; }
    QTextEdit *display() const { return m_display; }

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
    void FontButtonClick();
    void SendPhraseClick();
    void LinkClick();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Key preview.
    void keyDown(int &code) override;
    void keyPress(char character) override;
    void keyUp(int code) override;

    void buildKeys(QWidget *client);
    void buildControls(QWidget *client);
    void buildMenu();
    void applyTabOrder();
    void watchMouse(QWidget *widget);
    // Export's tool tip and description follow the link: what Export does now.
    void describeExport(bool linked);
    void assignCaptions(bool upper);
    void describeCharacterKeys(bool upper);
    void insertTyped(char character);
    void onCaseToggled();
    const CharacterKey *characterKeyAt(const QPoint &globalPos) const;
    QWidget *deepestWidgetAt(const QPoint &globalPos) const;
    bool isMouseKey(const QObject *widget) const;
    bool clickWhileAnotherButtonIsHeld(QObject *watched, const QMouseEvent *mouse);
    static void call(const std::function<void()> &hook);

    std::array<QPushButton *, 58> m_keys{};
    QRadioButton *m_upper = nullptr;
    QRadioButton *m_lower = nullptr;
    QCheckBox *m_rightToLeft = nullptr;
    QLineEdit *m_sizeBox = nullptr;
    SpinButton *m_spin = nullptr;
    QTextEdit *m_display = nullptr;
    QWidget *m_client = nullptr;

    QByteArray m_phrase;
    bool m_backspacePending = false;
    qint16 m_screenFontSize = 12;
    FontValue m_keyboardFont{QStringLiteral("System"), 17};
    bool m_activatedOnce = false;
    bool m_shownOnce = false;
    QObject *m_mousePressTarget = nullptr;
    QAbstractButton *m_heldClick = nullptr; // left-pressed while another button held the pointer

    BoardServices m_services;
    WordLink *m_link = nullptr;
    KeyPreview *m_keyPreview = nullptr;
};
