// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/layout_menu.h"

#include "layouts/layout_list.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QHash>
#include <algorithm>

LayoutMenu::LayoutMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    setObjectName(QStringLiteral("LayoutMenu"));
    connect(this, &QMenu::aboutToShow, this, &LayoutMenu::fill);
}

void LayoutMenu::setCurrent(const QString &id)
{
    m_current = id;
    if (!m_choices)
        return;
    for (QAction *action : m_choices->actions())
        action->setChecked(action->data().toString() == id);
}

void LayoutMenu::add(QMenu *menu, const QString &id, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setData(id);
    action->setCheckable(true);
    action->setChecked(id == m_current);
    m_choices->addAction(action);
    connect(action, &QAction::triggered, this, [this, id, caption] { Q_EMIT chosen(id, caption); });
}

void LayoutMenu::fill()
{
    if (m_choices)
        return;
    m_choices = new QActionGroup(this);
    add(this, QString(), QCoreApplication::translate("TGlyphet", "Font's own"));
    addSeparator();
    const QList<layouts::Layout> all = layouts::installedLayouts();
    for (const layouts::Layout &layout : layouts::commonLayouts(all))
        add(this, layout.id(), layout.description);
    QMenu *others = addMenu(QCoreApplication::translate("TGlyphet", "All layouts"));
    others->setObjectName(QStringLiteral("AllLayouts"));
    // Each layout gets a menu of its own, holding it and its variants.
    QList<layouts::Layout> layoutsFirst = all;
    std::stable_sort(layoutsFirst.begin(), layoutsFirst.end(), [](const layouts::Layout &a, const layouts::Layout &b) {
        return a.variant.isEmpty() && !b.variant.isEmpty();
    });
    QHash<QString, QMenu *> variants;
    for (const layouts::Layout &layout : std::as_const(layoutsFirst)) {
        if (layout.variant.isEmpty()) {
            QMenu *own = others->addMenu(layout.description);
            variants.insert(layout.name, own);
            add(own, layout.id(), layout.description);
        } else if (QMenu *own = variants.value(layout.name)) {
            add(own, layout.id(), layout.description);
        }
    }
}
