// SPDX-License-Identifier: GPL-3.0-or-later
// The menu Layout: "Font's own", the common layouts of other scripts, the layout in use when it
// is none of those, and All layouts, a chooser with a search over every installed layout. It
// lists them when it first opens, so start-up reads nothing of them.
#pragma once

#include "layouts/layout_list.h"

#include <QMenu>

class QActionGroup;

namespace board {

class LayoutChooser;

class LayoutMenu : public QMenu
{
    Q_OBJECT

public:
    LayoutMenu(const QString &title, QWidget *parent);

    // The layout checked in the menu; empty: the font's own.
    void setCurrent(const QString &id);

Q_SIGNALS:
    void chosen(const QString &id, const QString &description);

private:
    void fill();
    QAction *add(const QString &id, const QString &caption, QAction *before = nullptr);
    void showChooser();

    QString m_current;
    QActionGroup *m_choices = nullptr;
    QList<layouts::Layout> m_all;
    QAction *m_inUse = nullptr; // the layout in use, when the short list lacks it
    QAction *m_allLayouts = nullptr;
    LayoutChooser *m_chooser = nullptr;
};

} // namespace board
