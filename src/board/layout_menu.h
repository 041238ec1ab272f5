// SPDX-License-Identifier: GPL-3.0-or-later
// The menu Layout: "Font's own", the common layouts of other scripts, then every installed
// layout by its name with its variants. It lists them when it first opens, so start-up reads
// nothing of them.
#pragma once

#include <QMenu>

class QActionGroup;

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
    void add(QMenu *menu, const QString &id, const QString &caption);

    QString m_current;
    QActionGroup *m_choices = nullptr;
};
