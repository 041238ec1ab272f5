// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/layout_chooser.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace board {

// Fills a dialog with one list row for each layout in m_all, then narrows the list by hiding rows
// as the search text changes. Rows are not removed or reordered here, so row n of m_list stands
// for m_all[n], and filter and choose both rely on that. Typing runs filter, which also settles
// the current row and the count; Ok or activating a row runs choose, which closes the dialog and
// emits chosen. Call setCurrent before showing the dialog again.
LayoutChooser::LayoutChooser(const QList<layouts::Layout> &all, QWidget *parent)
    : QDialog(parent)
    , m_all(all)
{
    setObjectName(QStringLiteral("LayoutChooser"));
    setWindowTitle(tr("All layouts"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("LayoutSearch"));
    m_search->setPlaceholderText(tr("Name, language or country"));
    m_search->setClearButtonEnabled(true);
    m_search->setAccessibleName(tr("Search layouts"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LayoutList"));
    m_list->setAccessibleName(tr("Layouts"));
    m_list->setUniformItemSizes(true);
    for (const layouts::Layout &layout : std::as_const(m_all)) {
        auto *item = new QListWidgetItem(layout.description, m_list);
        item->setData(Qt::UserRole, layout.id());
        const QStringList where = layout.languages + layout.countries;
        // The id, then languages before countries: id "a" with language "b" and countries "c" and
        // "d" gives "a: b, c, d".
        item->setToolTip(where.isEmpty() ? layout.id() : layout.id() + QStringLiteral(": ") + where.join(u", "));
    }
    m_found = new QLabel(this);
    m_found->setObjectName(QStringLiteral("LayoutsFound"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *column = new QVBoxLayout(this);
    column->addWidget(m_search);
    column->addWidget(m_list);
    column->addWidget(m_found);
    column->addWidget(buttons);
    resize(420, 480);

    connect(m_search, &QLineEdit::textChanged, this, &LayoutChooser::filter);
    connect(m_list, &QListWidget::itemActivated, this, &LayoutChooser::choose);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { choose(m_list->currentItem()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Up and Down in the search box move through the list, as in a completer.
    m_search->installEventFilter(this);
    // Connected ahead of the first filter call below, so that the row it makes current already
    // sets the state of Ok.
    connect(m_list, &QListWidget::currentItemChanged, this, [buttons](QListWidgetItem *current) {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(current && !current->isHidden());
    });
    filter(QString());
}

void LayoutChooser::setCurrent(const QString &id)
{
    QListWidgetItem *current = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        const bool ticked = item->data(Qt::UserRole).toString() == id;
        // Only the layout in use has a check mark at all: a list of empty boxes says nothing.
        item->setData(Qt::CheckStateRole, ticked ? QVariant(Qt::Checked) : QVariant());
        if (ticked)
            current = item;
    }
    m_search->clear();
    // Clearing a box that is already empty emits no textChanged, so the filter is run by hand.
    filter(QString());
    // With no ticked row, the current row stays as filter left it.
    if (current) {
        m_list->setCurrentItem(current);
        m_list->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    }
    m_search->setFocus();
}

void LayoutChooser::filter(const QString &query)
{
    int shown = 0;
    QListWidgetItem *first = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        const bool match = m_all[row].matches(query);
        m_list->item(row)->setHidden(!match);
        if (match && !first)
            first = m_list->item(row);
        shown += match ? 1 : 0;
    }
    QListWidgetItem *current = m_list->currentItem();
    // A current row that still matches is kept while typing; otherwise the first match takes over.
    // With no match, first is null, the list has no current row and Ok is disabled.
    if (!current || current->isHidden())
        m_list->setCurrentItem(first);
    const QString found =
        shown == 0 ? tr("No layout matches \"%1\"").arg(query.trimmed()) : tr("%n layouts", nullptr, shown);
    m_found->setText(found);
    m_list->setAccessibleDescription(found);
}

void LayoutChooser::choose(QListWidgetItem *item)
{
    // Ok passes the current item, which can be null.
    if (!item || item->isHidden())
        return;
    const layouts::Layout &layout = m_all[m_list->row(item)];
    accept();
    Q_EMIT chosen(layout.id(), layout.description);
}

bool LayoutChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // The list handles the key while the focus stays in the search box, so typing can go
            // on. Returning true keeps the key from the box as well.
            QCoreApplication::sendEvent(m_list, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace board
