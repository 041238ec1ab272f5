// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard window's frame: the client area the design places the controls in, and the menu
// bar MainMenu1 over it (Preferences, Link, Characters, the menu Layout, Help and About).
#pragma once

#include <QString>
#include <functional>

class QAccessibleInterface;
class QMenuBar;
class QObject;
class QWidget;

namespace board {

class LayoutMenu;

// The client area, in the window's layout.
QWidget *buildClientArea(QWidget *window);
// What a screen reader is told of the keyboard window (a window), for QAccessible::installFactory.
QAccessibleInterface *keyboardWindowInterface(const QString &className, QObject *object);

struct MainMenuCommands {
    std::function<void()> preferences, link, characters, help, about;
};

// Builds the menu bar into the window's layout; the menu Layout is returned with it.
QMenuBar *buildMainMenu(QWidget *window, const MainMenuCommands &commands, LayoutMenu **layoutMenu);

} // namespace board
