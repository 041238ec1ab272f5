#include "preferences/preferences_dialog.h"

#include "board/glyphet_window.h"
#include "platform/font_chooser.h"
#include "platform/font_faces.h"
#include "platform/message_box.h"
#include "platform/window_placement.h"
#include "preferences/cp1252_validator.h"
#include "settings/ini_file.h"
#include "settings/option_keys.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int MaxBoxText = 255;
constexpr QRgb Maroon = 0x800000;
constexpr QRgb Purple = 0x800080;

enum class Kind { Label, EditBox, Button };

struct Control {
    const char *name;
    Kind kind;
    int left, top, width, height;
    const char *caption;
    int pixels; // 0: the dialog's font
    QRgb color;
};

// In tab order for the boxes and buttons; labels take none.
constexpr Control controls[] = {
    {"BaseFontLabel", Kind::Label, 17, 19, 137, 16, "Word Processor Font", 19, Maroon},
    {"BaseFontSizeLabel", Kind::Label, 242, 19, 29, 16, "Size", 19, Maroon},
    {"ExportFontEditBoxLabel", Kind::Label, 17, 132, 74, 16, "Export Font", 19, Maroon},
    {"ExportFontSizeLabel", Kind::Label, 242, 132, 29, 16, "Size", 19, Maroon},
    {"BaseFontEditBox", Kind::EditBox, 17, 44, 208, 31, nullptr, 0, 0},
    {"BaseFontSizeEditBox", Kind::EditBox, 242, 44, 40, 31, nullptr, 0, 0},
    {"ExportFontSizeEditBox", Kind::EditBox, 242, 155, 40, 32, nullptr, 0, 0},
    {"ExportFontEditBox", Kind::EditBox, 17, 156, 208, 31, nullptr, 0, 0},
    {"ChangeExportFontButton", Kind::Button, 39, 202, 220, 27, "Change Export Font ", 13, Purple},
    {"ChangeWordProcessorFondButton", Kind::Button, 40, 88, 219, 26, "Change Word Processor Font", 19, Purple},
    {"OkButton", Kind::Button, 114, 252, 71, 27, "Ok", 0, 0},
};

// What a screen reader speaks for the boxes, which have no caption, and the buttons.
struct Spoken {
    const char *object;
    const char *name;
    const char *description;
};

constexpr Spoken spokenControls[] = {
    {"BaseFontEditBox", "Word processor font", "The typeface the word processor returns to after a paste"},
    {"BaseFontSizeEditBox", "Word processor font size", "The size in points the word processor returns to"},
    {"ExportFontSizeEditBox", "Export font size", "The size in points the phrase is exported in"},
    {"ExportFontEditBox", "Export font", "The typeface the phrase is exported in"},
    {"ChangeExportFontButton", "Change Export Font", "Chooses the export font"},
    {"ChangeWordProcessorFondButton", "Change Word Processor Font", "Chooses the word processor's font"},
    {"OkButton", "Ok", "Keeps both fonts, gives the keyboard the export font and closes the dialog"},
};

QFont systemFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("System"));
    font.setPixelSize(font_faces::legiblePixels(font.family(), pixels));
    font.setBold(bold);
    return font;
}

QString sizeText(const FontValue &font)
{
    return QString::number(font.size());
}

} // namespace

TPreferences::TPreferences(TGlyphet *glyphet, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_glyphet(glyphet)
{
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    setFont(systemFont(14, false));

    for (const Control &design : controls) {
        const QString caption = QString::fromLatin1(design.caption);
        QWidget *widget = nullptr;
        switch (design.kind) {
        case Kind::Label: {
            auto *label = new QLabel(caption, this);
            label->setFont(systemFont(design.pixels, true));
            widget = label;
            break;
        }
        case Kind::EditBox:
            widget = new QLineEdit(this);
            break;
        case Kind::Button: {
            auto *button = new QPushButton(caption, this);
            // No default button: Enter in an edit box presses nothing (keyPressEvent).
            button->setAutoDefault(false);
            if (design.pixels) {
                // Shrunk where the stand-in face is wider than the design face, so the caption fits.
                const int room = design.width - 12;
                button->setFont(font_faces::fitted(systemFont(design.pixels, true), caption, room));
            }
            widget = button;
            break;
        }
        }
        if (design.color) {
            QPalette p = widget->palette();
            const QPalette::ColorRole role = design.kind == Kind::Label ? QPalette::WindowText : QPalette::ButtonText;
            p.setColor(QPalette::Active, role, QColor::fromRgb(design.color));
            p.setColor(QPalette::Inactive, role, QColor::fromRgb(design.color));
            widget->setPalette(p);
        }
        widget->setObjectName(QString::fromLatin1(design.name));
        widget->setGeometry(design.left, design.top, design.width, design.height);
        if (design.kind == Kind::Label)
            widget->adjustSize(); // labels size themselves to their captions
    }

    for (const Spoken &spoken : spokenControls) {
        QWidget *widget = findChild<QWidget *>(QString::fromLatin1(spoken.object));
        widget->setAccessibleName(QString::fromLatin1(spoken.name));
        widget->setAccessibleDescription(QString::fromLatin1(spoken.description));
    }

    m_baseName = findChild<QLineEdit *>(QStringLiteral("BaseFontEditBox"));
    m_baseSize = findChild<QLineEdit *>(QStringLiteral("BaseFontSizeEditBox"));
    m_exportName = findChild<QLineEdit *>(QStringLiteral("ExportFontEditBox"));
    m_exportSize = findChild<QLineEdit *>(QStringLiteral("ExportFontSizeEditBox"));
    m_ok = findChild<QPushButton *>(QStringLiteral("OkButton"));
    // What a box shows is what the command texts carry: nothing outside Windows-1252 goes in.
    auto *sendable = new Cp1252Validator(this);
    for (QLineEdit *box : {m_baseName, m_baseSize, m_exportName, m_exportSize}) {
        box->setMaxLength(MaxBoxText);
        box->setValidator(sendable);
    }

    QWidget *previous = nullptr;
    for (const Control &design : controls) {
        if (design.kind == Kind::Label)
            continue;
        QWidget *widget = findChild<QWidget *>(QString::fromLatin1(design.name));
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }

    connect(findChild<QPushButton *>(QStringLiteral("ChangeWordProcessorFondButton")), &QPushButton::clicked, this,
            &TPreferences::ChangeWordProcessorFondButtonClick);
    connect(findChild<QPushButton *>(QStringLiteral("ChangeExportFontButton")), &QPushButton::clicked, this,
            &TPreferences::ChangeExportFontButtonClick);
    connect(m_ok, &QPushButton::clicked, this, &TPreferences::OkButtonClick);

    setFixedSize(299, 304);
}

QString TPreferences::baseFontText() const
{
    return m_baseName->text().left(MaxBoxText);
}

QString TPreferences::baseFontSizeText() const
{
    return m_baseSize->text().left(MaxBoxText);
}

QString TPreferences::exportFontSizeText() const
{
    return m_exportSize->text().left(MaxBoxText);
}

void TPreferences::showEvent(QShowEvent *event)
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Centred at its first showing; afterwards it comes back where it was last.
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// QDialog::exec() loses a close that is handled before its loop runs, or before the dialog
// counts as visible: the first hides a dialog whose loop then waits for ever, the second is
// accepted as a close of a hidden window and the dialog comes up all the same.
int TPreferences::exec()
{
    if (m_showing)
        return Rejected;
    QEventLoop wait;
    m_wait = &wait;
    m_showing = true;
    m_closeRequested = false;
    setResult(Rejected);
    setAttribute(Qt::WA_ShowModal, true);
    show();
    if (m_closeRequested && isVisible())
        reject();
    if (isVisible())
        wait.exec(QEventLoop::DialogExec);
    setAttribute(Qt::WA_ShowModal, false);
    m_showing = false;
    m_wait = nullptr;
    return result();
}

void TPreferences::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (m_wait)
        m_wait->quit();
}

void TPreferences::closeEvent(QCloseEvent *event)
{
    if (m_showing && !isVisible()) {
        // Still being shown: exec() ends the showing as soon as show() returns.
        m_closeRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TPreferences::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button, so Escape does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Enter presses the focused button; with no default button, nothing else.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPreferences::FormActivate()
{
    m_baseName->setText(m_baseFont.name());
    m_baseSize->setText(sizeText(m_baseFont));
    m_exportName->setText(m_exportFont.name());
    m_exportSize->setText(sizeText(m_exportFont));
    m_ok->setFocus();
}

void TPreferences::changeFont(FontValue &font, QLineEdit *nameBox, QLineEdit *sizeBox)
{
    FontChooser::instance().choose(this, font);
    // Refilled after Cancel too: the boxes always end up showing the chooser's font.
    nameBox->setText(font.name());
    sizeBox->setText(sizeText(font));
}

void TPreferences::ChangeWordProcessorFondButtonClick()
{
    changeFont(m_baseFont, m_baseName, m_baseSize);
}

void TPreferences::ChangeExportFontButtonClick()
{
    changeFont(m_exportFont, m_exportName, m_exportSize);
}

void TPreferences::OkButtonClick()
{
    runGuarded(this, [this] { ok(); });
}

void TPreferences::ok()
{
    if (m_baseName->text().isEmpty() || m_exportName->text().isEmpty()) {
        MessageBoxes::instance().warning(this, QStringLiteral("You must chose both your Base Font and Export Font."));
        return;
    }
    FontValue &keyboard = m_glyphet->keyboardFont();
    keyboard.setName(m_exportFont.name());
    keyboard.setSize(m_exportFont.size());
    m_glyphet->showScreenFontSize();

    IniFile ini;
    ini.writeString(option_keys::BaseFont, option_keys::Font, m_baseFont.name());
    ini.writeInteger(option_keys::BaseFont, option_keys::Size, m_baseFont.size());
    ini.writeString(option_keys::ExportFont, option_keys::Font, m_exportFont.name());
    ini.writeInteger(option_keys::ExportFont, option_keys::Size, m_exportFont.size());

    m_glyphet->UpdateKeyboard();
    accept();
}
