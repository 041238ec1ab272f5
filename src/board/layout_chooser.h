// SPDX-License-Identifier: GPL-3.0-or-later
// All layouts: every installed layout in one list, with a search box over their names,
// languages and countries; the layout in use is ticked.
#pragma once

#include "layouts/layout_list.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace board {

class LayoutChooser : public QDialog
{
    Q_OBJECT

public:
    LayoutChooser(const QList<layouts::Layout> &all, QWidget *parent);

    // The layout ticked in the list; empty: none (the font's own). The search starts afresh.
    void setCurrent(const QString &id);

Q_SIGNALS:
    void chosen(const QString &id, const QString &description);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filter(const QString &query);
    void choose(QListWidgetItem *item);

    QList<layouts::Layout> m_all;
    QLineEdit *m_search = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_found = nullptr;
};

} // namespace board
