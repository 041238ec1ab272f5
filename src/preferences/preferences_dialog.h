// SPDX-License-Identifier: GPL-3.0-or-later
// The Preferences dialog: chooses, checks and stores the base font and the export font.
#pragma once

#include "core/font_value.h"
#include "platform/dialogs.h"

#include <QDialog>

class QCheckBox;
class QEventLoop;
class QLineEdit;
class QPushButton;

namespace settings {
class IniFile;
}

namespace preferences {

class TPreferences : public QDialog
{
    Q_OBJECT

public:
    // The dialogs and the settings, which OK writes to, must outlive the dialog.
    TPreferences(const platform::Dialogs &dialogs, settings::IniFile &settings, QWidget *parent = nullptr);

    // The fonts of the two choosers: FontDialog1 holds BaseFont, FontDialog2 ExportFont.
    core::FontValue &baseFont() { return m_baseFont; }
    core::FontValue &exportFont() { return m_exportFont; }
    const core::FontValue &baseFont() const { return m_baseFont; }
    const core::FontValue &exportFont() const { return m_exportFont; }

    // The check box "Export Unicode characters" as it stands.
    bool exportUnicode() const;
    void setExportUnicode(bool on);
    // The check box "Paste into the window below when no word processor is linked"; greyed, with
    // a tool tip that says why, where the desktop does not allow it.
    bool pasteBelow() const;
    void setPasteBelow(bool on);
    // `reason`, when given, is the desktop's own refusal, in the user's words.
    void setPasteBelowAllowed(bool allowed, const QString &reason = {});

    // The edit boxes' texts as they stand, at most 255 characters each.
    QString baseFontText() const;
    QString baseFontSizeText() const;
    QString exportFontSizeText() const;

    // Shows the dialog modally and waits until it is closed, by OK or otherwise. A close counts
    // whenever it comes: also while the dialog is still being shown, before the wait begins.
    int exec() override;
    // Gives back the native window and its image while the dialog is hidden; the next showing
    // makes both anew, where the dialog was.
    void releaseNativeWindow();

    void FormActivate();
    void ChangeWordProcessorFondButtonClick();
    void ChangeExportFontButtonClick();
    void OkButtonClick();

Q_SIGNALS:
    // OK gives the keyboard the export font's typeface name and size, for its size box to show
    // ScreenFontSize; then, once both fonts are stored, asks for the keys to be drawn again
    // (UpdateKeyboard). A failed write stops OK before the redraw.
    void keyboardFontChosen(const QString &name, int size);
    void keyboardRedrawRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void changeFont(core::FontValue &font, QLineEdit *nameBox, QLineEdit *sizeBox);
    void ok();

    platform::Dialogs m_dialogs;
    settings::IniFile &m_settings;
    core::FontValue m_baseFont{QStringLiteral("System"), 16};
    core::FontValue m_exportFont{QStringLiteral("System"), 16};
    QLineEdit *m_baseName = nullptr;
    QLineEdit *m_baseSize = nullptr;
    QLineEdit *m_exportName = nullptr;
    QLineEdit *m_exportSize = nullptr;
    QPushButton *m_ok = nullptr;
    QCheckBox *m_exportUnicode = nullptr;
    QCheckBox *m_pasteBelow = nullptr;
    bool m_showing = false;        // inside exec()
    bool m_closeRequested = false; // a close came before the dialog counted as visible
    QEventLoop *m_wait = nullptr;
};

} // namespace preferences
