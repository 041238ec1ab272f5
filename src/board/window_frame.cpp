// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/window_frame.h"

#include "board/design.h"
#include "board/layout_menu.h"
#include "form/form_builder.h"
#include "form/menu_bar_key.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace board {

// The keyboard window is a plain widget with a menu bar, not a QMainWindow: a screen reader is
// told it is a window all the same.
QAccessibleInterface *keyboardWindowInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("board::TGlyphet") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

QWidget *buildClientArea(QWidget *window)
{
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(design::ClientWidth, design::ClientHeight);
    form::setBackground(client, QPalette::Window, QColor::fromRgb(form::WindowGrey));
    // The menu bar over the client area, as a main window has them, without the docks and tool
    // bars a QMainWindow lays out, whose code start-up would page in (startup_bench's peak RSS).
    auto *frame = new QVBoxLayout(window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(client);
    return client;
}

QMenuBar *buildMainMenu(QWidget *window, const MainMenuCommands &commands, LayoutMenu **layoutMenu)
{
    QMenuBar *bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QFont captions = bar->font(); // laid out as the window's other captions are
    captions.setStyleStrategy(QFont::PreferNoShaping);
    bar->setFont(captions);
    window->layout()->setMenuBar(bar);
    form::addMenuBarKey(bar);
    const struct {
        const char *name;
        const char *caption;
        const std::function<void()> *command; // null: the menu Layout
    } items[] = {
        {"Preferences1", QT_TRANSLATE_NOOP("board::TGlyphet", "&Preferences"), &commands.preferences},
        {"Link", QT_TRANSLATE_NOOP("board::TGlyphet", "&Link"), &commands.link},
        {"Characters", QT_TRANSLATE_NOOP("board::TGlyphet", "&Characters"), &commands.characters},
        {"Layout", QT_TRANSLATE_NOOP("board::TGlyphet", "La&yout"), nullptr},
        {"Help", QT_TRANSLATE_NOOP("board::TGlyphet", "&Help"), &commands.help},
        {"About1", QT_TRANSLATE_NOOP("board::TGlyphet", "&About"), &commands.about},
    };
    for (const auto &item : items) {
        const QString caption = QCoreApplication::translate("board::TGlyphet", item.caption);
        if (!item.command) {
            *layoutMenu = new LayoutMenu(caption, bar);
            (*layoutMenu)->menuAction()->setObjectName(QString::fromLatin1(item.name));
            bar->addMenu(*layoutMenu);
            continue;
        }
        QAction *action = bar->addAction(caption);
        action->setObjectName(QString::fromLatin1(item.name));
        QObject::connect(action, &QAction::triggered, bar, *item.command);
    }
    return bar;
}

} // namespace board
