// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences/preferences_dialog.h"

#include "font_chooser/font_chooser.h"
#include "form/form_builder.h"
#include "platform/message_box.h"
#include "platform/window_placement.h"
#include "preferences/cp1252_validator.h"
#include "settings/ini_file.h"
#include "settings/options.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace preferences {

namespace {

constexpr int MaxBoxText = 255;

using form::Kind;

constexpr form::Font LabelFont{"System", 19, form::Maroon, true};
constexpr form::Font ButtonFont{"System", 19, form::Purple, true};
constexpr form::Font SmallButtonFont{"System", 13, form::Purple, true};
using form::NoFont;

constexpr int OkTop = 314;
// The room the font labels have before the size column, with a clear gap: a longer caption (the
// Greek) is drawn smaller rather than reaching "Size", and the four labels share that size.
constexpr int FontLabelRoom = 195;
constexpr char PasteBelowDescription[] =
    QT_TRANSLATE_NOOP("preferences::TPreferences",
                      "Export pastes the phrase, in the export font, into the window that takes the focus after it");
constexpr char PasteBelowRefused[] = QT_TRANSLATE_NOOP(
    "preferences::TPreferences", "This desktop does not allow Glyphet to paste into another application's window");

// In tab order for the boxes and buttons; labels take none.
constexpr form::Control controls[] = {
    {"BaseFontLabel", Kind::Label, nullptr, 17, 19, FontLabelRoom, 16,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Word Processor Font"), LabelFont, nullptr, nullptr,
     form::AutoSize | form::FittedAlike},
    {"BaseFontSizeLabel", Kind::Label, nullptr, 242, 19, 50, 16, QT_TRANSLATE_NOOP("preferences::TPreferences", "Size"),
     LabelFont, nullptr, nullptr, form::AutoSize | form::FittedAlike},
    {"ExportFontEditBoxLabel", Kind::Label, nullptr, 17, 132, FontLabelRoom, 16,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Export Font"), LabelFont, nullptr, nullptr,
     form::AutoSize | form::FittedAlike},
    {"ExportFontSizeLabel", Kind::Label, nullptr, 242, 132, 50, 16,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Size"), LabelFont, nullptr, nullptr,
     form::AutoSize | form::FittedAlike},
    {"BaseFontEditBox", Kind::EditBox, nullptr, 17, 44, 208, 31, nullptr, NoFont,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Word processor font"),
     QT_TRANSLATE_NOOP("preferences::TPreferences", "The typeface the word processor returns to after a paste")},
    {"BaseFontSizeEditBox", Kind::EditBox, nullptr, 242, 44, 40, 31, nullptr, NoFont,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Word processor font size"),
     QT_TRANSLATE_NOOP("preferences::TPreferences", "The size in points the word processor returns to")},
    {"ExportFontSizeEditBox", Kind::EditBox, nullptr, 242, 155, 40, 32, nullptr, NoFont,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Export font size"),
     QT_TRANSLATE_NOOP("preferences::TPreferences", "The size in points the phrase is exported in")},
    {"ExportFontEditBox", Kind::EditBox, nullptr, 17, 156, 208, 31, nullptr, NoFont,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Export font"),
     QT_TRANSLATE_NOOP("preferences::TPreferences", "The typeface the phrase is exported in")},
    {"ChangeExportFontButton", Kind::Button, nullptr, 39, 202, 220, 27,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Change Export Font "), SmallButtonFont,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Change Export Font"),
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Chooses the export font"), form::Fitted},
    // In the free band between Change Export Font and Ok.
    {"ExportUnicodeCheckBox", Kind::CheckBox, nullptr, 39, 232, 220, 18,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Export Unicode characters"), NoFont, nullptr,
     QT_TRANSLATE_NOOP("preferences::TPreferences",
                       "Export hands on the characters the export font draws, not the keyboard's "
                       "letters; the word processor may draw some in another font")},
    // In the band under Export Unicode characters; Ok moved down to make room for its lines (three in
    // Greek) with a clear gap above Ok.
    {"PasteBelowCheckBox", Kind::CheckBox, nullptr, 39, 252, 250, 52,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Paste into the window below when no word processor is linked"),
     NoFont, nullptr, PasteBelowDescription, form::Wrapped},
    {"ChangeWordProcessorFondButton", Kind::Button, nullptr, 40, 88, 219, 26,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Change Word Processor Font"), ButtonFont,
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Change Word Processor Font"),
     QT_TRANSLATE_NOOP("preferences::TPreferences", "Chooses the word processor's font"), form::Fitted},
    {"OkButton", Kind::Button, nullptr, 114, OkTop, 71, 27, QT_TRANSLATE_NOOP("preferences::TPreferences", "Ok"),
     NoFont, QT_TRANSLATE_NOOP("preferences::TPreferences", "Ok"),
     QT_TRANSLATE_NOOP("preferences::TPreferences",
                       "Keeps both fonts, gives the keyboard the export font and closes the dialog")},
};

QString sizeText(const core::FontValue &font)
{
    return QString::number(font.size());
}

} // namespace

TPreferences::TPreferences(const platform::Dialogs &dialogs, settings::IniFile &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_dialogs(dialogs)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(tr("Preferences"));
    setFont(form::designFont({"System", 14}));

    form::FormBuilder builder(this, "preferences::TPreferences");
    builder.build(controls);
    m_baseName = builder.get<QLineEdit>("BaseFontEditBox");
    m_baseSize = builder.get<QLineEdit>("BaseFontSizeEditBox");
    m_exportName = builder.get<QLineEdit>("ExportFontEditBox");
    m_exportSize = builder.get<QLineEdit>("ExportFontSizeEditBox");
    m_ok = builder.get<QPushButton>("OkButton");
    m_exportUnicode = builder.get<QCheckBox>("ExportUnicodeCheckBox");
    m_pasteBelow = builder.get<QCheckBox>("PasteBelowCheckBox");
    // No default button: Enter in an edit box presses nothing (keyPressEvent).
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // What a box shows is what the command texts carry: nothing outside Windows-1252 goes in.
    auto *sendable = new Cp1252Validator(this);
    for (QLineEdit *box : {m_baseName, m_baseSize, m_exportName, m_exportSize}) {
        box->setMaxLength(MaxBoxText);
        box->setValidator(sendable);
    }

    std::vector<const char *> tabOrder;
    for (const form::Control &design : controls) {
        if (design.kind != Kind::Label)
            tabOrder.push_back(design.name);
    }
    builder.setTabOrder(tabOrder);

    connect(builder.get<QPushButton>("ChangeWordProcessorFondButton"), &QPushButton::clicked, this,
            &TPreferences::ChangeWordProcessorFondButtonClick);
    connect(builder.get<QPushButton>("ChangeExportFontButton"), &QPushButton::clicked, this,
            &TPreferences::ChangeExportFontButtonClick);
    connect(m_ok, &QPushButton::clicked, this, &TPreferences::OkButtonClick);

    // The design's 299 by 304, taller by what Ok moved down.
    setFixedSize(299, 304 + OkTop - 252);
    // Centred at its first showing; afterwards it comes back where it was last.
    platform::centreOnFirstShowing(this);
}

bool TPreferences::exportUnicode() const
{
    return m_exportUnicode->isChecked();
}

void TPreferences::setExportUnicode(bool on)
{
    m_exportUnicode->setChecked(on);
}

bool TPreferences::pasteBelow() const
{
    return m_pasteBelow->isChecked();
}

void TPreferences::setPasteBelow(bool on)
{
    m_pasteBelow->setChecked(on);
}

void TPreferences::setPasteBelowAllowed(bool allowed, const QString &reason)
{
    m_pasteBelow->setEnabled(allowed);
    const QString why = allowed ? QString() : reason.isEmpty() ? tr(PasteBelowRefused) : reason;
    m_pasteBelow->setToolTip(why);
    m_pasteBelow->setAccessibleDescription(allowed ? tr(PasteBelowDescription) : why);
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

void TPreferences::releaseNativeWindow()
{
    if (!isVisible())
        destroy();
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

void TPreferences::changeFont(core::FontValue &font, QLineEdit *nameBox, QLineEdit *sizeBox)
{
    m_dialogs.fontChooser.choose(this, font);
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
    platform::runGuarded(m_dialogs.messageBoxes, this, [this] { ok(); });
}

void TPreferences::ok()
{
    if (m_baseName->text().isEmpty() || m_exportName->text().isEmpty()) {
        m_dialogs.messageBoxes.warning(this, tr("You must choose both your Word Processor Font and Export Font."));
        return;
    }
    Q_EMIT keyboardFontChosen(m_exportFont.name(), m_exportFont.size());

    settings::options::writeOnOk(m_settings,
                                 {m_baseFont.name(), m_baseFont.size(), m_exportFont.name(), m_exportFont.size(),
                                  m_exportUnicode->isChecked(), m_pasteBelow->isChecked()});

    Q_EMIT keyboardRedrawRequested();
    accept();
}

} // namespace preferences
