// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/layout_menu.h"

#include "board/layout_chooser.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <algorithm>

namespace board {

// Builds its entries the first time it is about to show, and keeps one of them checked to match
// the layout in use. Until then setCurrent only remembers the id; fill applies it once the entries
// exist. Picking an entry, here or in the chooser, just emits chosen: m_current changes only
// through setCurrent, so whoever acts on the signal must call it.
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
    bool listed = false;
    // m_inUse is left out because it may still carry this id from an earlier call, and counting it
    // would hide it. The empty id counts as listed, through "Font's own".
    for (QAction *action : m_choices->actions()) {
        if (action != m_inUse && action->data().toString() == id)
            listed = true;
    }
    // A layout chosen in All layouts, or read from the settings file, stands below the short list.
    const auto at =
        std::find_if(m_all.cbegin(), m_all.cend(), [&id](const layouts::Layout &l) { return l.id() == id; });
    if (!listed && at != m_all.cend()) {
        if (!m_inUse)
            m_inUse = add(id, at->description, m_allLayouts);
        m_inUse->setData(id);
        m_inUse->setText(at->description);
    }
    if (m_inUse)
        m_inUse->setVisible(!listed && at != m_all.cend());
    // An id that no visible entry carries leaves everything unchecked.
    for (QAction *action : m_choices->actions())
        action->setChecked(action->isVisible() && action->data().toString() == id);
}

QAction *LayoutMenu::add(const QString &id, const QString &caption, QAction *before)
{
    auto *action = new QAction(caption, this);
    action->setData(id);
    action->setCheckable(true);
    action->setChecked(id == m_current);
    m_choices->addAction(action);
    insertAction(before, action);
    // The id is read when the entry is triggered, not captured, since setCurrent gives m_inUse a
    // new id and text.
    connect(action, &QAction::triggered, this,
            [this, action] { Q_EMIT chosen(action->data().toString(), action->text()); });
    return action;
}

void LayoutMenu::fill()
{
    if (m_choices)
        return;
    m_choices = new QActionGroup(this);
    add(QString(), QCoreApplication::translate("board::TGlyphet", "Font's own"));
    addSeparator();
    m_all = layouts::installedLayouts();
    for (const layouts::Layout &layout : layouts::commonLayouts(m_all))
        add(layout.id(), layout.description);
    addSeparator();
    m_allLayouts = addAction(QCoreApplication::translate("board::TGlyphet", "All layouts…"));
    m_allLayouts->setObjectName(QStringLiteral("AllLayouts"));
    connect(m_allLayouts, &QAction::triggered, this, &LayoutMenu::showChooser);
    // Runs last because an extra entry for the layout in use is inserted before m_allLayouts,
    // which must exist by then.
    setCurrent(m_current);
}

void LayoutMenu::showChooser()
{
    if (!m_chooser) {
        m_chooser = new LayoutChooser(m_all, parentWidget() ? parentWidget()->window() : nullptr);
        m_chooser->setWindowModality(Qt::WindowModal);
        connect(m_chooser, &LayoutChooser::chosen, this, &LayoutMenu::chosen);
    }
    m_chooser->setCurrent(m_current);
    // Returns at once; the choice arrives later through the chosen signal.
    m_chooser->open();
}

} // namespace board
