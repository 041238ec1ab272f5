// SPDX-License-Identifier: GPL-3.0-or-later
// The modal dialog that picks a typeface, style, size, effects and colour for a font value.
#pragma once

#include "core/font_value.h"
#include "font_chooser/font_catalog.h"

#include <QDialog>
#include <QListView>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;

namespace font_chooser {

// The list of families: a view over the families the typed text leaves, which says when its
// selection changes in a signal of its own, held back with the view's, as a list widget's is.
class FamilyList : public QListView
{
    Q_OBJECT

public:
    using QListView::QListView;

Q_SIGNALS:
    void picked();

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override
    {
        QListView::selectionChanged(selected, deselected);
        Q_EMIT picked();
    }
};

class FontChooserDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontChooserDialog(const core::FontValue &font, QWidget *parent = nullptr);

    // The opening font with the choice applied: name, height, style and colour; the pitch stays.
    core::FontValue chosenFont() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void showFont(const core::FontValue &font);

    void familyTyped(const QString &text);
    void familyPicked();
    void fillStyles(const FontStyle &wanted);
    void fillSizes();
    void stylePicked();
    void sizeTyped(const QString &text);
    void sizePicked();
    void refresh();

    // The family the dialog stands on: the listed one picked, or the opening name while the
    // family box still holds it. Empty when the box holds a name that is not installed.
    QString currentFamily() const;
    FontStyle currentStyle() const;
    bool sizeAcceptable() const;
    QColor currentColor() const;

    const core::FontValue m_font;
    const FontCatalog m_catalog;
    QString m_openedFamily; // the listed family the opening name matched, if any
    QString m_openedSizeText;

    QLineEdit *m_familyEdit = nullptr;
    FamilyList *m_familyList = nullptr;
    QSortFilterProxyModel *m_familyFilter = nullptr;
    QLineEdit *m_styleEdit = nullptr;
    QListWidget *m_styleList = nullptr;
    QLineEdit *m_sizeEdit = nullptr;
    QListWidget *m_sizeList = nullptr;
    QCheckBox *m_strikeOutCheck = nullptr;
    QCheckBox *m_underlineCheck = nullptr;
    QComboBox *m_colorCombo = nullptr;
    QLabel *m_sample = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace font_chooser
